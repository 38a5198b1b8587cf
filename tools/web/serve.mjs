// Serves a folder on 127.0.0.1 for trying the web build and for the browser test.
//   node tools/web/serve.mjs DIR [PORT]      (PORT 0 or none: 8080, or any free one if taken)
// Prints "serving http://127.0.0.1:PORT/" once it listens. Only files inside DIR are served.
import { resolve } from "node:path";
import { serveFolder } from "./file_server.mjs";

const root = resolve(process.argv[2] || ".");
const server = await serveFolder(() => root, Number(process.argv[3] || 8080));
console.log(`serving ${server.url}`);
