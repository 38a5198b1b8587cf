// Finishes a web build in place: stamps the build's id (a hash of its files) into the
// page and the offline worker, lists the files the worker caches, and prints the size
// of the whole download, raw and gzip-compressed.
//   node tools/web/finish.mjs DIST
import { createHash } from "node:crypto";
import { readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";
import { gzipSync } from "node:zlib";

const dist = process.argv[2];
if (!dist) {
  console.error("usage: node tools/web/finish.mjs DIST");
  process.exit(2);
}

function walk(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? walk(join(dir, e.name)) : [join(dir, e.name)]
  );
}

const files = walk(dist)
  .map((f) => relative(dist, f).split("\\").join("/"))
  .sort();
const hash = createHash("sha256");
for (const f of files) {
  hash.update(f);
  hash.update(readFileSync(join(dist, f)));
}
const build = hash.digest("hex").slice(0, 16);

// What the page fetches with ?v=BUILD must be cached under that same address.
const versioned = new Set(["tinychef.js", "tinychef.wasm", "tinychef.data", "page.js", "page.css"]);
const cached = ["./"].concat(
  files.filter((f) => f !== "sw.js" && f !== "index.html").map((f) => (versioned.has(f) ? `${f}?v=${build}` : f))
);
const stamp = (name, extra = {}) => {
  const p = join(dist, name);
  let text = readFileSync(p, "utf8").replaceAll("@BUILD_ID@", build);
  for (const [k, v] of Object.entries(extra)) text = text.replaceAll(k, v);
  writeFileSync(p, text);
};
stamp("index.html");
stamp("sw.js", { "@FILES@": JSON.stringify(cached) });

let raw = 0;
let gz = 0;
for (const f of walk(dist)) {
  const data = readFileSync(f);
  raw += statSync(f).size;
  gz += gzipSync(data, { level: 9 }).length;
}
const mb = (n) => (n / 1048576).toFixed(2);
console.log(`web build ${build}: ${dist}`);
console.log(`download: ${mb(raw)} MB raw, ${mb(gz)} MB gzip (${files.length} files)`);
