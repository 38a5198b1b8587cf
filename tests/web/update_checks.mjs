// A new build served at the same address replaces the one kept for offline play: the
// next load runs the new page, script, WebAssembly and content together (never the old
// script with the new rest), the old build's cache is let go, and the new build then
// plays offline, downloaded once; and a server that is down for a moment costs no offline
// play. The second build is the first with its game script changed, stamped with an id of
// its own as tools/web/finish.mjs stamps a build, served by this test's own server, which
// swaps the folder behind the same address.
import { createHash } from "node:crypto";
import { appendFileSync, cpSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { DOWN, UNREACHABLE, serveFolder } from "../../tools/web/file_server.mjs";
import { openDriver, shapes } from "./driver.mjs";

const MARK = "\n// the next build\n";

function nextBuild(dist, folder) {
  rmSync(folder, { recursive: true, force: true });
  cpSync(dist, folder, { recursive: true });
  const first = /TINYCHEF_BUILD = "([0-9a-f]+)"/.exec(readFileSync(join(dist, "index.html"), "utf8"))[1];
  const next = createHash("sha256").update(first + MARK).digest("hex").slice(0, 16);
  appendFileSync(join(folder, "tinychef.js"), MARK);
  for (const f of ["index.html", "sw.js"]) {
    const p = join(folder, f);
    writeFileSync(p, readFileSync(p, "utf8").replaceAll(first, next));
  }
  return { first, next };
}

// What the page runs: its build id and the game files it fetched, by address.
const running = () => ({
  build: window.tinychef.build,
  files: performance
    .getEntriesByType("resource")
    .map((e) => new URL(e.name))
    .filter((u) => /\/tinychef\.(js|wasm|data)$/.test(u.pathname))
    .map((u) => u.pathname.split("/").pop() + u.search),
});

export async function updateChecks(browser, dist, out, check) {
  console.log("a new build at the same address");
  const { first, next } = nextBuild(dist, join(out, "next-build"));
  let folder = dist;
  const sent = [];
  const server = await serveFolder(() => folder, 0, (address) => sent.push(address));
  const context = await browser.createBrowserContext();
  const d = await openDriver(context, shapes[1], out);
  // No network: the page's requests fail, and so do its worker's, which the page's own
  // offline switch leaves alone. Then a reload.
  const offline = async (on) => {
    if (on) {
      folder = UNREACHABLE;
      await d.page.setOfflineMode(true);
      await d.page.reload({ waitUntil: "load" });
    } else {
      await d.page.setOfflineMode(false);
    }
  };
  try {
    await d.page.goto(server.url, { waitUntil: "load" });
    await d.ready();
    const kept = await d.until(
      (id) => !!navigator.serviceWorker.controller && caches.keys().then((k) => k.includes("tinychef-" + id)),
      15000,
      first
    );
    check(kept, "the first build is kept for offline play");

    // A server that is down for a moment answers the page with an error; that answer must
    // not replace the page kept for offline play.
    folder = DOWN;
    await d.page.reload({ waitUntil: "load" });
    await offline(true);
    check((await d.ready()) && (await d.ev(running)).build === first, "after a server's error the game still plays offline");
    await offline(false);
    d.errors.length = 0; // the browser reports the server's 503 and the lost connections

    folder = join(out, "next-build");
    await d.page.reload({ waitUntil: "load" });
    await d.ready();
    const ran = await d.ev(running);
    const whole = ran.build === next && ran.files.length === 3 && ran.files.every((f) => f.endsWith("?v=" + next));
    check(whole, `the next load runs the new build whole (${ran.build}: ${ran.files.join(", ")})`);
    const script = await d.ev((id) => fetch("tinychef.js?v=" + id).then((r) => r.text()), next);
    check(script.endsWith(MARK), "the new build's script is the one kept under its address");
    check((await d.scene()) === "MainMenu", "the new build plays");
    const letGo = await d.until((id) => caches.keys().then((k) => k.length === 1 && k[0] === "tinychef-" + id), 15000, next);
    check(letGo, `the old build's cache is let go (${(await d.ev(() => caches.keys())).join(", ")})`);
    // The new worker takes what the page fetched: a phone downloads the new build once.
    const twice = ["tinychef.js", "tinychef.wasm", "tinychef.data"].filter(
      (f) => sent.filter((a) => a === `/${f}?v=${next}`).length !== 1
    );
    check(twice.length === 0, `the new build is downloaded once${twice.length ? ` (not ${twice.join(", ")})` : ""}`);

    await offline(true);
    check(
      (await d.ready()) && (await d.ev(running)).build === next && (await d.scene()) === "MainMenu",
      "offline, the new build plays"
    );
    await offline(false);
    check(d.errors.length === 0, `no errors in the console${d.errors.length ? ": " + d.errors.join(" | ") : ""}`);
  } finally {
    await context.close();
    server.close();
  }
}
