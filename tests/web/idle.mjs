// What the shell's page costs in Debian's Chromium as a person leaves it: the page's main-thread
// task time (Chrome's TaskDuration) over SECONDS in each scene, as a share of one core, and its
// frame rate (the page's main loop iterations: none while the loop sleeps, which it does once
// frames have shown nothing new for half a second). A measurement, not a test. Scenes, entered with
// clicks on the canvas:
//   desktop     the first desktop, nothing moving
//   mouse       the first desktop, the pointer moving over it at 125 events a second
//   tour        the Knight's Tour open
//   calculator  the calculator and the About window open
//   menu        the Start menu open over the Knight's Tour
//
//   node idle.mjs PAGE_FOLDER [SECONDS]   (scripts/web-bench.sh runs it)

import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { canvasPoint, launchChromium, openPage, pressKey, serveFolder } from './lib/browser.mjs';

const folder = path.resolve(process.argv[2] || '../../build-web/page');
const seconds = Number(process.argv[3] || 10);
const kMouseRate = 125;  // pointer events a second

async function taskSeconds(session) {
  const { metrics } = await session.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// The main loop's iterations so far (Emscripten's count of them).
async function mainLoopFrames(page) {
  return page.evaluate(() => Browser.mainLoop.currentFrameNumber);
}

async function click(page, x, y, settleMs = 800) {
  const point = await canvasPoint(page, x, y);
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await sleep(60);
  await page.mouse.up();
  await sleep(settleMs);
}

// Leaves the pointer off the canvas, so that nothing moves.
async function park(page) {
  await page.mouse.move(1, 1);
  await sleep(500);
}

async function moveMouse(page, ms) {
  const a = await canvasPoint(page, 40, 40);
  const b = await canvasPoint(page, 340, 190);
  const end = Date.now() + ms;
  for (let i = 0; Date.now() < end; ++i) {
    const t = (i % 200) / 200;
    await page.mouse.move(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * Math.abs(1 - 2 * t));
    await sleep(1000 / kMouseRate);
  }
}

async function measure(page, session, scene, during = () => sleep(seconds * 1000)) {
  await sleep(1000);
  const t0 = Date.now(), task0 = await taskSeconds(session), f0 = await mainLoopFrames(page);
  await during();
  const t1 = Date.now(), task1 = await taskSeconds(session), f1 = await mainLoopFrames(page);
  const wall = (t1 - t0) / 1000;
  console.log(`${scene.padEnd(11)} ${(100 * (task1 - task0) / wall).toFixed(1).padStart(6)}% of a core ` +
    `in page tasks ${((f1 - f0) / wall).toFixed(1).padStart(7)} frames/s`);
}

const server = await serveFolder(folder);
const chromium = await launchChromium();
try {
  const page = await openPage(chromium.browser, new URL('vantrel.html', server.url).href,
    { width: 1280, height: 800, timeout: 120000 });
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  console.log(`${await chromium.browser.version()}, the page at 1280 x 800, ${seconds} s a scene`);
  await park(page);
  await measure(page, session, 'desktop');
  await measure(page, session, 'mouse', () => moveMouse(page, seconds * 1000));
  await click(page, 440, 260);  // Start
  await click(page, 392, 22);   // "KnightsTour"
  await park(page);
  await measure(page, session, 'tour');
  await click(page, 440, 260);  // Start
  await click(page, 392, 60);   // "voZividerevi"
  await park(page);
  await measure(page, session, 'calculator');
  await pressKey(page, 'KeyQ');  // back to the first desktop, where the tour is open
  await click(page, 440, 260, 1000);  // Start
  await park(page);
  await measure(page, session, 'menu');
} finally {
  await chromium.close();
  await server.close();
}
