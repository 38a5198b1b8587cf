// Plays the web build in Debian's chromium, headless, as a child would, at a phone, a 4:3
// tablet and a 1280x720 desktop shape: real touches (a mouse on the desktop) at the places
// tinychef.rect reports, from the main menu through the loading scene and the selection into
// the burger's mixing scene, where the beef goes into the bowl. It switches the music off in
// the parents' corner (two fingers on the grown-up check), steps back with the browser's back,
// reloads, and checks the choice survived. Any error in the page's console fails it.
// Prints the load timings and the frame times it saw; screenshots go to OUT.
//   node tests/web/browser_test.mjs URL OUT
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

const [url, out] = process.argv.slice(2);
if (!url || !out) {
  console.error("usage: node tests/web/browser_test.mjs URL OUT");
  process.exit(2);
}
mkdirSync(out, { recursive: true });

// Where the grown-up check's hand targets sit, in world units (the overlay draws them).
const GATE_TARGETS = [
  [2.78, -1.3],
  [-2.78, -1.3],
];

const shapes = [
  { name: "phone", touch: true, viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: "tablet", touch: true, viewport: { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  { name: "desktop", touch: false, viewport: { width: 1280, height: 720, deviceScaleFactor: 1 } },
];

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const failures = [];

function check(ok, what) {
  if (!ok) {
    failures.push(what);
    console.log(`  FAIL ${what}`);
  } else {
    console.log(`  ok   ${what}`);
  }
  return ok;
}

const args = [
  "--use-angle=swiftshader",
  "--enable-unsafe-swiftshader",
  "--autoplay-policy=user-gesture-required",
  "--mute-audio",
  "--no-first-run",
  "--no-default-browser-check",
];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");

const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
const report = {};

try {
  for (const shape of shapes) {
    console.log(`${shape.name} ${shape.viewport.width}x${shape.viewport.height}`);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on("console", (m) => {
      if (m.type() === "error") errors.push(m.text());
    });
    page.on("pageerror", (e) => errors.push(String(e)));
    page.on("requestfailed", (r) => errors.push(`request failed: ${r.url()}`));
    await page.setViewport(shape.viewport);
    const cdp = await page.createCDPSession();

    // Input as the device gives it: touch points on a phone, the mouse on a desktop.
    const input = {
      async down(points) {
        if (shape.touch) {
          await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
        } else {
          await page.mouse.move(points[0][0], points[0][1]);
          await page.mouse.down();
        }
      },
      async move(points) {
        if (shape.touch) {
          await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
        } else {
          await page.mouse.move(points[0][0], points[0][1]);
        }
      },
      async up() {
        if (shape.touch) await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        else await page.mouse.up();
      },
    };
    const rect = (name) => page.evaluate((n) => window.tinychef.rect(n), name);
    const centre = async (name) => {
      const r = await rect(name);
      if (!r) throw new Error(`"${name}" is not on screen`);
      return [r.x + r.width / 2, r.y + r.height / 2];
    };
    const tap = async (name) => {
      const p = await centre(name);
      await input.down([p]);
      await sleep(60);
      await input.up();
    };
    const drag = async (from, to, ms = 500) => {
      const a = await centre(from);
      const b = await centre(to);
      await input.down([a]);
      const steps = 15;
      for (let i = 1; i <= steps; i++) {
        await input.move([[a[0] + ((b[0] - a[0]) * i) / steps, a[1] + ((b[1] - a[1]) * i) / steps]]);
        await sleep(ms / steps);
      }
      await input.up();
    };
    const scene = () => page.evaluate(() => window.tinychef.scene());
    const waitScene = (name, ms = 12000) =>
      page
        .waitForFunction((n) => window.tinychef.scene() === n, { timeout: ms, polling: 100 }, name)
        .then(() => true, () => false);
    // A log line containing `text`, written after the first `from` lines.
    const waitLine = (text, ms = 5000, from = 0) =>
      page
        .waitForFunction(
          (t, f) => window.tinychef.lines().slice(f).some((l) => l.includes(t)),
          { timeout: ms, polling: 100 },
          text,
          from
        )
        .then(() => true, () => false);
    const lineCount = () => page.evaluate(() => window.tinychef.lines().length);
    const ready = () => page.waitForFunction(() => window.tinychef && window.tinychef.ready, { timeout: 30000, polling: 50 });
    const shot = (file) => page.screenshot({ path: join(out, `${shape.name}_${file}.png`) });

    await page.goto(url, { waitUntil: "load" });
    await ready();
    const timing = await page.evaluate(() => {
      const res = {};
      for (const e of performance.getEntriesByType("resource")) {
        const file = new URL(e.name).pathname.split("/").pop();
        if (/^tinychef\.(js|wasm|data)$/.test(file)) res[file] = { start: e.startTime, end: e.responseEnd, bytes: e.transferSize };
      }
      return { marks: window.tinychef.marks, res };
    });
    report[shape.name] = { timing };
    check((await scene()) === "MainMenu", "the main menu is the first scene");
    await sleep(800);
    await shot("menu");

    // The parents' corner: two fingers (or a finger and Shift) on the grown-up check.
    await tap("parents");
    check(await waitLine("grown-up check for parents' corner"), "the parents' corner asks a grown-up first");
    const targets = await page.evaluate((pts) => pts.map(([x, y]) => window.tinychef.point(x, y)), GATE_TARGETS);
    if (shape.touch) {
      await input.down([[targets[0].x, targets[0].y], [targets[1].x, targets[1].y]]);
      await sleep(2600);
      await input.up();
    } else {
      await page.keyboard.down("Shift");
      await input.down([[targets[0].x, targets[0].y]]);
      await sleep(2600);
      await input.up();
      await page.keyboard.up("Shift");
    }
    check(await waitLine("parents' corner opened after the grown-up check"), "the grown-up check lets a grown-up in");
    await sleep(600);
    await tap("music_switch");
    check(await waitLine("parents' corner: music off"), "the music switch turns the music off");
    await shot("parents");
    await tap("parents_close");
    await sleep(700);

    // A link waits behind the grown-up check too, and leaves in a new tab.
    if (!shape.touch) {
      const opened = new Promise((resolve) => {
        browser.once("targetcreated", (t) => resolve(t.url()));
        setTimeout(() => resolve(""), 8000);
      });
      const from = await lineCount();
      await tap("PrivacyPolicy");
      check(await waitLine("link requested: privacy", 5000, from), "a link asks a grown-up first");
      await page.keyboard.down("Shift");
      await input.down([[targets[0].x, targets[0].y]]);
      await sleep(2600);
      await input.up();
      await page.keyboard.up("Shift");
      const link = await opened;
      check(link.includes("privacy"), `the privacy link opens in a new tab (${link || "none"})`);
      for (const p of await context.pages()) if (p !== page) await p.close();
      await page.bringToFront();
      await sleep(500);
    }

    // The road a child takes: play, the loading scene, the selection, the burger.
    await tap("play");
    check(await waitScene("Loading", 3000), "play leads to the loading scene");
    check(await waitScene("Selection"), "the loading scene leads to the selection");
    await sleep(1500);
    await shot("selection");
    await tap("burger_btn");
    check(await waitScene("Loading", 3000), "the burger leads to the loading scene");
    check(await waitScene("Mixiing_Scene1"), "the loading scene leads to the burger's mixing scene");
    await sleep(1500);
    await drag("beef_bowl", "bowl");
    check(await waitLine("in bowl"), "the beef dragged into the bowl lands in it");

    // Frame times while the scene rewards the step (rising beef, sparkles, the next bowl).
    const frames = await page.evaluate(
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
    await shot("mixing");

    // The browser's back is the game's back key: once, and the page stays.
    await page.goBack();
    check(await waitScene("Selection", 8000), "the browser's back steps back to the selection");
    check(page.url().startsWith(url), "the page stays after the browser's back");

    // Reloaded, the music choice is still there.
    await page.reload({ waitUntil: "load" });
    await ready();
    check((await page.evaluate(() => window.tinychef.pref("music"))) === 0, "the music choice survives a reload");

    if (!shape.touch) {
      // Opened once, the game plays without a network.
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: "load" });
      await ready();
      check((await scene()) === "MainMenu", "the game starts again without a network");
      await page.setOfflineMode(false);

      // The back key at the main menu asks to leave; leaving shows the page to play again.
      await sleep(500);
      await page.keyboard.press("Escape");
      await sleep(1200);
      await tap("no_btn");
      const ended = await page
        .waitForFunction(() => !document.getElementById("ended").hidden, { timeout: 5000 })
        .then(() => true, () => false);
      check(ended, "leaving the game shows the tap-to-play-again page");
      await shot("ended");
      await page.mouse.click(shape.viewport.width / 2, shape.viewport.height / 2);
      await page.waitForNavigation({ waitUntil: "load" });
      await ready();
      check((await scene()) === "MainMenu", "a tap there starts the game again");
    }

    check(errors.length === 0, `no errors in the console${errors.length ? ": " + errors.join(" | ") : ""}`);
    await context.close();
  }

  // A browser that cannot play gets a page that says so, not a blank canvas.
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
    const page = await context.newPage();
    await page.evaluateOnNewDocument(remove);
    await page.goto(url, { waitUntil: "load" });
    const text = await page.evaluate(() =>
      document.getElementById("unsupported").hidden ? "" : document.getElementById("unsupported-why").textContent
    );
    check(text.includes(what), `without ${what} the page says so ("${text}")`);
    await context.close();
  }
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
if (failures.length) {
  console.log(`browser test: ${failures.length} failed`);
  process.exit(1);
}
console.log("browser test: passed");
