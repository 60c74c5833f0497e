// Drives a page built from a folder of static files in Debian's Chromium, for tests of the
// WebAssembly builds: a tiny static server on 127.0.0.1, a headless browser through
// puppeteer-core, exact reads of a canvas's backing store, real mouse clicks and key presses at
// canvas pixels, screenshots, and pixel checks that say what they expected and what came.
//
// The page tells its state on <html data-state>: "ready" once it has drawn, or "error" with one
// line of explanation in #error (web/shell.html does both). Start reading at openPage().

import { createServer } from 'node:http';
import { mkdtemp, readFile, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const kChromium = process.env.CHROMIUM || '/usr/bin/chromium';
const kReadyTimeout = 30000;  // ms from navigation to data-state "ready" or "error"
const kViewport = { width: 1280, height: 800 };  // CSS px: a laptop's, room for the screen at 2x
const kFramesAfterInput = 2;  // animation frames that follow an input before the page is read

// Content types by file extension; what is not here goes out as application/octet-stream.
const kMimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.bmp': 'image/bmp',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// Chromium as root in a closed network: no sandbox (root), no GPU, and none of the background
// connections that this machine's network refuses.
const kChromiumFlags = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

// Serves `folder` read-only over http on 127.0.0.1 at a free port. Resolves to
// { url, port, requests, bytes, close() }; `requests` lists "STATUS /path" for every request,
// which helps a failing test tell a missing file from a page that never asked for it, and
// `bytes.sent` counts the bytes of all the bodies sent.
export async function serveFolder(folder) {
  const rootDir = path.resolve(folder);
  const requests = [];
  const bytes = { sent: 0 };
  const sockets = new Set();
  const server = createServer(async (request, response) => {
    const { status, length } = await answer(rootDir, request, response);
    requests.push(`${status} ${request.url}`);
    bytes.sent += length;
  });
  // Chromium keeps connections open, some of them without a request yet, which would hold
  // server.close() for minutes: close() ends them all.
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    port,
    requests,
    bytes,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      for (const socket of sockets) socket.destroy();
    }),
  };
}

// Answers one request with a file under rootDir (index.html for a folder) and returns
// { status, length } (of the body sent).
async function answer(rootDir, request, response) {
  const send = (status, type, body) => {
    response.writeHead(status, { 'Content-Type': type, 'Cache-Control': 'no-store' });
    const sent = request.method === 'HEAD' ? undefined : body;
    response.end(sent);
    return { status, length: sent ? Buffer.byteLength(sent) : 0 };
  };
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    return send(405, 'text/plain', 'method not allowed\n');
  }
  let file;
  try {
    const { pathname } = new URL(request.url, 'http://127.0.0.1');
    file = path.join(rootDir, decodeURIComponent(pathname));
  } catch {
    return send(400, 'text/plain', 'bad request\n');
  }
  if (file !== rootDir && !file.startsWith(rootDir + path.sep)) {
    return send(403, 'text/plain', 'outside the served folder\n');
  }
  try {
    if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
    const body = await readFile(file);
    const type = kMimeTypes[path.extname(file).toLowerCase()] || 'application/octet-stream';
    return send(200, type, body);
  } catch {
    return send(404, 'text/plain', 'not found\n');
  }
}

