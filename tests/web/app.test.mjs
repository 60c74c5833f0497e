// The shell's page as an app: Chromium finds it installable (its own check, the DevTools
// protocol's Page.getInstallabilityErrors), its manifest names the shell, its colours and the
// icons the package installs; once opened, it starts without a network; a new build replaces
// the kept files whole on the next visit; a service worker that can't be registered is a line in
// the error line, never a blank page; and what a browser fetches on the first visit stays
// within 1.2 MB.
//
//   VANTREL_WEB_PAGE=build-web/page VANTREL_WEB_FRAMES=DIR node --test app.test.mjs
//   (scripts/test-web.sh does it all)

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import {
  consoleText, errorLine, launchChromium, openPage, serveFolder,
} from './lib/browser.mjs';
import { expectFrame, pageDir, referenceDesktop, root } from './lib/shell.mjs';

const kMostBytes = 1.2e6;  // what a browser may fetch of the page
const kKeptWithinMs = 20000;  // how long the worker may take to keep the files

// The files of the build in `folder` that its service worker keeps: { name: SHA-256 }.
async function buildOf(folder) {
  const worker = await readFile(path.join(folder, 'sw.js'), 'utf8');
  const json = /const kBuild = (\{[\s\S]*?\n\});/.exec(worker);
  assert.ok(json, 'sw.js holds no build');
  return JSON.parse(json[1]);
}

