// The page's service worker: keeps the files of one build of the page as the page fetches them,
// and serves them from there, so that the page starts without a network once it has been opened.
// web/make-app.py writes it into the page's folder with kBuild filled in: the cache's name,
// which carries the build's version and a digest of its files, and each file's SHA-256.
//
// A new build brings a new sw.js, which the browser installs beside this one. It waits until the
// open page has all its files (the page then posts "take-over"), takes over, and drops the
// caches of other builds; the next visit fetches the new build into its own cache. A file whose
// digest is not this build's is passed on but never kept, so a cache never mixes two builds.
'use strict';

const kBuild = /* BUILD */ null;
const kPage = 'vantrel.html';  // what a visit to the page's folder shows

self.addEventListener('install', (event) => {
  // The page that registered this worker came before it: keep the page now.
  event.waitUntil(fetch(kPage, { cache: 'no-cache' })
    .then((response) => (response.ok ? keep(kPage, response) : undefined))
    .catch(() => undefined));  // kept at the next visit instead
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('vantrel-') && name !== kBuild.cache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const file = fileOf(event.request);
  if (!file) return;  // not this build's: the network's
  event.respondWith(caches.open(kBuild.cache)
    .then((cache) => cache.match(file))
    .then((kept) => kept || fetch(event.request).then((response) => {
      if (response.ok) event.waitUntil(keep(file, response.clone()));
      return response;
    })));
});

// The name of this build's file that `request` asks for, or null: a visit to the page's folder
// is the page.
function fileOf(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate') {
    return name === '' || name === 'index.html' || name === kPage ? kPage : null;
  }
  return url.search === '' && Object.hasOwn(kBuild.files, name) ? name : null;
}

// Keeps the response as `file` when its bytes are this build's.
async function keep(file, response) {
  const body = await response.arrayBuffer();
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
  const hex = Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
  if (hex !== kBuild.files[file]) return;
  const cache = await caches.open(kBuild.cache);
  await cache.put(file, new Response(body, {
    headers: {
      'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream',
      'Content-Length': String(body.byteLength),
    },
  }));
}
