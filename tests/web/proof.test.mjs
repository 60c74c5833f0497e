// The harness's self-test against the proof page (tests/web/proof/proof.cpp, built by
// tests/web/proof/build.sh): exact pixels of its pattern and its sprite, a timer, keys, mouse
// clicks at exact canvas pixels, the page's scale and sharpness, a high-DPI screen, and the
// error line when a file is missing. The numbers below are the program's, written out again.
//
//   VANTREL_WEB_PROOF=build-web-proof node --test     (scripts/test-web.sh does it all)

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  clickCanvas, consoleText, errorLine, launchChromium, loadPage, openPage, pixelMismatches,
  pressKey, readCanvas, rectMismatches, rgbText, screenshotImage, serveFolder, waitForCanvas,
} from './lib/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const proofDir = path.resolve(process.env.VANTREL_WEB_PROOF || path.join(here, '../../build-web-proof'));
const kPage = 'proof.html';

const kWidth = 480;  // px, the canvas's backing store
const kHeight = 272;
const kCssScale = 2;  // the page shows each pixel as 2 x 2 CSS pixels

const kBackground = [16, 32, 64];
const kBlack = [0, 0, 0];
const kWhite = [255, 255, 255];

// The fixed boxes.  x    y   w   h    colour
const kBoxes = [
  { name: 'red box', rect: { x: 16, y: 16, w: 64, h: 32 }, rgb: [255, 0, 0] },
  { name: 'green box', rect: { x: 96, y: 16, w: 64, h: 32 }, rgb: [0, 255, 0] },
  { name: 'blue box', rect: { x: 176, y: 16, w: 64, h: 32 }, rgb: [0, 0, 255] },
];
const kKeyBox = { x: 256, y: 16, w: 32, h: 32 };
const kClickBox = { x: 296, y: 16, w: 32, h: 32 };
const kTimerBox = { x: 336, y: 16, w: 32, h: 32 };
const kTimerFired = [0, 128, 0];
const kCorners = [[0, 0], [kWidth - 1, 0], [0, kHeight - 1], [kWidth - 1, kHeight - 1]];

// The sprite (8 x 4) at (16,64): (x + y) % 3 == 0 is its colour key and shows the background;
// the rest is orange in rows 0 and 1, sky blue in rows 2 and 3.
const kSprite = { x: 16, y: 64, w: 8, h: 4 };
function spriteRgb(x, y) {
  if ((x + y) % 3 === 0) return kBackground;
  return y < 2 ? [255, 128, 0] : [0, 160, 255];
}

// Every check of the resting screen but the boxes that input and the timer change.
function patternMismatches(image) {
  const found = [];
  if (image.width !== kWidth || image.height !== kHeight) {
    return [`canvas backing store: expected ${kWidth} x ${kHeight}, got ${image.width} x ${image.height}`];
  }
  for (const box of kBoxes) {
    found.push(...rectMismatches(image, box.rect, box.rgb, kBackground, { name: box.name }));
  }
  const sprite = [];
  for (let y = 0; y < kSprite.h; ++y) {
    for (let x = 0; x < kSprite.w; ++x) {
      sprite.push({ x: kSprite.x + x, y: kSprite.y + y, rgb: spriteRgb(x, y), name: `sprite (${x},${y})` });
    }
  }
  found.push(...pixelMismatches(image, sprite));
  found.push(...rectMismatches(image, kSprite, null, kBackground, { name: 'around the sprite' }));
  found.push(...pixelMismatches(image, kCorners.map(([x, y]) => ({ x, y, rgb: kWhite, name: 'corner' }))));
  found.push(...pixelMismatches(image, [
    { x: 1, y: 1, rgb: kBackground, name: 'background' },
    { x: 240, y: 200, rgb: kBackground, name: 'background' },
    { x: kWidth - 2, y: kHeight - 2, rgb: kBackground, name: 'background' },
  ]));
  return found;
}

function assertNone(messages, page) {
  assert.deepEqual(messages, [], messages.join('\n') + (page ? consoleText(page) : ''));
}

// The 3 x 3 pixels around (x, y): white at the centre (the click marker), background around it.
function markerMismatches(image, x, y) {
  const points = [];
  for (let dy = -1; dy <= 1; ++dy) {
    for (let dx = -1; dx <= 1; ++dx) {
      const centre = dx === 0 && dy === 0;
      points.push({ x: x + dx, y: y + dy, rgb: centre ? kWhite : kBackground,
                    name: centre ? 'click marker' : 'beside the click marker' });
    }
  }
  return pixelMismatches(image, points);
}

