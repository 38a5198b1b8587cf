// Plays the web build in Debian's chromium, headless, as a child and a parent would, at a
// phone, a 4:3 tablet and a 1280x720 desktop shape: real touches (a mouse on the desktop)
// at the places window.tinychef reports. The first touch wakes the sound (the music is
// heard) and still does its job; the parents' corner and a link wait behind the grown-up
// check (two fingers, or a finger and Shift), which a child's single finger never passes;
// the link opens in a new tab while the game keeps its state; then the road from the main
// menu through the loading scene and the selection into the burger's mixing scene, the
// browser's back, and a reload that keeps the parents' choice. On the desktop shape also
// the page shown after leaving. Then offline play and a new build served at the same
// address (update_checks.mjs), storage the browser refuses (storage_checks.mjs) and
// browsers that cannot play. Any error in the page's console fails it.
// Prints the load timings and the frame times it saw; screenshots go to OUT.
//   node tests/web/browser_test.mjs URL DIST OUT
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { GATE_CLOSE, GATE_TARGETS, installSoundMeter, makeChecks, openDriver, shapes, sleep } from "./driver.mjs";
import { storageChecks } from "./storage_checks.mjs";
import { updateChecks } from "./update_checks.mjs";

const [url, dist, out] = process.argv.slice(2);
if (!url || !dist || !out) {
  console.error("usage: node tests/web/browser_test.mjs URL DIST OUT");
  process.exit(2);
}
mkdirSync(out, { recursive: true });
const { failures, check } = makeChecks();
const started = Date.now();

const args = [
  "--use-angle=swiftshader",
  "--enable-unsafe-swiftshader",
  "--autoplay-policy=document-user-activation-required",
  "--mute-audio",
  "--no-first-run",
  "--no-default-browser-check",
];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");

const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
const report = {};

// Tabs the page opens, as they open.
const opened = [];
browser.on("targetcreated", (t) => {
  if (t.type() === "page") opened.push(t);
});
async function closeOthers(context, page) {
  for (const p of await context.pages()) if (p !== page) await p.close();
  await page.bringToFront();
}

async function playShape(shape) {
  console.log(`${shape.name} ${shape.viewport.width}x${shape.viewport.height}`);
  const context = await browser.createBrowserContext();
  const d = await openDriver(context, shape, out);
  const { page } = d;
  await page.evaluateOnNewDocument(installSoundMeter);

  await page.goto(url, { waitUntil: "load" });
  await d.ready();
  report[shape.name] = {
    timing: await d.ev(() => {
      const res = {};
      for (const e of performance.getEntriesByType("resource")) {
        const file = new URL(e.name).pathname.split("/").pop();
        if (/^tinychef\.(js|wasm|data)$/.test(file)) res[file] = { start: e.startTime, end: e.responseEnd, bytes: e.transferSize };
      }
      return { marks: window.tinychef.marks, res };
    }),
  };
  check((await d.scene()) === "MainMenu", "the main menu is the first scene");
  await d.ev(() => (window.__samePage = true));
  await sleep(800);
  await d.shot("menu");

  // Sound waits for a gesture; the first touch wakes it and still opens the parents' corner.
  check((await d.ev(() => window.tinychef.audio())) === "suspended", "the sound waits for the first touch");
  await d.tap("parents");
  check(await d.waitLine("grown-up check for parents' corner"), "the first touch opens the parents' corner's check");
  check(await d.until(() => window.tinychef.audio() === "running", 3000), "the first touch starts the sound");
  await d.ev(() => (window.__soundPeak = 0));
  check(await d.until(() => window.__soundPeak > 0.01, 3000), "the music is heard after the first touch");

  // The parents' corner: two fingers (or a finger and Shift) on the grown-up check.
  check(
    await d.grownUpHold((ms) => d.waitLine("parents' corner opened after the grown-up check", ms)),
    "the grown-up check lets a grown-up in"
  );
  await d.settled("music_switch");
  await d.tap("music_switch");
  check(await d.waitLine("parents' corner: music off"), "the music switch turns the music off");
  await d.shot("parents");
  await d.tap("parents_close");
  await sleep(700);

  // A link: a child's finger alone on the check, however long, opens nothing.
  const tabsBefore = opened.length;
  let from = await d.lineCount();
  await d.tap("PrivacyPolicy");
  check(await d.waitLine("link requested: privacy", 5000, from), "a link asks a grown-up first");
  const target = await d.point(GATE_TARGETS[0]);
  await d.input.down([[target.x, target.y]]);
  let counted = false;
  for (const end = Date.now() + 2600; Date.now() < end; await sleep(100)) counted ||= (await d.gate()).held > 0;
  await d.input.up();
  await d.tapAt([target.x + 40, target.y - 60]);
  const close = await d.point(GATE_CLOSE);
  await d.tapAt([close.x, close.y]);
  check(await d.waitLine("link cancelled at the grown-up check", 5000, from), "the check's close sends the link away");
  await sleep(300);
  check(!counted && opened.length === tabsBefore, "a child's touches on the check open no link");

  // A grown-up's hold: the link opens in a new tab, and the game stays as it was.
  from = await d.lineCount();
  await d.tap("PrivacyPolicy");
  await d.waitLine("link requested: privacy", 5000, from);
  check(
    await d.grownUpHold((ms) => d.waitLine("link opened after the grown-up check", ms, from)),
    "the grown-up check lets a grown-up through to the link"
  );
  for (const end = Date.now() + 5000; opened.length === tabsBefore && Date.now() < end; ) await sleep(50);
  const link = opened.length > tabsBefore ? opened[opened.length - 1].url() : "";
  check(link.includes("privacy"), `the privacy link opens in a new tab (${link || "none"})`);
  await closeOthers(context, page);
  await sleep(300);
  const kept = await d.ev(() => window.__samePage === true && window.tinychef.scene() === "MainMenu");
  check(kept && (await d.pref("music")) === 0, "the game keeps its page, scene and choices after the link");

  // The road a child takes: play, the loading scene, the selection, the burger.
  await d.tap("play");
  check(await d.waitScene("Loading", 10000), "play leads to the loading scene");
  check(await d.waitScene("Selection"), "the loading scene leads to the selection");
  await sleep(1500);
  await d.shot("selection");
  await d.tap("burger_btn");
  check(await d.waitScene("Loading", 10000), "the burger leads to the loading scene");
  check(await d.waitScene("Mixiing_Scene1"), "the loading scene leads to the burger's mixing scene");
  await sleep(1500);
  await d.drag("beef_bowl", "bowl");
  check(await d.waitLine("in bowl"), "the beef dragged into the bowl lands in it");

  // Frame times while the scene rewards the step (rising beef, sparkles, the next bowl).
  const frames = await d.ev(
    () =>
      new Promise((resolve) => {
        const times = [];
        const until = performance.now() + 4000;
        const tick = (t) => {
          times.push(t);
          if (t < until) requestAnimationFrame(tick);
          else resolve(times.slice(1).map((v, i) => v - times[i]));
        };
        requestAnimationFrame(tick);
      })
  );
  frames.sort((a, b) => a - b);
  report[shape.name].frames = {
    count: frames.length,
    median: frames[Math.floor(frames.length / 2)],
    p95: frames[Math.floor(frames.length * 0.95)],
    worst: frames[frames.length - 1],
  };
  await d.shot("mixing");

  // The browser's back is the game's back key: once, and the page stays.
  await page.goBack();
  check(await d.waitScene("Selection", 8000), "the browser's back steps back to the selection");
  check(page.url().startsWith(url), "the page stays after the browser's back");

  // Reloaded, the music choice is still there.
  await page.reload({ waitUntil: "load" });
  await d.ready();
  check((await d.pref("music")) === 0, "the music choice survives a reload");

  if (!shape.touch) {
    // The back key at the main menu asks to leave; leaving shows the page to play again.
    await sleep(500);
    await page.keyboard.press("Escape");
    await sleep(1200);
    await d.tap("no_btn");
    const ended = await d.until(() => !document.getElementById("ended").hidden, 5000);
    check(ended, "leaving the game shows the tap-to-play-again page");
    await d.shot("ended");
    await page.mouse.click(shape.viewport.width / 2, shape.viewport.height / 2);
    await page.waitForNavigation({ waitUntil: "load" });
    await d.ready();
    check((await d.scene()) === "MainMenu", "a tap there starts the game again");
  }

  check(d.errors.length === 0, `no errors in the console${d.errors.length ? ": " + d.errors.join(" | ") : ""}`);
  await context.close();
}

