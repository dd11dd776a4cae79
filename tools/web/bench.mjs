// The browser build's speed and weight, measured in Debian's chromium
// (headless, software rendering) on a desktop-sized window: the page's
// download (as served, gzip, and raw), the first frame after opening the page
// on localhost, and the longest frame of the game's thread over a scripted
// session (by default a new player's first battle, tests/scenarios/battle_win.txt).
// Prints one JSON line.
// Usage: node bench.mjs REPO PAGE_DIR SCRIPT
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { gzipSync } from "node:zlib";
import { join, resolve } from "node:path";
import puppeteer from "puppeteer-core";

const [repo, pageDir, script] = process.argv.slice(2).map((p) => resolve(p));
const server = spawn(process.execPath, [join(repo, "tools/web/serve.mjs"), pageDir, "0"], { stdio: ["ignore", "pipe", "inherit"] });
const url = await new Promise((ok) => server.stdout.on("data", (d) => {
  const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(d.toString());
  if (m) ok(m[0]);
}));
const chromium = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const profile = mkdtempSync(join(tmpdir(), "mergekeep-bench-"));
const args = ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--no-first-run",
  "--autoplay-policy=no-user-gesture-required",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium, args, userDataDir: profile, headless: true,
  protocolTimeout: 900000 });
const out = {};
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  let wire = 0;
  cdp.on("Network.loadingFinished", (e) => (wire += e.encodedDataLength));
  await page.goto(url + "?seed=1&nosw", { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && Module.mergekeepFirstFrameMs, { timeout: 60000 });
  out.firstFrameMs = Math.round(await page.evaluate(() => Module.mergekeepFirstFrameMs));
  out.downloadBytes = wire;
  // What a first visit downloads: the page, its module, the resources and the rasterising worker.
  const files = ["index.html", "index.js", "index.wasm", "index.data", "raster.js", "raster.wasm"];
  out.rawBytes = files.reduce((n, f) => n + readFileSync(join(pageDir, f)).length, 0);
  out.gzipBytes = files.reduce((n, f) => n + gzipSync(readFileSync(join(pageDir, f))).length, 0);
  out.gzipBytesByFile = Object.fromEntries(files.map((f) => [f, gzipSync(readFileSync(join(pageDir, f))).length]));
  writeFileSync(join(pageDir, "bench-script.txt"), readFileSync(script));
  const session = await browser.newPage();
  await session.setViewport({ width: 1280, height: 900 });
  await session.goto(url + "?seed=1&nosw&script=bench-script.txt", { waitUntil: "load" });
  await session.waitForFunction(() => Module.mergekeepExitCode !== undefined, { timeout: 800000, polling: 500 });
  Object.assign(out, await session.evaluate(() => ({ exitCode: Module.mergekeepExitCode, frames: Module.mergekeepFrames })));
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
  rmSync(join(pageDir, "bench-script.txt"), { force: true });
}
console.log(JSON.stringify(out));