describe('proof page', () => {
  let server;
  let chromium;

  before(async () => {
    await stat(path.join(proofDir, kPage)).catch(() => {
      throw new Error(`no ${kPage} in ${proofDir}: build it with tests/web/proof/build.sh`);
    });
    server = await serveFolder(proofDir);
    chromium = await launchChromium();
  });

  after(async () => {
    await chromium?.close();
    await server?.close();
  });

  test('draws the pattern and the sprite with exact colours, then the timer box', async () => {
    const page = await openPage(chromium.browser, server.url + kPage);
    const image = await readCanvas(page);
    assertNone(patternMismatches(image), page);
    assertNone([
      ...rectMismatches(image, kKeyBox, kBlack, kBackground, { name: 'key box' }),
      ...rectMismatches(image, kClickBox, kBlack, kBackground, { name: 'click box' }),
    ], page);
    assertNone(await waitForCanvas(page, (now) =>
      rectMismatches(now, kTimerBox, kTimerFired, kBackground, { name: 'timer box' })), page);
    await page.close();
  });

  test('colours the key box by the key pressed', async () => {
    const page = await openPage(chromium.browser, server.url + kPage);
    // puppeteer key   colour of the key box
    const cases = [
      ['KeyZ', [255, 255, 0]],
      ['KeyX', [0, 255, 255]],
      ['ArrowLeft', [128, 128, 128]],
      ['KeyZ', [255, 255, 0]],
    ];
    for (const [key, rgb] of cases) {
      await pressKey(page, key);
      const image = await readCanvas(page);
      assertNone(rectMismatches(image, kKeyBox, rgb, kBackground, { name: `key box after ${key}` }), page);
      assertNone(patternMismatches(image), page);
    }
    await page.close();
  });

  test('marks the clicked pixel and colours the click box by the button', async () => {
    const page = await openPage(chromium.browser, server.url + kPage);
    // x    y    button   colour of the click box
    const cases = [
      [200, 150, 'left', [255, 255, 255]],
      [333, 222, 'right', [128, 0, 128]],
      [3, 268, 'left', [255, 255, 255]],
    ];
    let previous = null;
    for (const [x, y, button, rgb] of cases) {
      await clickCanvas(page, x, y, { button });
      const image = await readCanvas(page);
      const name = `${button} click at (${x},${y})`;
      assertNone(markerMismatches(image, x, y).map((line) => `${name}: ${line}`), page);
      assertNone(rectMismatches(image, kClickBox, rgb, kBackground, { name: `click box after ${name}` }), page);
      if (previous) {
        assertNone(pixelMismatches(image, [{ ...previous, rgb: kBackground, name: 'the previous marker' }]), page);
      }
      previous = { x, y };
    }
    await page.close();
  });

  test('shows each canvas pixel as a sharp 2 x 2 block on the screen', async () => {
    const page = await openPage(chromium.browser, server.url + kPage);
    // Once the timer has fired, the picture stays still between the two reads.
    assertNone(await waitForCanvas(page, (now) =>
      rectMismatches(now, kTimerBox, kTimerFired, null, { name: 'timer box' })), page);
    const canvas = await readCanvas(page);
    const shot = await screenshotImage(page, {
      selector: '#canvas', file: path.join(proofDir, 'proof-screenshot.png') });
    const size = `${shot.width} x ${shot.height}`;
    const wanted = `${kWidth * kCssScale} x ${kHeight * kCssScale}`;
    assert.equal(size, wanted, `screenshot of the canvas: expected ${wanted} CSS pixels, got ${size}`);
    const found = [];
    for (let y = 0; y < shot.height && found.length < 5; ++y) {
      for (let x = 0; x < shot.width && found.length < 5; ++x) {
        const want = canvas.at(Math.floor(x / kCssScale), Math.floor(y / kCssScale));
        const got = shot.at(x, y);
        if (want.some((value, i) => value !== got[i])) {
          found.push(`screen pixel (${x},${y}): expected ${rgbText(want)}, got ${rgbText(got)}`);
        }
      }
    }
    assertNone(found, page);
    await page.close();
  });

  test('keeps a 480 x 272 backing store and exact click positions on a high-DPI screen', async () => {
    const page = await openPage(chromium.browser, server.url + kPage, { deviceScaleFactor: 2 });
    assertNone(patternMismatches(await readCanvas(page)), page);
    await clickCanvas(page, 77, 99);
    assertNone(markerMismatches(await readCanvas(page), 77, 99), page);
    await page.close();
  });

  // A copy of the page without one of its files must say so in the error line.
  for (const missing of ['proof.wasm', 'proof.data', 'proof.js']) {
    test(`shows an error line when ${missing} is missing`, async () => {
      const copy = await mkdtemp(path.join(tmpdir(), 'vantrel-proof-'));
      await cp(proofDir, copy, { recursive: true, filter: (source) => path.basename(source) !== missing });
      const partial = await serveFolder(copy);
      try {
        const { page, state } = await loadPage(chromium.browser, partial.url + kPage, { timeout: 10000 });
        const line = await errorLine(page);
        assert.equal(state, 'error', `data-state with ${missing} missing` + consoleText(page));
        assert.match(line, new RegExp(missing.replace('.', '\\.')),
          `error line with ${missing} missing: expected it to name the file, got "${line}"`);
        await page.close();
      } finally {
        await partial.close();
        await rm(copy, { recursive: true, force: true });
      }
    });
  }
});