// Starts Debian's Chromium headless with a fresh profile folder. Resolves to
// { browser, close() }; close() ends the browser and removes the profile.
export async function launchChromium({ executablePath = kChromium, args = [] } = {}) {
  const profile = await mkdtemp(path.join(tmpdir(), 'vantrel-chromium-'));
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir: profile,
    args: [...kChromiumFlags, ...args],
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// Opens `url` in a new tab of `browser` with a viewport of width x height CSS pixels at
// deviceScaleFactor device pixels each (a phone's with touch when hasTouch and isMobile are
// true), runs `beforeLoad(page)` if given (to put something into the page before its scripts
// run: page.evaluateOnNewDocument), and waits for the page's data-state. Resolves to the page
// once "ready"; throws with the page's error line and its console when it says "error" or says
// nothing in time. The page's console and uncaught errors collect in page.consoleLines.
export async function openPage(browser, url, options = {}) {
  const { page, state } = await loadPage(browser, url, options);
  if (state !== 'ready') {
    const line = await errorLine(page);
    await page.close();
    throw new Error(`page ${url}: expected data-state "ready", got "${state}"` +
      (line ? ` with error line "${line}"` : '') + consoleText(page));
  }
  return page;
}

// As openPage, but resolves to { page, state } whatever the state, for tests of failures.
export async function loadPage(browser, url, options = {}) {
  const {
    width = kViewport.width, height = kViewport.height, deviceScaleFactor = 1, timeout = kReadyTimeout,
    hasTouch = false, isMobile = false, beforeLoad,
  } = options;
  const page = await browser.newPage();
  page.consoleLines = [];
  page.on('console', (message) => page.consoleLines.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => page.consoleLines.push(`pageerror: ${error.message}`));
  page.on('requestfailed', (request) =>
    page.consoleLines.push(`requestfailed: ${request.url()} ${request.failure()?.errorText}`));
  await page.setViewport({ width, height, deviceScaleFactor, hasTouch, isMobile });
  if (beforeLoad) await beforeLoad(page);
  await page.goto(url, { waitUntil: 'load' });
  return { page, state: await waitForState(page, timeout) };
}

// Waits until <html data-state> is "ready" or "error" and returns it; returns the state it had
// ("loading", or "" for none) when `timeout` ms pass first.
export async function waitForState(page, timeout = kReadyTimeout) {
  try {
    await page.waitForFunction(
      () => ['ready', 'error'].includes(document.documentElement.dataset.state),
      { timeout, polling: 50 });
  } catch (error) {
    if (error.name !== 'TimeoutError') throw error;
  }
  return page.evaluate(() => document.documentElement.dataset.state || '');
}

// The text of the page's one-line error element, "" when it has none.
export async function errorLine(page, selector = '#error') {
  return page.evaluate((sel) => document.querySelector(sel)?.textContent.trim() || '', selector);
}

// The console lines gathered by loadPage, as text to append to a failure message.
export function consoleText(page) {
  const lines = page.consoleLines || [];
  return lines.length ? `\npage console:\n  ${lines.join('\n  ')}` : '';
}

// Resolves after `count` animation frames of the page. A main loop driven by
// requestAnimationFrame (emscripten_set_main_loop with fps 0) has then run at least count - 1
// whole iterations since the call, so two frames after an input show its effect.
export async function nextFrames(page, count = kFramesAfterInput) {
  await page.evaluate((n) => new Promise((resolve) => {
    const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
    step(n);
  }), count);
}

// Reads the backing store of the canvas, not its scaled picture on screen: an image of
// canvas.width x canvas.height pixels, whatever the CSS size or device pixel ratio. Exact at any
// time for a 2D canvas, which is what SDL's software renderer draws into (a WebGL canvas would
// read blank between frames unless made with preserveDrawingBuffer). Returns
// { width, height, data, at(x, y) } where data is RGBA, 4 bytes a pixel, row by row, and at()
// gives [r, g, b, a], or undefined outside the image.
export async function readCanvas(page, selector = '#canvas') {
  const result = await page.evaluate(pixelsInPage, { selector });
  if (result.missing) throw new Error(`readCanvas: no element matches "${selector}"`);
  return makeImage(result.width, result.height, Buffer.from(result.base64, 'base64'));
}

// Runs in the page: draws the canvas matching `selector`, or the PNG given in base64, into a
// fresh 2D canvas of its own size and returns its RGBA pixels in base64 (or { missing: true }).
async function pixelsInPage({ selector, png }) {
  let source;
  if (png) {
    source = new Image();
    source.src = `data:image/png;base64,${png}`;
    await source.decode();
  } else {
    source = document.querySelector(selector);
    if (!source) return { missing: true };
  }
  const copy = document.createElement('canvas');
  copy.width = png ? source.naturalWidth : source.width;
  copy.height = png ? source.naturalHeight : source.height;
  const context = copy.getContext('2d', { colorSpace: 'srgb' });
  context.drawImage(source, 0, 0);
  const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
  let text = '';
  for (let i = 0; i < pixels.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
  }
  return { width: copy.width, height: copy.height, base64: btoa(text) };
}

// The image records of readCanvas and screenshotImage.
function makeImage(width, height, data) {
  return {
    width,
    height,
    data,
    at(x, y) {
      if (x < 0 || y < 0 || x >= width || y >= height) return undefined;
      const i = (y * width + x) * 4;
      return [data[i], data[i + 1], data[i + 2], data[i + 3]];
    },
  };
}

// The page coordinates (CSS pixels) of the centre of canvas pixel (x, y) as the page shows it:
// through the canvas's content box, so they hold at any CSS scale. SDL 2 measures mouse positions
// against the canvas's border box instead, so a border or padding on the canvas shifts every
// click, and a test that clicks here catches that as a person would.
export async function canvasPoint(page, x, y, selector = '#canvas') {
  const box = await page.evaluate((sel) => {
    const canvas = document.querySelector(sel);
    if (!canvas) return null;
    const rect = canvas.getBoundingClientRect();
    const style = getComputedStyle(canvas);
    const edge = (side) => parseFloat(style[`border${side}Width`]) + parseFloat(style[`padding${side}`]);
    return {
      left: rect.left + edge('Left'),
      top: rect.top + edge('Top'),
      width: rect.width - edge('Left') - edge('Right'),
      height: rect.height - edge('Top') - edge('Bottom'),
      pixelsWide: canvas.width,
      pixelsHigh: canvas.height,
    };
  }, selector);
  if (!box) throw new Error(`canvasPoint: no element matches "${selector}"`);
  return {
    x: box.left + ((x + 0.5) * box.width) / box.pixelsWide,
    y: box.top + ((y + 0.5) * box.height) / box.pixelsHigh,
  };
}

// Clicks (real mouse move, press and release) at the centre of canvas pixel (x, y), then waits
// for the frames that show its effect. `button` is "left", "right" or "middle".
export async function clickCanvas(page, x, y, { button = 'left', selector = '#canvas' } = {}) {
  const point = await canvasPoint(page, x, y, selector);
  await page.mouse.move(point.x, point.y);
  await page.mouse.click(point.x, point.y, { button });
  await nextFrames(page);
}

// Presses and releases a key by its puppeteer name ("KeyZ", "Enter", "ArrowLeft"...), as a real
// key event to the focused page, then waits for the frames that show its effect.
export async function pressKey(page, key) {
  await page.keyboard.press(key);
  await nextFrames(page);
}

// Holds a key down as a hand does: one press, then the repeated presses a held key sends
// (keydown events with repeat set, `repeats` of them `everyMs` apart), then the release; then
// waits for the frames that show its effect.
export async function holdKey(page, key, { repeats = 20, everyMs = 50 } = {}) {
  await page.keyboard.down(key);
  for (let i = 0; i < repeats; ++i) {
    await new Promise((resolve) => setTimeout(resolve, everyMs));
    await page.keyboard.down(key);  // a key already down: puppeteer marks it a repeat
  }
  await page.keyboard.up(key);
  await nextFrames(page);
}

// ---- A gamepad through the browser's Gamepad API ----

// Puts a stand-in for navigator.getGamepads into the page before its scripts run: a list with no
// pad until connectGamepad(). The pad is a standard-mapping one (the layout every browser maps
// a known pad into): 4 axes (left stick x, y, right stick x, y) and 17 buttons (A, B, X, Y,
// shoulders, triggers, Back, Start, stick clicks, d-pad up, down, left, right, Home).
export async function installGamepadStandIn(page) {
  await page.evaluateOnNewDocument(() => {
    const pads = [];
    navigator.getGamepads = () => pads.slice();
    window.vantrelTestPad = {
      connect() {
        const pad = {
          id: 'Vantrel test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
          timestamp: performance.now(), axes: [0, 0, 0, 0],
          buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
        };
        pads[0] = pad;
        const event = new Event('gamepadconnected');
        Object.defineProperty(event, 'gamepad', { value: pad });
        window.dispatchEvent(event);
      },
      // Sets axes (a list, -1 to 1) and buttons ({ number: pressed }) and marks the pad changed.
      set({ axes, buttons = {} }) {
        const pad = pads[0];
        if (axes) pad.axes = axes.slice();
        for (const [number, pressed] of Object.entries(buttons)) {
          pad.buttons[number] = { pressed, touched: pressed, value: pressed ? 1 : 0 };
        }
        pad.timestamp = performance.now() + Math.random();  // the library looks for a change
      },
    };
  });
}

// Connects the stand-in's pad, as a browser does at the first press on a real one, and lets its
// sticks report a position at rest. A real stick at rest reports small values that wander; SDL
// takes the first value it hears from an axis for its rest position, so a pad whose first report
// is a push would have that push taken for the rest.
export async function connectGamepad(page) {
  await page.evaluate(() => window.vantrelTestPad.connect());
  await nextFrames(page);
  await setGamepad(page, { axes: [0.004, -0.004, 0, 0] });
}

// Moves the stand-in's sticks and buttons: setGamepad(page, { axes: [1, 0, 0, 0] }),
// setGamepad(page, { buttons: { 0: true } }); then waits for the frames that show it.
export async function setGamepad(page, state) {
  await page.evaluate((s) => window.vantrelTestPad.set(s), state);
  await nextFrames(page);
}

// Saves a PNG of the page (or of the element matching `selector`) to `file`, as the screen
// shows it: CSS size times the device pixel ratio.
export async function screenshot(page, file, { selector } = {}) {
  const target = selector ? await page.$(selector) : page;
  if (!target) throw new Error(`screenshot: no element matches "${selector}"`);
  await target.screenshot({ path: file });
}

// Takes a screenshot as screenshot() does (also saved to `file` when given) and decodes it in
// the page into an image like readCanvas's, to check what a person sees: the scale, the
// sharpness of the pixels.
export async function screenshotImage(page, { selector, file } = {}) {
  const target = selector ? await page.$(selector) : page;
  if (!target) throw new Error(`screenshotImage: no element matches "${selector}"`);
  // Of the viewport as it is: a capture beyond it resizes the page for a moment, and puppeteer
  // puts back a viewport without the touch screen it had.
  const png = await target.screenshot({ captureBeyondViewport: false, ...(file ? { path: file } : {}) });
  const result = await page.evaluate(pixelsInPage, { png: Buffer.from(png).toString('base64') });
  return makeImage(result.width, result.height, Buffer.from(result.base64, 'base64'));
}

// Decodes a PNG file's bytes in the page into an image like readCanvas's.
export async function decodePng(page, bytes) {
  const result = await page.evaluate(pixelsInPage, { png: Buffer.from(bytes).toString('base64') });
  return makeImage(result.width, result.height, Buffer.from(result.base64, 'base64'));
}

// Compares what a screenshot shows of the canvas with `expected`, a frame of the canvas's own
// size: `box` is the canvas's content box in the screenshot's pixels ({ left, top, width,
// height }), and each canvas pixel is read at the centre of where the page shows it, which with
// sharp scaling is that pixel's colour at any scale. Returns messages as imageMismatches.
export function shownMismatches(shot, box, expected, { name = 'screen', limit = 5 } = {}) {
  const found = [];
  let differing = 0;
  for (let y = 0; y < expected.height; ++y) {
    for (let x = 0; x < expected.width; ++x) {
      const sx = Math.floor(box.left + ((x + 0.5) * box.width) / expected.width);
      const sy = Math.floor(box.top + ((y + 0.5) * box.height) / expected.height);
      const want = expected.at(x, y);
      if (sameRgb(shot.at(sx, sy), want)) continue;
      if (differing++ < limit) {
        found.push(`${name}: expected ${rgbText(want.slice(0, 3))} for pixel (${x},${y}) at ` +
          `(${sx},${sy}), got ${rgbText(shot.at(sx, sy))}`);
      }
    }
  }
  if (differing > 0) found.push(`${name}: ${differing} pixels differ in all`);
  return found;
}

// The content box of the canvas in CSS pixels of the page: { left, top, width, height }.
export async function canvasBox(page, selector = '#canvas') {
  const point = await canvasPoint(page, -0.5, -0.5, selector);
  const end = await page.evaluate((sel) => {
    const canvas = document.querySelector(sel);
    return { w: canvas.width, h: canvas.height };
  }, selector);
  const far = await canvasPoint(page, end.w - 0.5, end.h - 0.5, selector);
  return { left: point.x, top: point.y, width: far.x - point.x, height: far.y - point.y };
}

// Compares two images pixel for pixel (colour only); returns messages as rectMismatches, the
// first `limit` differing pixels and a count of all.
export function imageMismatches(image, expected, { name = 'image', limit = 5 } = {}) {
  if (image.width !== expected.width || image.height !== expected.height) {
    return [`${name}: expected ${expected.width} x ${expected.height}, got ${image.width} x ${image.height}`];
  }
  const found = [];
  let differing = 0;
  for (let y = 0; y < image.height; ++y) {
    for (let x = 0; x < image.width; ++x) {
      const want = expected.at(x, y);
      if (sameRgb(image.at(x, y), want)) continue;
      if (differing++ < limit) {
        found.push(`${name}: expected ${rgbText(want.slice(0, 3))} at (${x},${y}), got ${rgbText(image.at(x, y))}`);
      }
    }
  }
  if (differing > 0) found.push(`${name}: ${differing} pixels differ in all`);
  return found;
}

// "(r,g,b)" for a colour, "(r,g,b,a)" when alpha is not opaque, "outside" for no pixel.
export function rgbText(colour) {
  if (!colour) return 'outside';
  const shown = colour.length > 3 && colour[3] !== 255 ? colour : colour.slice(0, 3);
  return `(${shown.join(',')})`;
}

function sameRgb(pixel, rgb) {
  return pixel && pixel[0] === rgb[0] && pixel[1] === rgb[1] && pixel[2] === rgb[2] &&
    pixel[3] === 255;
}

// Checks that every pixel of the rectangle { x, y, w, h } is opaque `inside` (unless that is
// null) and, when `outside` is given, that every pixel of the one-pixel ring around it (where it
// lies on the image) is `outside`. Returns a list of messages, empty when all match; past `limit` mismatches it adds
// one line with the count of the rest.
export function rectMismatches(image, rect, inside, outside, { name = 'rect', limit = 5 } = {}) {
  const found = [];
  const check = (x, y, rgb, where) => {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    const pixel = image.at(x, y);
    if (!sameRgb(pixel, rgb)) {
      found.push(`${name} ${where}: expected ${rgbText(rgb)} at (${x},${y}), got ${rgbText(pixel)}`);
    }
  };
  for (let y = rect.y - 1; y <= rect.y + rect.h; ++y) {
    for (let x = rect.x - 1; x <= rect.x + rect.w; ++x) {
      const isInside = x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
      if (isInside) {
        if (inside) check(x, y, inside, 'inside');
      } else if (outside) {
        check(x, y, outside, 'just outside');
      }
    }
  }
  if (found.length > limit) {
    return [...found.slice(0, limit), `${name}: ${found.length - limit} more mismatches`];
  }
  return found;
}

// Checks single pixels: each entry is { x, y, rgb, name }. Returns messages as rectMismatches.
export function pixelMismatches(image, points) {
  return points
    .filter(({ x, y, rgb }) => !sameRgb(image.at(x, y), rgb))
    .map(({ x, y, rgb, name = 'pixel' }) =>
      `${name}: expected ${rgbText(rgb)} at (${x},${y}), got ${rgbText(image.at(x, y))}`);
}

// Reads the canvas until `check(image)` returns no messages or `timeout` ms pass; returns the
// last messages (empty on success). For effects that come on the page's own clock, such as a
// timer, rather than right after an input.
export async function waitForCanvas(page, check, { timeout = 5000, selector = '#canvas' } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const messages = check(await readCanvas(page, selector));
    if (messages.length === 0 || Date.now() >= end) return messages;
    await nextFrames(page, 1);
  }
}
