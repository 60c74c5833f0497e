// The page's frames sleep while nothing changes and wake at the first input: left alone, its
// main loop stops running; a click on Start then grows the menu to the frame the native shell
// shows after the same input, as if the loop had never stopped.
//
//   VANTREL_WEB_PAGE=build-web/page VANTREL_WEB_FRAMES=DIR node --test sleep.test.mjs
//   (scripts/test-web.sh does it all)

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';
import {
  canvasPoint, consoleText, decodePng, imageMismatches, launchChromium, nextFrames, openPage,
  serveFolder, waitForCanvas,
} from './lib/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const pageDir = path.resolve(process.env.VANTREL_WEB_PAGE || path.join(root, 'build-web/page'));
const framesDir = path.resolve(process.env.VANTREL_WEB_FRAMES || path.join(root, 'build-web/frames'));
const kAsleepWithinMs = 3000;  // half a second of unchanged frames, with room for a slow machine

let server;
let chromium;
let page;

before(async () => {
  server = await serveFolder(pageDir);
  chromium = await launchChromium();
  page = await openPage(chromium.browser, new URL('vantrel.html', server.url).href);
});

after(async () => {
  await chromium?.close();
  await server?.close();
});

const framesRun = () => page.evaluate(() => Browser.mainLoop.currentFrameNumber);

// True once the main loop has run no frame for a quarter of a second.
async function loopAsleep() {
  const end = Date.now() + kAsleepWithinMs;
  while (Date.now() < end) {
    const before = await framesRun();
    await sleep(250);
    if (await framesRun() === before) return true;
  }
  return false;
}

test('left alone the page runs no frames, and a click wakes it', async () => {
  assert.ok(await loopAsleep(), 'the main loop still runs frames on an unchanged desktop');
  const point = await canvasPoint(page, 440, 260);  // Start
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await nextFrames(page, 2);
  await page.mouse.up();
  const expected = await decodePng(page, await readFile(path.join(framesDir, 'menu-open.png')));
  const messages = await waitForCanvas(page,
    (image) => imageMismatches(image, expected, { name: 'menu-open.png' }), { timeout: 5000 });
  assert.deepEqual(messages, [], messages.join('\n') + consoleText(page));
  assert.ok(await loopAsleep(), 'the main loop did not sleep again once the menu had grown');
});
