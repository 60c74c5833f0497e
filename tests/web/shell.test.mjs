// The shell's web page (scripts/web.sh) in Debian's Chromium at a laptop's 1280 x 800: the first
// desktop is the native reference frame, pixel for pixel, shown at 2x with nothing to scroll,
// with the README's controls beside it and a loading bar that counted every byte; a click on
// Start grows the menu, a click on "KnightsTour" opens the tour, Z (Circle) moves the knight, a
// held Z moves it once, and a gamepad's left stick moves the cursor and its A button clicks.
// Each settles on the frame the native shell shows after the same input (shell.vrec, played
// by the screenshot tool). Last, the page goes to full screen and back.
//
//   VANTREL_WEB_PAGE=build-web/page VANTREL_WEB_FRAMES=DIR node --test shell.test.mjs
//   (scripts/test-web.sh does it all)

import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { stat } from 'node:fs/promises';
import path from 'node:path';
import {
  connectGamepad, holdKey, installGamepadStandIn, pressKey, readCanvas, setGamepad,
} from './lib/browser.mjs';
import {
  checkPagePicture, click, expectFrame, framesOf, openShellPage, pageDir, readmeControls,
  referenceDesktop, testSteps,
} from './lib/shell.mjs';

const frames = framesOf('shell');
const frame = (name) => path.join(frames, name);

describe('the shell in a web page', () => {
  const shell = openShellPage({ beforeLoad: installGamepadStandIn });
  let page;
  before(() => {
    page = shell.page;
  });

  test('the first desktop is the native reference frame', async () => {
    await expectFrame(page, referenceDesktop);
    assert.ok((await readCanvas(page)).width === 480);
  });

  test('shows the screen at the largest whole scale, with nothing to scroll', async () => {
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById('canvas').getBoundingClientRect();
      const scroller = document.scrollingElement;
      return {
        canvas: `${canvas.width} x ${canvas.height}`,
        page: `${scroller.scrollWidth} x ${scroller.scrollHeight}`,
        window: `${window.innerWidth} x ${window.innerHeight}`,
        pixelated: getComputedStyle(document.getElementById('canvas')).imageRendering,
      };
    });
    assert.equal(layout.canvas, '960 x 544', 'canvas size in CSS px at 1280 x 800');
    assert.equal(layout.page, layout.window, 'the page scrolls: its size is not the window\'s');
    assert.equal(layout.pixelated, 'pixelated');
    // Record and Replay are there for the program's recorder; the touch screen's Controls button
    // and pad are not.
    const hidden = await page.evaluate(() => ['record-button', 'replay-button', 'controls-button', 'pad']
      .map((id) => document.getElementById(id))
      .map((element) => getComputedStyle(element).display === 'none' || element.hidden));
    assert.deepEqual(hidden, [false, false, true, true]);
    await checkPagePicture(page, 'web-desktop.png');
  });

  test('shows the README\'s controls and a loading bar that counted every byte', async () => {
    const { header, rows } = await readmeControls();
    const shown = await page.$$eval('#controls-table tr',
      (trs) => trs.map((tr) => [...tr.cells].map((cell) => cell.textContent.trim())));
    assert.deepEqual(shown, [header, ...rows]);

    const expected = (await stat(path.join(pageDir, 'vantrel.wasm.gz'))).size +
      (await stat(path.join(pageDir, 'vantrel.data'))).size;
    const bar = await page.$eval('#loading-bar', (progress) => progress.value);
    const text = await page.$eval('#loading-text', (span) => span.textContent);
    const megabytes = (expected / 1e6).toFixed(2);
    // What the browser fetched of the program: the compressed WebAssembly, not the file beside
    // it (the page, its manifest and its service worker come besides).
    assert.deepEqual(shell.server.requests.filter((line) => /\/vantrel\.(js|wasm|data)/.test(line)).sort(),
      ['200 /vantrel.data', '200 /vantrel.js', '200 /vantrel.wasm.gz']);
    assert.equal(bar, 1, 'loading bar at the end');
    assert.equal(text, `Loading: ${megabytes} of ${megabytes} MB`);
  });

  // Each input, and the frame the native shell settles on after it (shell.vrec).
  const steps = [
    ['a click on Start grows the menu', () => click(page, 440, 260), 'menu-open.png'],
    ['a click on "KnightsTour" opens the tour', () => click(page, 392, 22), 'tour.png'],
    ['Z, the Circle button, moves the knight', () => pressKey(page, 'KeyZ'), 'moved.png'],
    ['Z held down for a second moves it once',
      () => holdKey(page, 'KeyZ', { repeats: 20, everyMs: 50 }), 'moved-again.png'],
  ];
  testSteps(steps, (after) => expectFrame(page, frame(after)));

  test('a gamepad\'s left stick moves the cursor and its A button is Circle', async () => {
    await connectGamepad(page);
    await setGamepad(page, { axes: [1, 1, 0, 0] });
    await expectFrame(page, frame('stick-corner.png'));
    await setGamepad(page, { axes: [0, 0, 0, 0] });
    await setGamepad(page, { buttons: { 0: true } });
    await setGamepad(page, { buttons: { 0: false } });
    await expectFrame(page, frame('pad-circle.png'));
  });

  test('its button takes the page to full screen and back', async () => {
    const label = () => page.$eval('#fullscreen', (button) => button.textContent);
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement,
      { timeout: 5000 });
    assert.equal(await label(), 'Leave full screen');
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
    assert.equal(await label(), 'Full screen');
  });
});
