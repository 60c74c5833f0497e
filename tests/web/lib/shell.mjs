// What the tests of the shell's page share: where the page, the native frames and the README
// are, clicks and taps as a hand gives them, the wait for a frame the native shell showed, the
// README's controls table, and the pictures of the whole page the README shows.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  canvasBox, canvasPoint, consoleText, decodePng, imageMismatches, launchChromium, nextFrames,
  openPage, screenshotImage, serveFolder, shownMismatches, waitForCanvas,
} from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../../..');
export const pageDir = path.resolve(process.env.VANTREL_WEB_PAGE || path.join(root, 'build-web/page'));
const framesRoot = path.resolve(process.env.VANTREL_WEB_FRAMES || path.join(root, 'build-web/frames'));
// The native reference frame of the first desktop, which the README shows too.
export const referenceDesktop = path.join(root, 'docs/frames/32/desktop.png');
// Where the README's pictures of the page are made anew (VANTREL_WEB_SHOTS=docs), if anywhere.
const shotsDir = process.env.VANTREL_WEB_SHOTS ? path.resolve(root, process.env.VANTREL_WEB_SHOTS) : null;

const kSettleMs = 5000;  // how long the page may take to settle on a frame after an input
const kTapMs = 100;  // how long a finger rests on the screen in a tap

// The folder of the frames the native shell showed for tests/web/NAME.vrec.
export function framesOf(name) {
  return path.join(framesRoot, name);
}

// Clicks as a hand does: presses at the canvas pixel and lets go (the host holds a release that
// comes too soon, so that the shell sees the press on a frame of its own).
export async function click(page, x, y) {
  const point = await canvasPoint(page, x, y);
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await nextFrames(page, 2);
  await page.mouse.up();
}

// A finger on the canvas pixel, lifted a moment later.
export async function tap(page, x, y) {
  const point = await canvasPoint(page, x, y);
  await touch(page, point);
}

// A finger on a point of the page (CSS pixels), lifted as a finger's tap is: a tenth of a
// second later.
export async function touch(page, point) {
  await page.touchscreen.touchStart(point.x, point.y);
  await new Promise((resolve) => setTimeout(resolve, kTapMs));
  await page.touchscreen.touchEnd();
}

// The centre of the element matching `selector`, in CSS pixels of the page.
export async function centreOf(page, selector) {
  const box = await page.$eval(selector, (element) => {
    const rect = element.getBoundingClientRect();
    return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
  });
  return box;
}

// Waits until the canvas shows the frame in `file`; fails naming the first differing pixels.
export async function expectFrame(page, file) {
  const expected = await decodePng(page, await readFile(file));
  const name = path.basename(file);
  const messages = await waitForCanvas(page, (image) => imageMismatches(image, expected, { name }),
    { timeout: kSettleMs });
  assert.deepEqual(messages, [], messages.join('\n') + consoleText(page));
}

// The README's controls table: its header and rows, as lists of cell texts.
export async function readmeControls() {
  const lines = (await readFile(path.join(root, 'README.md'), 'utf8')).split('\n');
  const start = lines.findIndex((line) => line.startsWith('| on the handheld |'));
  assert.ok(start >= 0, 'README.md: no controls table');
  const cells = (line) => line.trim().replace(/^\||\|$/g, '').split('|').map((cell) => cell.trim());
  const rows = [];
  for (const line of lines.slice(start + 2)) {
    if (!line.startsWith('|')) break;
    rows.push(cells(line));
  }
  return { header: cells(lines[start]), rows };
}

// What the page shows is what the README shows of it. Takes a picture of the whole page as the
// screen shows it, checks that its screen area shows the first desktop's reference frame pixel
// for pixel, and checks the README's stored picture `name` the same way, at the same place: so a
// stored picture of a page that has changed since, or of a frame other than the reference, fails.
// With VANTREL_WEB_SHOTS set, the picture is stored anew first.
export async function checkPagePicture(page, name) {
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const css = await canvasBox(page);
  const box = { left: css.left * ratio, top: css.top * ratio, width: css.width * ratio, height: css.height * ratio };
  const expected = await decodePng(page, await readFile(referenceDesktop));
  const stored = path.join(shotsDir || path.join(root, 'docs'), name);
  const shot = await screenshotImage(page, shotsDir ? { file: stored } : {});
  const found = shownMismatches(shot, box, expected, { name: `the page's screen area` });
  const picture = await decodePng(page, await readFile(stored));
  if (picture.width !== shot.width || picture.height !== shot.height) {
    found.push(`${name}: expected ${shot.width} x ${shot.height} as the page's picture, ` +
      `got ${picture.width} x ${picture.height} (VANTREL_WEB_SHOTS=docs scripts/test-web.sh makes it anew)`);
  } else {
    found.push(...shownMismatches(picture, box, expected, { name }));
  }
  assert.deepEqual(found, [], found.join('\n'));
}

// One test for each step [name, input, frame]: runs the input, then `expect(frame)`.
export function testSteps(steps, expect) {
  for (const [name, input, after] of steps) {
    test(name, async () => {
      await input();
      await expect(after);
    });
  }
}

// For a suite of tests of one page: serves the page, starts Chromium and opens the page with
// `options` (as openPage takes them) before the tests, and ends it all after them. Returns the
// record whose `page` and `server` are there from then on.
export function openShellPage(options = {}) {
  const shell = {};
  before(async () => {
    shell.server = await serveFolder(pageDir);
    shell.chromium = await launchChromium();
    shell.page = await openPage(shell.chromium.browser, new URL('vantrel.html', shell.server.url).href,
      options);
  });
  after(async () => {
    await shell.chromium?.close();
    await shell.server?.close();
  });
  return shell;
}
