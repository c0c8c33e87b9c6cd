// The page's service worker: every file of the page is kept in a cache, so that a reload works
// offline. The network comes first (a new build is taken as soon as it is there); the cache
// answers when the network does not.
'use strict';
const kCache = 'keldovar-page-v1';
const kFiles = ['./', 'index.html', 'page.js', 'vorpex.js', 'vorpex.wasm', 'favicon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request)
    .then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(kCache).then((cache) => cache.put(event.request, copy));
      }
      return response;
    })
    .catch(() => caches.match(event.request, { ignoreSearch: true }).then((hit) => hit || Response.error())));
});
