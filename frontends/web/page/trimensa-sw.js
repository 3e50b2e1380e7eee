"use strict";
// Keeps the site for use without the network, in one cache named after the site's version, a
// digest of all its files that tools/make-site.py writes in, so that a new build installs a cache
// of its own and the old one goes. What the program needs is kept when the worker installs; the
// model readers, loaded only when a model is opened, when they are first fetched. The files are
// served from the cache; what it lacks comes from the network.

const VERSION = "@VERSION@";
const FILES = ["./", @FILES@];
const LATER = new Set([@LATER@].map((file) => new URL(file, self.location).href));
const PREFIX = "trimensa-" + self.registration.scope + "-";
const CACHE = PREFIX + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
    return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept)
      return kept;
    const response = await fetch(request);
    const url = new URL(request.url);
    url.search = "";
    if (response.ok && LATER.has(url.href))
      await cache.put(url.href, response.clone());
    return response;
  }));
});
