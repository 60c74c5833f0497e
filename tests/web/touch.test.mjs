// The shell's web page on touch screens, shaped like the handheld: at each phone's and tablet's
// size, both ways round, the screen and every button in the first view with nothing to scroll,
// no button over the screen, every button at least 44 x 44 CSS px, the screen taking at least
// the share of the window given for each shape and never fewer device pixels than its own
// 480 x 272, the face buttons as the handheld has them. A turn from upright to sideways with the tour open lays the
// page out again without losing the tour's frame; the controls open over the page and close;
// with a notch's safe-area insets everything stays clear of them.
// A recorder (the stand-in below) gets its two buttons, which call it.
//
//   VANTREL_WEB_PAGE=build-web/page VANTREL_WEB_FRAMES=DIR node --test touch.test.mjs
//   (scripts/test-web.sh does it all)

import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { nextFrames } from './lib/browser.mjs';
import {
  centreOf, expectFrame, framesOf, openShellPage, referenceDesktop, tap, touch,
} from './lib/shell.mjs';

const kTouch = { hasTouch: true, isMobile: true };
const kMinButton = 44;  // CSS px a side: a fingertip
const kScreen = { width: 480, height: 272 };

// The page's size  CSS px      device px   the screen's least share of the window
const kShapes = [
  ['a phone upright', 390, 844, 3, { width: 0.8 }],
  ['a phone sideways', 844, 390, 3, { height: 0.85 }],
  ['a small phone upright', 360, 640, 2, { width: 0.8 }],
  ['a small phone sideways', 640, 360, 2, { height: 0.7 }],
  ['a tablet upright', 768, 1024, 2, { width: 0.8 }],
  ['a tablet sideways', 1024, 768, 2, { height: 0.6 }],
];

// A recorder as the record-and-replay script provides it, which notes every call; it stays in
// place when the program's own recorder arrives.
function installRecorderStandIn(page) {
  return page.evaluateOnNewDocument(() => {
    window.recorderCalls = [];
    const standIn = {
      start: () => window.recorderCalls.push('start'),
      download: () => window.recorderCalls.push('download'),
      replay: (bytes) => window.recorderCalls.push(`replay ${bytes.constructor.name} ${[...bytes]}`),
    };
    Object.defineProperty(window, 'vantrelRecorder', { get: () => standIn, set: () => {} });
  });
}

// A program built without its recorder: the page never gets one.
function withoutRecorder(page) {
  return page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'vantrelRecorder', { get: () => undefined, set: () => {} });
  });
}

// The screen's box, every shown button's box by name, the window and what would scroll.
function measure(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const buttons = {};
    for (const button of document.querySelectorAll('#pad button, #page-buttons button')) {
      if (getComputedStyle(button).display !== 'none' && !button.hidden) {
        buttons[button.dataset.button || button.id] = box(button);
      }
    }
    const scroller = document.scrollingElement;
    return {
      screen: box(document.getElementById('canvas')),
      buttons,
      window: { width: window.innerWidth, height: window.innerHeight },
      scroll: { width: scroller.scrollWidth, height: scroller.scrollHeight },
      ratio: window.devicePixelRatio,
      sampling: getComputedStyle(document.getElementById('canvas')).imageRendering,
    };
  });
}

const overlaps = (a, b) => a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
const inside = (a, w) => a.left >= 0 && a.top >= 0 && a.right <= w.width + 0.01 && a.bottom <= w.height + 0.01;
const centre = (a) => ({ x: (a.left + a.right) / 2, y: (a.top + a.bottom) / 2 });

