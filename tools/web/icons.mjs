// Draws the page's home-screen icons (web/icon-192.png, web/icon-512.png) from the game's
// burger card with Debian's chromium, as the page's own browser draws the SVG. The PNGs
// are committed, so a build needs neither this tool nor chromium.
//   NODE_PATH=tests/web/node_modules node tools/web/icons.mjs
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const require = createRequire(join(root, "tests", "web", "package.json"));
const puppeteer = require("puppeteer-core");
const svg = readFileSync(join(root, "content", "sprites", "frame", "recipe_burger.svg"), "utf8");

const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
});
const page = await browser.newPage();
for (const size of [192, 512]) {
  await page.setViewport({ width: size, height: size });
  const inner = svg.replace(/<svg /, `<svg style="display:block;width:${size}px;height:${size}px" `);
  await page.setContent(`<html><body style="margin:0;background:transparent">${inner}</body></html>`);
  const png = await page.screenshot({ omitBackground: true });
  writeFileSync(join(root, "web", `icon-${size}.png`), png);
}
await browser.close();