// A browser that cannot play gets a page that says so, not a blank canvas.
async function lackingChecks() {
  const lacking = [
    ["WebAssembly", () => delete window.WebAssembly],
    [
      "WebGL",
      () => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
        };
      },
    ],
  ];
  for (const [what, remove] of lacking) {
    const context = await browser.createBrowserContext();
    const d = await openDriver(context, shapes[2], out);
    await d.page.evaluateOnNewDocument(remove);
    await d.page.goto(url, { waitUntil: "load" });
    const text = await d.ev(() =>
      document.getElementById("unsupported").hidden ? "" : document.getElementById("unsupported-why").textContent
    );
    check(text.includes(what), `without ${what} the page says so ("${text}")`);
    await context.close();
  }
}

// ONLY=phone,storage (shape names, "update", "storage", "lacking") runs a part of it;
// SLOWDOWN=N runs each page N times slower (what waits on the game must still pass).
const only = (process.env.ONLY || "").split(",").filter(Boolean);
const wanted = (part) => only.length === 0 || only.includes(part);
try {
  for (const shape of shapes) if (wanted(shape.name)) await playShape(shape);
  if (wanted("update")) await updateChecks(browser, dist, out, check);
  if (wanted("storage")) await storageChecks(browser, url, out, check);
  if (wanted("lacking")) await lackingChecks();
} finally {
  await browser.close();
}

writeFileSync(join(out, "report.json"), JSON.stringify(report, null, 2));
for (const [name, r] of Object.entries(report)) {
  const m = r.timing.marks;
  const res = r.timing.res;
  const ms = (v) => (v === undefined ? "?" : `${Math.round(v)} ms`);
  console.log(
    `${name}: first frame ${ms(m.firstFrame)} after navigation (script ${ms(m.navigationToScript)}, ` +
      `wasm ${ms(res["tinychef.wasm"]?.end)}, data ${ms(res["tinychef.data"]?.end)}, ` +
      `runtime ready ${ms(m.runtimeReady)}, main ${ms(m.mainStart)})`
  );
  if (r.frames) {
    console.log(
      `${name}: frames ${r.frames.count}, median ${r.frames.median.toFixed(1)} ms, ` +
        `95th ${r.frames.p95.toFixed(1)} ms, worst ${r.frames.worst.toFixed(1)} ms`
    );
  }
}
console.log(`browser test: ${Math.round((Date.now() - started) / 1000)} s`);
if (failures.length) {
  console.log(`browser test: ${failures.length} failed`);
  process.exit(1);
}
console.log("browser test: passed");