// What is wrong with the layout `m` of a window `width` x `height` wanting the screen's `share`.
function layoutProblems(m, width, height, share) {
  const found = [];
  const { screen, buttons } = m;
  if (m.window.width !== width || m.window.height !== height) {
    found.push(`window ${m.window.width} x ${m.window.height}, expected ${width} x ${height}`);
  }
  if (m.scroll.width > m.window.width || m.scroll.height > m.window.height) {
    found.push(`scrolls: the page is ${m.scroll.width} x ${m.scroll.height}`);
  }
  if (!inside(screen, m.window)) found.push(`the screen is not all in view: ${JSON.stringify(screen)}`);
  if (m.sampling !== 'pixelated') found.push(`the screen is sampled "${m.sampling}", not pixelated`);
  for (const [side, least] of Object.entries(share)) {
    const got = screen[side] / m.window[side];
    if (got < least) found.push(`the screen takes ${(got * 100).toFixed(1)}% of the ${side}, expected >= ${least * 100}%`);
  }
  if (screen.width * m.ratio < kScreen.width - 0.01 || screen.height * m.ratio < kScreen.height - 0.01) {
    found.push(`the screen has ${screen.width * m.ratio} x ${screen.height * m.ratio} device px, ` +
      `fewer than its ${kScreen.width} x ${kScreen.height}`);
  }
  const names = Object.keys(buttons);
  for (const wanted of ['L', 'R', 'Circle', 'Cross', 'Square', 'Triangle', 'controls-button']) {
    if (!names.includes(wanted)) found.push(`no ${wanted} button shown`);
  }
  for (const [name, b] of Object.entries(buttons)) {
    if (b.width < kMinButton || b.height < kMinButton) found.push(`${name} is ${b.width} x ${b.height}`);
    if (!inside(b, m.window)) found.push(`${name} is not all in view: ${JSON.stringify(b)}`);
    if (overlaps(b, screen)) found.push(`${name} is over the screen`);
    for (const [other, o] of Object.entries(buttons)) {
      if (name < other && overlaps(b, o)) found.push(`${name} and ${other} overlap`);
    }
  }
  if (found.length) return found;
  // As on the handheld: Triangle above Cross, Square left of Circle, L and R at the top, L left.
  const at = Object.fromEntries(Object.entries(buttons).map(([name, b]) => [name, centre(b)]));
  if (!(at.Triangle.y < at.Cross.y)) found.push('Triangle is not above Cross');
  if (!(at.Square.x < at.Circle.x)) found.push('Square is not left of Circle');
  if (!(at.L.x < at.R.x)) found.push('L is not left of R');
  const upright = height > width;
  for (const name of ['L', 'R']) {
    const highest = Math.min(...Object.values(at).map((p) => p.y));
    if (!upright && at[name].y !== highest) found.push(`${name} is not at the top`);
    if (upright && at[name].y < screen.bottom) found.push(`${name} is not below the screen`);
  }
  if (!upright && !(at.Circle.x > screen.right)) found.push('Circle is not right of the screen');
  return found;
}

