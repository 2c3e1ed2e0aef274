// The page's service worker: on its first load every file of the build is cached under the
// build's own name, and from then on the page is served from that cache, network or not. A
// new build has a new name: it is cached whole when it installs, and the old cache is dropped
// when it takes over, so a page never mixes files of two builds.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'kitchen-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('kitchen-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(event.request)));
});
