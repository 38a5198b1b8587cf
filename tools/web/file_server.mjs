// An HTTP server for a folder of the web build, on 127.0.0.1: only files inside the
// folder are served, every answer says "no-cache". The folder is asked for on every
// request, so a test can swap one build for another at the same address.
//   const server = await serveFolder(() => dir, port);   server.url, server.close()
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

export const DOWN = Symbol("down");
export const UNREACHABLE = Symbol("unreachable");

function answer(folder, req, res) {
  if (folder === DOWN) {
    res.writeHead(503, { "Content-Type": "text/plain" }).end("down");
    return;
  }
  if (folder === UNREACHABLE) {
    req.socket.destroy();
    return;
  }
  const root = resolve(folder);
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
  if (file !== root && !file.startsWith(root + sep)) {
    res.writeHead(403).end();
    return;
  }
  let st;
  try {
    st = statSync(file);
    if (!st.isFile()) throw new Error("not a file");
  } catch {
    res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
    return;
  }
  // "no-cache" lets the browser keep a copy but ask first; an unchanged file costs a 304.
  const modified = new Date(Math.floor(st.mtimeMs / 1000) * 1000).toUTCString();
  if (req.headers["if-modified-since"] === modified) {
    res.writeHead(304, { "Cache-Control": "no-cache", "Last-Modified": modified }).end();
    return;
  }
  res.writeHead(200, {
    "Content-Type": types[extname(file)] || "application/octet-stream",
    "Content-Length": st.size,
    "Cache-Control": "no-cache",
    "Last-Modified": modified,
  });
  if (req.method === "HEAD") res.end();
  else createReadStream(file).pipe(res);
}

// Listens on `port`, or on any free port when it is 0 or taken. `sent` (if given) hears
// the address of each file sent whole.
export function serveFolder(folder, port = 0, sent = null) {
  const server = createServer((req, res) => {
    answer(folder(), req, res);
    if (sent && res.statusCode === 200) sent(req.url);
  });
  return new Promise((done, fail) => {
    const listen = (p) => {
      server.once("error", (e) => {
        if (e.code === "EADDRINUSE" && p !== 0) listen(0);
        else fail(e);
      });
      server.listen(p, "127.0.0.1", () =>
        done({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() })
      );
    };
    listen(port);
  });
}
