// Keeps the game playable offline. Each build has its own cache, filled when the
// worker installs; an older build's cache is dropped once the new one is in place.
// The page is asked for on the network first (so a new build is seen on the next
// visit) and from the cache when there is no network; everything else, versioned
// by the build, comes from the cache.
"use strict";
const BUILD = "@BUILD_ID@";
const CACHE = "tinychef-" + BUILD;
const FILES = @FILES@;

// A file whose address names its build (?v=BUILD) is the same in every cache that holds
// it: the page that just ran this build has usually fetched it already, so take it from
// there (or from the browser's HTTP cache) instead of downloading megabytes twice.
// Anything else is asked for anew, past the HTTP cache, so an old page or icon never lands
// in the new cache.
async function fill(cache) {
  const older = (await caches.keys()).filter((k) => k.startsWith("tinychef-") && k !== CACHE);
  await Promise.all(
    FILES.map(async (file) => {
      const versioned = file.includes("?v=" + BUILD);
      if (versioned) {
        for (const name of older) {
          const hit = await (await caches.open(name)).match(file);
          if (hit) return cache.put(file, hit);
        }
      }
      const response = await fetch(new Request(file, { cache: versioned ? "default" : "reload" }));
      if (!response.ok) throw new Error(`${file}: ${response.status}`);
      return cache.put(file, response);
    })
  );
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then(fill)
      .then(() => self.skipWaiting())
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) =>
        Promise.all(keys.filter((k) => k.startsWith("tinychef-") && k !== CACHE).map((k) => caches.delete(k)))
      )
      .then(() => self.clients.claim())
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(
      fetch(request)
        .then((response) => {
          // Only this build's own page replaces the kept one: a server's error must not cost
          // offline play, and a newer build's page is kept by that build's worker, with the
          // files it needs.
          if (response.ok && response.type === "basic") {
            const copy = response.clone();
            copy
              .clone()
              .text()
              .then((text) => text.includes(`"${BUILD}"`) && caches.open(CACHE).then((cache) => cache.put("./", copy)))
              .catch(() => {});
          }
          return response;
        })
        .catch(() => caches.match("./", { cacheName: CACHE }).then((r) => r || caches.match(request)))
    );
    return;
  }
  event.respondWith(
    caches.match(request, { cacheName: CACHE }).then(
      (hit) =>
        hit ||
        fetch(request).then((response) => {
          if (response.ok) {
            const copy = response.clone();
            caches.open(CACHE).then((cache) => cache.put(request, copy));
          }
          return response;
        })
    )
  );
});
