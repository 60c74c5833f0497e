// The shell's web page (scripts/web.sh) in Debian's Chromium: the first desktop is the native
// reference frame, pixel for pixel; a click on Start grows the menu, a click on "KnightsTour"
// opens the tour, and a key (Z, Circle) moves the knight, each settling on the frame the native
// shell shows after the same input (shell.script, played by the screenshot tool).
//
//   VANTREL_WEB_PAGE=build-web/page VANTREL_WEB_FRAMES=DIR node --test shell.test.mjs
//   (scripts/test-web.sh does it all)

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  canvasPoint, consoleText, decodePng, imageMismatches, launchChromium, nextFrames, openPage,
  pressKey, readCanvas, screenshot, serveFolder, waitForCanvas,
} from './lib/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const pageDir = path.resolve(process.env.VANTREL_WEB_PAGE || path.join(root, 'build-web/page'));
const framesDir = path.resolve(process.env.VANTREL_WEB_FRAMES || path.join(root, 'build-web/frames'));
const kSettleMs = 5000;  // how long the page may take to settle on a frame after an input

// Clicks as a hand does: presses at the canvas pixel and lets go (the host holds a release that
// comes too soon, so that the shell sees the press on a frame of its own).
async function click(page, x, y) {
  const point = await canvasPoint(page, x, y);
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await nextFrames(page, 2);
  await page.mouse.up();
}

describe('the shell in a web page', () => {
  let server;
  let chromium;
  let page;

  before(async () => {
    server = await serveFolder(pageDir);
    chromium = await launchChromium();
    page = await openPage(chromium.browser, new URL('vantrel.html', server.url).href);
  });

  after(async () => {
    if (process.env.VANTREL_WEB_SHOT && page) {
      await screenshot(page, process.env.VANTREL_WEB_SHOT, { selector: '#canvas' });
    }
    await chromium?.close();
    await server?.close();
  });

  // Waits until the canvas shows `file`'s frame; fails naming the first differing pixels.
  async function expectFrame(file, folder = framesDir) {
    const expected = await decodePng(page, await readFile(path.join(folder, file)));
    const messages = await waitForCanvas(page, (image) => imageMismatches(image, expected, { name: file }),
      { timeout: kSettleMs });
    assert.deepEqual(messages, [], messages.join('\n') + consoleText(page));
  }

  test('the first desktop is the native reference frame', async () => {
    await expectFrame('desktop.png', path.join(root, 'docs/frames/32'));
    assert.ok((await readCanvas(page)).width === 480);
  });

  test('a click on Start grows the menu', async () => {
    await click(page, 440, 260);
    await expectFrame('menu-open.png');
  });

  test('a click on "KnightsTour" opens the tour', async () => {
    await click(page, 392, 22);
    await expectFrame('tour.png');
  });

  test('Z, the Circle button, moves the knight', async () => {
    await pressKey(page, 'KeyZ');
    await expectFrame('moved.png');
  });
});