describe('the shell\'s page on touch screens', () => {
  const shell = openShellPage({ width: 390, height: 844, deviceScaleFactor: 3, ...kTouch,
    beforeLoad: installRecorderStandIn });
  let page;
  before(() => {
    page = shell.page;
  });

  for (const [name, width, height, ratio, share] of kShapes) {
    test(`on ${name}, ${width} x ${height} at ${ratio} device px a CSS px, is the handheld`, async () => {
      await page.setViewport({ width, height, deviceScaleFactor: ratio, ...kTouch });
      await nextFrames(page);
      const m = await measure(page);
      assert.deepEqual(layoutProblems(m, width, height, share), [], JSON.stringify(m));
    });
  }

  test('keeps clear of a notch and rounded corners (the safe-area insets)', async () => {
    const insets = { top: 0, left: 47, right: 47, bottom: 21 };  // a notched phone, sideways
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, ...kTouch });
    const session = await page.createCDPSession();
    await session.send('Emulation.setSafeAreaInsetsOverride', { insets });
    try {
      await page.waitForFunction((left) =>
        document.querySelector('#pad [data-button="L"]').getBoundingClientRect().left >= left,
      { timeout: 5000 }, insets.left);
      const m = await measure(page);
      const safe = { left: insets.left, top: insets.top, right: 844 - insets.right, bottom: 390 - insets.bottom };
      const outside = Object.entries({ screen: m.screen, ...m.buttons })
        .filter(([, b]) => b.left < safe.left || b.top < safe.top || b.right > safe.right || b.bottom > safe.bottom)
        .map(([name, b]) => `${name} at ${JSON.stringify(b)}`);
      assert.deepEqual(outside, [], `outside ${JSON.stringify(safe)}`);
      assert.deepEqual(layoutProblems(m, 844, 390, { height: 0.85 }), [], JSON.stringify(m));
    } finally {
      await session.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
      await session.detach();
    }
  });

  test('its Controls button opens the controls over the page, and Close closes them', async () => {
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, ...kTouch });
    const shown = () => page.$eval('#side', (side) => {
      const r = side.getBoundingClientRect();
      return getComputedStyle(side).display !== 'none' && r.width >= window.innerWidth &&
        r.height >= window.innerHeight;
    });
    assert.equal(await shown(), false, 'the controls are shown before their button is pressed');
    await touch(page, await centreOf(page, '#controls-button'));
    await page.waitForFunction(() => document.documentElement.dataset.controlsOpen !== undefined,
      { timeout: 5000 });
    assert.equal(await shown(), true, 'the controls do not cover the page');
    assert.ok(await page.$eval('#controls-table', (table) => table.rows.length > 1));
    await touch(page, await centreOf(page, '#controls-close'));
    await page.waitForFunction(() => document.documentElement.dataset.controlsOpen === undefined,
      { timeout: 5000 });
    assert.equal(await shown(), false, 'the controls stay over the page after Close');
    await expectFrame(page, referenceDesktop);
  });

  test('a recorder gets Record and Replay, which call it', async () => {
    const calls = () => page.evaluate(() => window.recorderCalls.slice());
    await touch(page, await centreOf(page, '#record-button'));
    await touch(page, await centreOf(page, '#record-button'));
    await page.waitForFunction(() => window.recorderCalls.length === 2, { timeout: 5000 });
    const folder = await mkdtemp(path.join(tmpdir(), 'vantrel-replay-'));
    try {
      const file = path.join(folder, 'input.vrec');
      await writeFile(file, Buffer.from([1, 2, 250]));
      const [chooser] = await Promise.all([
        page.waitForFileChooser({ timeout: 5000 }),
        page.click('#replay-button'),
      ]);
      await chooser.accept([file]);
      await page.waitForFunction(() => window.recorderCalls.length === 3, { timeout: 5000 });
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
    assert.deepEqual(await calls(), ['start', 'download', 'replay Uint8Array 1,2,250']);
  });
});

describe('a phone turned with the tour open', () => {
  const shell = openShellPage({ width: 390, height: 844, deviceScaleFactor: 3, ...kTouch });
  let page;
  before(() => {
    page = shell.page;
  });
  const frames = framesOf('phone');

  test('keeps the tour\'s frame and lays the page out sideways, without a reload', async () => {
    await tap(page, 440, 260);  // Start
    await expectFrame(page, path.join(frames, 'menu-open.png'));
    await tap(page, 392, 22);  // "KnightsTour"
    await expectFrame(page, path.join(frames, 'tour.png'));
    await page.evaluate(() => { window.beforeTheTurn = true; });
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, ...kTouch });
    await nextFrames(page);
    assert.equal(await page.evaluate(() => window.beforeTheTurn), true, 'the page was loaded again');
    const m = await measure(page);
    assert.deepEqual(layoutProblems(m, 844, 390, { height: 0.85 }), [], JSON.stringify(m));
    await expectFrame(page, path.join(frames, 'tour.png'));
  });
});

// Without a recorder the page shows neither of its buttons.
describe('the page without a recorder', () => {
  const shell = openShellPage({ width: 844, height: 390, deviceScaleFactor: 2, ...kTouch,
    beforeLoad: withoutRecorder });
  test('hides Record and Replay', async () => {
    const hidden = await shell.page.$$eval('#record-button, #replay-button, #replay-file',
      (elements) => elements.map((element) => element.hidden));
    assert.deepEqual(hidden, [true, true, true]);
  });
});
