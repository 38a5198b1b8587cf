// Storage the browser refuses (storage blocked, a database that fails or never answers, a
// full disk): the game starts and plays with default preferences, says so in one
// warning, and what a visit with working storage kept is there again on the next.
import { openDriver, shapes } from "./driver.mjs";

// Put into the page before it loads, one at a time.
const refusals = [
  [
    "storage blocked",
    () => {
      const refuse = () => {
        throw new DOMException("The user denied permission to access the database.", "SecurityError");
      };
      IDBFactory.prototype.open = refuse;
      Object.defineProperty(window, "localStorage", { get: refuse });
    },
  ],
  [
    "a database that fails to open",
    () => {
      IDBFactory.prototype.open = function () {
        const request = { error: new DOMException("A mutation operation was attempted.", "InvalidStateError") };
        setTimeout(() => request.onerror && request.onerror({ target: request, preventDefault() {} }), 10);
        return request;
      };
    },
  ],
  ["a database that never answers", () => (IDBFactory.prototype.open = () => ({}))],
];

const storageWarnings = (d) => d.warnings.filter((w) => w.startsWith("preferences:"));

export async function storageChecks(browser, url, out, check) {
  console.log("storage the browser refuses");
  const shape = shapes[2];
  const context = await browser.createBrowserContext();
  const visit = async (refuse) => {
    const d = await openDriver(context, shape, out);
    if (refuse) await d.page.evaluateOnNewDocument(refuse);
    await d.page.goto(url, { waitUntil: "load" });
    const ready = await d.ready();
    return { d, ready: ready && (await d.scene()) === "MainMenu" };
  };
  const switchOff = async (d, what) => {
    await d.tap("parents");
    await d.waitLine("grown-up check for parents' corner");
    await d.grownUpHold((ms) => d.waitLine("parents' corner opened after the grown-up check", ms));
    await d.settled(`${what}_switch`);
    await d.tap(`${what}_switch`);
    return d.waitLine(`parents' corner: ${what} off`);
  };
  try {
    // A visit with working storage keeps the music off.
    let { d } = await visit(null);
    await switchOff(d, "music");
    await d.page.reload({ waitUntil: "load" });
    await d.ready();
    check((await d.pref("music")) === 0, "with storage the music choice is kept");
    await d.page.close();

    for (const [what, refuse] of refusals) {
      const v = await visit(refuse);
      const warned = storageWarnings(v.d);
      check(v.ready && (await v.d.pref("music")) === null, `${what}: the game starts with default preferences`);
      check(warned.length === 1, `${what}: one warning (${warned.join(" | ") || "none"})`);
      if (what === "storage blocked") check(await switchOff(v.d, "effects"), `${what}: the parents' corner still works`);
      check(v.d.errors.length === 0, `${what}: no errors${v.d.errors.length ? ": " + v.d.errors.join(" | ") : ""}`);
      await v.d.page.close();
    }

    // A full disk: what was kept reads back; a change cannot be kept, said once.
    const full = await visit(() => {
      IDBObjectStore.prototype.put = () => {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      };
    });
    check(full.ready && (await full.d.pref("music")) === 0, "a full disk: the kept preferences read back");
    check(await switchOff(full.d, "effects"), "a full disk: the parents' corner still works");
    await full.d.until(() => false, 500);
    const warned = storageWarnings(full.d);
    check(warned.length === 1, `a full disk: one warning (${warned.join(" | ") || "none"})`);
    await full.d.page.close();

    // Storage works again: nothing was lost, and nothing the refused visits chose was kept.
    ({ d } = await visit(null));
    const music = await d.pref("music");
    const effects = await d.pref("effects");
    check(music === 0 && effects === null, `storage again: the kept choices are there (music ${music}, effects ${effects})`);
    check(storageWarnings(d).length === 0 && d.errors.length === 0, "storage again: no warnings or errors");
  } finally {
    await context.close();
  }
}
