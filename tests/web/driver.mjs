// Drives one page of the web build as a player would: real touches (or a mouse) through
// the DevTools input events, at the places window.tinychef reports. Every read of the
// page goes through Runtime.evaluate without a user gesture: puppeteer's own evaluate
// grants one, which would wake the sound and allow pop-ups that only a real touch may.
import { join } from "node:path";

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Where the grown-up check's hand targets and its close sit, in world units.
export const GATE_TARGETS = [
  [2.78, -1.3],
  [-2.78, -1.3],
];
export const GATE_CLOSE = [5.2, 3.0];

export const shapes = [
  { name: "phone", touch: true, viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: "tablet", touch: true, viewport: { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  { name: "desktop", touch: false, viewport: { width: 1280, height: 720, deviceScaleFactor: 1 } },
];

export function makeChecks() {
  const failures = [];
  const check = (ok, what) => {
    if (!ok) failures.push(what);
    console.log(`  ${ok ? "ok  " : "FAIL"} ${what}`);
    return ok;
  };
  return { failures, check };
}

// A page in `context`, with its console's errors and warnings collected.
export async function openDriver(context, shape, out) {
  const page = await context.newPage();
  const errors = [];
  const warnings = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
    if (m.type() === "warn" || m.type() === "warning") warnings.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("requestfailed", (r) => {
    // A reload or a closed page cuts off what was still coming; that is no fault.
    if (!/ERR_ABORTED/.test(r.failure()?.errorText || "")) errors.push(`request failed: ${r.url()}`);
  });
  await page.setViewport(shape.viewport);
  const cdp = await page.createCDPSession();
  // SLOWDOWN=N runs the page N times slower, as a loaded machine or an old phone would.
  if (Number(process.env.SLOWDOWN) > 1) await cdp.send("Emulation.setCPUThrottlingRate", { rate: Number(process.env.SLOWDOWN) });

  // Calls `fn(...args)` in the page and returns its (awaited) value, with no gesture.
  const ev = async (fn, ...args) => {
    const r = await cdp.send("Runtime.evaluate", {
      expression: `(${fn})(...${JSON.stringify(args)})`,
      returnByValue: true,
      awaitPromise: true,
      userGesture: false,
    });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    return r.result.value;
  };
  // Polls `fn` until it returns something true; false when `ms` pass first.
  const until = async (fn, ms, ...args) => {
    const end = Date.now() + ms;
    for (;;) {
      try {
        if (await ev(fn, ...args)) return true;
      } catch {
        // the page is between documents
      }
      if (Date.now() > end) return false;
      await sleep(50);
    }
  };

  const touchPoints = (points) => points.map(([x, y], id) => ({ x, y, id }));
  const input = {
    async down(points) {
      if (shape.touch) await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: touchPoints(points) });
      else {
        await page.mouse.move(points[0][0], points[0][1]);
        await page.mouse.down();
      }
    },
    async move(points) {
      if (shape.touch) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: touchPoints(points) });
      else await page.mouse.move(points[0][0], points[0][1]);
    },
    async up() {
      if (shape.touch) await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      else await page.mouse.up();
    },
  };

  const d = {
    page,
    cdp,
    errors,
    warnings,
    ev,
    until,
    input,
    rect: (name) => ev((n) => window.tinychef.rect(n), name),
    point: ([x, y]) => ev((a, b) => window.tinychef.point(a, b), x, y),
    scene: () => ev(() => window.tinychef.scene()),
    lines: () => ev(() => window.tinychef.lines()),
    gate: () => ev(() => window.tinychef.gate()),
    pref: (key) => ev((k) => window.tinychef.pref(k), key),
    lineCount: async () => (await d.lines()).length,
    ready: () => until(() => !!(window.tinychef && window.tinychef.ready), 30000),
    waitScene: (name, ms = 12000) => until((n) => window.tinychef.scene() === n, ms, name),
    // A log line containing `text`, written after the first `from` lines.
    waitLine: (text, ms = 5000, from = 0) =>
      until((t, f) => window.tinychef.lines().slice(f).some((l) => l.includes(t)), ms, text, from),
    shot: (file) => page.screenshot({ path: join(out, `${shape.name}_${file}.png`) }),
    async centre(name) {
      const r = await d.rect(name);
      if (!r) throw new Error(`"${name}" is not on screen`);
      return [r.x + r.width / 2, r.y + r.height / 2];
    },
    // Waits until `name` stands still on screen (a card popping in moves what it holds).
    async settled(name, ms = 5000) {
      let last = null;
      for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
        const r = await d.rect(name);
        if (r && last && r.width > 0 && ["x", "y", "width", "height"].every((k) => Math.abs(r[k] - last[k]) < 0.5)) return true;
        last = r;
      }
      return false;
    },
    async tap(name) {
      await d.tapAt(await d.centre(name));
    },
    async tapAt(p) {
      await input.down([p]);
      await sleep(60);
      await input.up();
    },
    async drag(from, to, ms = 500) {
      const a = await d.centre(from);
      const b = await d.centre(to);
      await input.down([a]);
      const steps = 15;
      for (let i = 1; i <= steps; i++) {
        await input.move([[a[0] + ((b[0] - a[0]) * i) / steps, a[1] + ((b[1] - a[1]) * i) / steps]]);
        await sleep(ms / steps);
      }
      await input.up();
    },
    // A grown-up's hold on the check: a finger on a target and a second one (Shift on a
    // desktop), kept down until the game has counted them in (the check's hold starts)
    // and then until `passed` says the game let them through, however slow the frames.
    async grownUpHold(passed, ms = 30000) {
      const targets = [await d.point(GATE_TARGETS[0]), await d.point(GATE_TARGETS[1])].map((p) => [p.x, p.y]);
      if (!shape.touch) await page.keyboard.down("Shift");
      await input.down(shape.touch ? targets : [targets[0]]);
      const held = await until(() => {
        const g = window.tinychef.gate();
        return !g.open || g.held > 0;
      }, ms);
      const ok = held && (await passed(ms));
      await input.up();
      if (!shape.touch) await page.keyboard.up("Shift");
      return ok;
    },
  };
  return d;
}

// Put into a page before it loads: measures what the game's sound writes into the browser
// (the loudest sample since the last reading), as a speaker would hear it.
export function installSoundMeter() {
  const make = BaseAudioContext.prototype.createScriptProcessor;
  const native = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, "onaudioprocess");
  window.__soundPeak = 0;
  BaseAudioContext.prototype.createScriptProcessor = function (...args) {
    const node = make.apply(this, args);
    Object.defineProperty(node, "onaudioprocess", {
      configurable: true,
      get: () => native.get.call(node),
      set(handler) {
        native.set.call(node, function (e) {
          handler.call(this, e);
          const samples = e.outputBuffer.getChannelData(0);
          for (let i = 0; i < samples.length; i++) window.__soundPeak = Math.max(window.__soundPeak, Math.abs(samples[i]));
        });
      },
    });
    return node;
  };
}
