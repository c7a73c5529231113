// Keeps the program and its map files, so the page starts without the
// network. tools/build-web writes the build's version and its files below;
// each version fills a cache of its own, takes over once that holds every
// file, and deletes the caches of the versions before it, so a page never
// mixes the files of two builds.
'use strict';

const kVersion = '@VERSION@';
const kFiles = [@FILES@];
const kCache = `kestran-${kVersion}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('kestran-') && name !== kCache)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files come from the cache, whatever the address's keys=
// says; anything else goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
