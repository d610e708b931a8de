"use strict";
// Keeps the game's files in the browser, so that a visit without network starts the game. The
// build writes the version (a digest of the files) and the list of files in, so each build has a
// cache of its own: a new build's worker fills its cache, takes over, and removes the caches of
// the builds before it. Files are served from the cache first, then from the network.
const CachePrefix = "fingertip-rally-";
const CacheName = CachePrefix + "@FR_WEB_VERSION@";
const Files = "@FR_WEB_FILES@".split(" ");

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(CachePrefix) && name !== CacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  const scope = new URL(self.registration.scope);
  if (event.request.method !== "GET" || url.origin !== scope.origin) {
    return;
  }
  // The page is the same whatever its query (?stage=3), and the folder's address is the page.
  const isPage = url.pathname === scope.pathname || url.pathname === scope.pathname + "index.html";
  event.respondWith(caches.open(CacheName)
    .then((cache) => cache.match(isPage ? "index.html" : event.request, { ignoreSearch: isPage }))
    .then((cached) => cached ?? fetch(event.request)));
});