// The files kept in the cache `name` of the page's origin, with their SHA-256, and the caches.
function keptFiles(page, name) {
  return page.evaluate(async (cacheName) => {
    const kept = {};
    if (await caches.has(cacheName)) {
      const cache = await caches.open(cacheName);
      for (const request of await cache.keys()) {
        const body = await (await cache.match(request)).arrayBuffer();
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
        kept[new URL(request.url).pathname.replace(/^\//, '')] =
          Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
      }
    }
    return { kept, caches: await caches.keys() };
  }, name);
}

// Waits until the cache of `build` keeps each of `files` as that build's; returns the caches.
async function waitUntilKept(page, build, files) {
  const end = Date.now() + kKeptWithinMs;
  for (;;) {
    const { kept, caches } = await keptFiles(page, build.cache);
    const missing = files.filter((file) => kept[file] !== build.files[file]);
    if (missing.length === 0) return { kept, caches };
    if (Date.now() > end) assert.fail(`not kept in ${build.cache} in time: ${missing.join(', ')}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The files the page needs to start (what the worker must keep): the page and the program's.
const kStartFiles = ['vantrel.html', 'vantrel.js', 'vantrel.wasm.gz', 'vantrel.data'];

describe('the shell\'s page as an app', () => {
  let chromium;
  const folders = [];
  // A copy of the page's folder to change, served on a port of its own (a browser profile of
  // its own keeps nothing of the others, since each origin has its own).
  async function copyOfPage() {
    const folder = await mkdtemp(path.join(tmpdir(), 'vantrel-page-'));
    folders.push(folder);
    await cp(pageDir, folder, { recursive: true });
    return folder;
  }

  before(async () => {
    chromium = await launchChromium();
  });
  after(async () => {
    await chromium?.close();
    for (const folder of folders) await rm(folder, { recursive: true, force: true });
  });

  test('is installable, with a manifest of the shell\'s name, colours and icons', async () => {
    const server = await serveFolder(pageDir);
    try {
      const page = await openPage(chromium.browser, `${server.url}vantrel.html`);
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], consoleText(page));

      const manifest = JSON.parse(await readFile(path.join(pageDir, 'vantrel.webmanifest'), 'utf8'));
      const background = await page.evaluate(() => {
        const [r, g, b] = getComputedStyle(document.documentElement).backgroundColor.match(/\d+/g);
        return '#' + [r, g, b].map((v) => Number(v).toString(16).padStart(2, '0')).join('');
      });
      const { name, display, orientation } = manifest;
      // The page's own <title> (the program names the document after its window once it runs).
      const title = /<title>([^<]*)<\/title>/.exec(await readFile(path.join(pageDir, 'vantrel.html'), 'utf8'))[1];
      assert.deepEqual({ name, display, orientation, background: manifest.background_color },
        { name: title, display: 'fullscreen', orientation: 'landscape', background });
      // The icons are the package's own, at the sizes they say.
      const sizes = [];
      for (const icon of manifest.icons) {
        const side = Number(icon.sizes.split('x')[0]);
        sizes.push(side);
        const theme = path.join(root, 'desktop/icons/hicolor', `${side}x${side}`, 'apps/vantrel.png');
        assert.ok((await readFile(theme)).equals(await readFile(path.join(pageDir, icon.src))),
          `${icon.src} is not the installed icon ${theme}`);
      }
      assert.deepEqual(sizes, [192, 512]);
      await page.close();
    } finally {
      await server.close();
    }
  });

  test('fetches at most 1.2 MB, each file once, and keeps what it needs to start', async () => {
    const server = await serveFolder(pageDir);
    try {
      const page = await openPage(chromium.browser, `${server.url}vantrel.html`);
      await waitUntilKept(page, await buildOf(pageDir), kStartFiles);
      // The browser looks for a new worker when it likes; and the page itself comes twice on
      // the first visit, once before the worker exists and once for the worker to keep.
      const twice = server.requests.filter((line, i) => server.requests.indexOf(line) !== i &&
        !line.endsWith('/sw.js') && !line.endsWith('/vantrel.html'));
      assert.ok(server.bytes.sent <= kMostBytes,
        `fetched ${server.bytes.sent} bytes: ${server.requests.join(', ')}`);
      assert.deepEqual(twice, [], `fetched twice: ${server.requests.join(', ')}`);
      await page.close();
    } finally {
      await server.close();
    }
  });

  test('starts without a network once opened', async () => {
    const folder = await copyOfPage();
    const server = await serveFolder(folder);
    const page = await openPage(chromium.browser, `${server.url}vantrel.html`);
    await waitUntilKept(page, await buildOf(folder), kStartFiles);
    await server.close();  // and the browser is told it has no network
    await page.setOfflineMode(true);
    try {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => document.documentElement.dataset.state !== 'loading',
        { timeout: 30000 });
      assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'ready',
        `offline: ${await errorLine(page)}${consoleText(page)}`);
      await expectFrame(page, referenceDesktop);
      assert.equal(await errorLine(page), '', 'an error line offline');
    } finally {
      await page.setOfflineMode(false);
      await page.close();
    }
  });

  test('keeps a new build whole in a cache of its own on the next visit', async () => {
    const folder = await copyOfPage();
    const server = await serveFolder(folder);
    try {
      const url = `${server.url}vantrel.html`;
      let page = await openPage(chromium.browser, url);
      const old = await buildOf(folder);
      await waitUntilKept(page, old, kStartFiles);
      await page.close();

      // A new build: another page (its title marks it), its worker made anew by web/make-app.py.
      const html = await readFile(path.join(folder, 'vantrel.html'), 'utf8');
      await writeFile(path.join(folder, 'vantrel.html'),
        html.replace('<title>Vantrel</title>', '<title>Vantrel</title><!-- the next build -->'));
      await promisify(execFile)('python3', [path.join(root, 'web/make-app.py'), '9.9.9',
        path.join(root, 'desktop/icons'), folder]);
      const next = await buildOf(folder);
      assert.notEqual(next.cache, old.cache);

      // The next visit still shows the kept build, whole, and hands over once it has it all:
      // the new worker takes over and drops the old build's cache...
      page = await openPage(chromium.browser, url);
      assert.equal(await page.evaluate(() => document.documentElement.outerHTML.includes('the next build')),
        false, 'the page of the next build came before its worker took over');
      await page.waitForFunction(async (name) => !(await caches.has(name)), { timeout: kKeptWithinMs },
        old.cache);
      await page.close();
      // ...and the visit after it keeps only the new build's files.
      page = await openPage(chromium.browser, url);
      const { kept, caches } = await waitUntilKept(page, next, kStartFiles);
      assert.deepEqual(caches, [next.cache]);
      for (const [file, digest] of Object.entries(kept)) {
        assert.equal(digest, next.files[file], `${file} of another build in ${next.cache}`);
      }
      assert.ok(await page.evaluate(() => document.documentElement.outerHTML.includes('the next build')));
      await page.close();
    } finally {
      await server.close();
    }
  });

  test('says in its error line when it cannot keep itself offline, and runs on', async () => {
    const folder = await copyOfPage();
    await rm(path.join(folder, 'sw.js'));
    const server = await serveFolder(folder);
    try {
      const page = await openPage(chromium.browser, `${server.url}vantrel.html`);
      await page.waitForFunction(() => document.getElementById('error').textContent !== '',
        { timeout: 10000 });
      assert.match(await errorLine(page), /sw\.js/);
      await expectFrame(page, referenceDesktop);
      await page.close();
    } finally {
      await server.close();
    }
  });
});
