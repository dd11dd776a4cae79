// Serves the browser build on 127.0.0.1 only: the page's files with the types
// and headers they need (application/wasm for streaming compilation, no-cache
// so a reload sees a new build, gzip for whoever accepts it). Nothing outside
// the page's own files is served: not the build's work folder, no dot files.
// Usage: node tools/web/serve.mjs ROOT [PORT]   (PORT 0 picks a free one)
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { gzipSync } from "node:zlib";

const root = normalize(process.argv[2] || "build-web");
const port = Number(process.argv[3] ?? 8080);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error("serve: PORT must be a number from 0 to 65535");
  process.exit(2);
}
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml",
  ".txt": "text/plain; charset=utf-8",
};
const gzipped = new Map();  // path -> [mtime, bytes]

function allowed(relative) {
  const parts = relative.split("/");
  return !parts.some((p) => p === "" || p.startsWith(".")) && parts[0] !== "work";
}

const server = createServer(async (req, res) => {
  if (req.method !== "GET" && req.method !== "HEAD") {
    res.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  let relative = path.replace(/^\/+/, "");
  if (relative === "" || relative.endsWith("/")) relative += "index.html";
  const file = normalize(join(root, relative));
  if (!file.startsWith(root + sep) || !allowed(relative)) {
    res.writeHead(404).end();
    return;
  }
  try {
    const info = await stat(file);
    if (!info.isFile()) throw new Error("not a file");
    let body = await readFile(file);
    const headers = {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
    };
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "") && body.length > 1024) {
      const cached = gzipped.get(file);
      if (!cached || cached[0] !== info.mtimeMs) gzipped.set(file, [info.mtimeMs, gzipSync(body, { level: 6 })]);
      body = gzipped.get(file)[1];
      headers["Content-Encoding"] = "gzip";
      headers["Vary"] = "Accept-Encoding";
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  } catch {
    res.writeHead(404).end();
  }
});
server.listen(port, "127.0.0.1", () => {
  console.log(`serve: http://127.0.0.1:${server.address().port}/ (${root})`);
});
