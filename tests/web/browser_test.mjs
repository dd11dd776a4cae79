// The browser build in Debian's chromium, headless, as a phone: a 390×844
// viewport at three device pixels per CSS pixel, with a touch screen.
//  1. the tutorial, first battle included, played by touches at the controls' places;
//     a reload keeps the progress (IndexedDB), and a second tab says the game is open elsewhere;
//  2. a scripted session (?script=) ends in the same state as the native game's for the same script and seed;
//  3. a running chest is announced by the browser while the page is hidden, at
//     the chest's moment, after the player said yes in the game (the browser's
//     permission granted through DevTools); back in view, the page cancels it;
//  4. once loaded, the page starts offline from its service worker.
// Screenshots of what a player sees land in OUT_DIR.
// Usage: node browser_test.mjs REPO PAGE_DIR NATIVE_BINARY SCENARIOS_DIR OUT_DIR
import { spawn, execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import puppeteer from "puppeteer-core";
import { ScriptByTouch } from "./ScriptByTouch.mjs";

const [repo, pageDir, nativeBinary, scenarios, outDir] = process.argv.slice(2).map((p) => resolve(p));
mkdirSync(outDir, { recursive: true });
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// The scripted session runs one logic step per displayed frame: a small phone
// at one device pixel per CSS pixel keeps software rendering's frames quick.
const smallPhone = { width: 360, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (Debian's package chromium; or set CHROMIUM)");
}

// The page's own server, on a free port of 127.0.0.1; scripts are served from a folder beside the page.
async function startServer() {
  const server = spawn(process.execPath, [join(repo, "tools/web/serve.mjs"), pageDir, "0"],
    { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((ok, fail) => {
    server.stdout.on("data", (d) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(d.toString());
      if (m) ok(m[0]);
    });
    server.on("exit", (code) => fail(new Error("the server ended with " + code)));
  });
  return { server, url };
}

const results = [];
async function check(name, body) {
  // MERGEKEEP_WEB_ONLY=TEXT runs only the checks whose name holds TEXT.
  if (process.env.MERGEKEEP_WEB_ONLY && !name.includes(process.env.MERGEKEEP_WEB_ONLY)) return;
  const started = Date.now();
  try {
    await body();
    results.push([name, true]);
    console.log(`web: ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push([name, false]);
    console.log(`web: FAIL ${name}: ${e.stack || e}`);
    if (e.pageLog) console.log("web: the page's last lines:\n" + e.pageLog.slice(-25).join("\n"));
  }
}

async function openGame(context, url, log, viewport = phone, beforeStart = null) {
  const page = await context.newPage();
  if (beforeStart) await page.evaluateOnNewDocument(beforeStart);
  await page.emulate({ viewport, userAgent:
    "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36" });
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("pageerror: " + e.message));
  await page.goto(url, { waitUntil: "load" });
  return page;
}

async function waitForGame(page, seconds = 60) {
  await page.waitForFunction(() => {
    try {
      return window.Module && Module._mk_state_json && window.mergekeepState().isDataLoaded === true;
    } catch {
      return false;
    }
  }, { timeout: seconds * 1000, polling: 200 });
}

// A save of the page's own, put into the browser's storage before the game
// starts, as the game's file system keeps it there (IndexedDB "/save": the
// folder and the store file, made here with sqlite3). Entries: [name, type, value].
async function presetSave(page, entries) {
  const work = mkdtempSync(join(tmpdir(), "mergekeep-preset-"));
  const file = join(work, "prefs.sqlite3");
  const values = entries.map(([n, t, v]) => `('${n}','${t}',${typeof v === "number" ? v : `'${v}'`})`).join(",");
  execFileSync("sqlite3", [file, "CREATE TABLE entries(name TEXT PRIMARY KEY, type TEXT NOT NULL CHECK " +
    `(type IN ('int','float','text')), value NOT NULL); INSERT INTO entries VALUES ${values};`]);
  const bytes = [...readFileSync(file)];
  rmSync(work, { recursive: true, force: true });
  await page.evaluate((bytes) => new Promise((ok, fail) => {
    const open = indexedDB.open("/save", 21);
    open.onupgradeneeded = () => {
      const store = open.result.createObjectStore("FILE_DATA");
      store.createIndex("timestamp", "timestamp", { unique: false });
    };
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction(["FILE_DATA"], "readwrite");
      const store = tx.objectStore("FILE_DATA");
      const now = new Date();
      store.put({ timestamp: now, mode: 0o40777 }, "/save");
      store.put({ timestamp: now, mode: 0o100666, contents: new Uint8Array(bytes) }, "/save/prefs.sqlite3");
      tx.oncomplete = () => { open.result.close(); ok(); };
      tx.onerror = () => fail(tx.error);
    };
  }), bytes);
}

const chromium = findChromium();
const { server, url } = await startServer();
const profile = mkdtempSync(join(tmpdir(), "mergekeep-chromium-"));
const args = ["--headless=new", "--disable-gpu", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
  "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
// Chromium refuses to start as root with its sandbox on; a player's browser keeps it.
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium, args, userDataDir: profile, headless: true,
  protocolTimeout: 600000 });

try {
  await check("the tutorial by touch, kept across a reload; a second tab is refused", async () => {
    const context = await browser.createBrowserContext();
    const log = [];
    const page = await openGame(context, url + "?seed=7&nosw", log);
    await waitForGame(page);
    await page.screenshot({ path: join(outDir, "phone-first-start.png") });
    const touch = new ScriptByTouch(page, log);
    const start = await touch.state();
    if (start.tutorial?.active !== true) throw new Error("a new player's game does not start the tutorial");
    const script = readFileSync(join(scenarios, "tutorial_full.txt"), "utf8");
    await touch.run(script, "tutorial_full.txt");
    const done = await touch.state();
    await page.screenshot({ path: join(outDir, "phone-tutorial-done.png") });
    await page.waitForFunction(() => !Module.mkSyncing, { timeout: 10000 });
    await page.reload({ waitUntil: "load" });
    await waitForGame(page);
    const again = await touch.state();
    await page.screenshot({ path: join(outDir, "phone-after-reload.png") });
    for (const field of ["coins", "gems", "unlockedWorlds", "warriors.warrior_2_common.cards", "tutorial.active"]) {
      const before = ScriptByTouch.field(done, field), after = ScriptByTouch.field(again, field);
      if (JSON.stringify(before) !== JSON.stringify(after)) {
        throw new Error(`after a reload ${field} is ${JSON.stringify(after)}, not ${JSON.stringify(before)}`);
      }
    }
    if (again.startsCount !== start.startsCount + 1) throw new Error(`startsCount ${again.startsCount} after a reload`);
    // A second tab of the same save is told the game is open elsewhere, and does not start it.
    const second = await openGame(context, url + "?nosw", []);
    await second.waitForFunction(() => /open in another tab/.test(document.getElementById("notice").textContent),
      { timeout: 20000 });
    const started = await second.evaluate(() => typeof Module.mergekeepExitCode !== "undefined" || Module.calledRun === true);
    await second.screenshot({ path: join(outDir, "phone-second-tab.png") });
    if (started) throw new Error("the second tab started the game");
    await context.close();
  });

  await check("a scripted session ends as the native game's", async () => {
    const name = "battle_win.txt";
    const work = mkdtempSync(join(tmpdir(), "mergekeep-native-"));
    const native = execFileSync(nativeBinary, ["--headless", "--seed", "1", "--save-dir", work, "--script",
      join(scenarios, name)]).toString().trim().split("\n").filter((l) => l.startsWith("{")).pop();
    rmSync(work, { recursive: true, force: true });
    writeFileSync(join(pageDir, "test-script.txt"), readFileSync(join(scenarios, name)));
    const context = await browser.createBrowserContext();
    const log = [];
    const page = await openGame(context, url + "?seed=1&clock=driven&nosw&script=test-script.txt", log, smallPhone);
    await page.waitForFunction(() => Module.mergekeepExitCode !== undefined, { timeout: 600000, polling: 1000 });
    const code = await page.evaluate(() => Module.mergekeepExitCode);
    await page.screenshot({ path: join(outDir, "phone-scripted-end.png") });
    if (code !== 0) throw new Error(`the script ended with exit code ${code}:\n${log.slice(-20).join("\n")}`);
    const web = log.filter((l) => l.startsWith("{")).pop();
    if (!web) throw new Error("the page printed no state");
    // Where a chest's notification goes is the platform's own: the browser, or the desktop.
    const same = (text) => {
      const state = JSON.parse(text);
      if (state.notifications) delete state.notifications.backend;
      return JSON.stringify(state);
    };
    if (same(web) !== same(native)) {
      const a = JSON.parse(same(web)), b = JSON.parse(same(native));
      const diffs = [];
      const walk = (x, y, path) => {
        if (JSON.stringify(x) === JSON.stringify(y)) return;
        if (x && y && typeof x === "object" && typeof y === "object") {
          for (const k of new Set([...Object.keys(x), ...Object.keys(y)])) walk(x[k], y[k], path ? path + "." + k : k);
        } else diffs.push(`${path}: web ${JSON.stringify(x)}, native ${JSON.stringify(y)}`);
      };
      walk(a, b, "");
      throw new Error("the states differ:\n" + diffs.slice(0, 20).join("\n"));
    }
    await context.close();
  });

  await check("a ready chest is announced while the page is hidden", async () => {
    const context = await browser.createBrowserContext();
    await context.overridePermissions(new URL(url).origin, ["notifications"]);
    // A player past the tutorial whose Epic chest opens in chestSeconds: long
    // enough for the page to start and the question to be answered first.
    const chestSeconds = 45;
    const due = Math.floor(Date.now() / 1000) + chestSeconds;
    const setup = await context.newPage();
    await setup.goto(url + "manifest.webmanifest");
    await presetSave(setup, [["IsTutorialDone", "int", 1], ["StartsCount", "int", 3], ["ChestTaken_0", "int", 1],
      ["ChestType_0", "int", 2], ["ChestOpenTime_0_lowBits", "int", due], ["ChestOpenTime_0_highBits", "int", 0],
      ["ChestRunning_0", "int", 1], ["RunningChestSlot", "int", 0]]);
    await setup.close();
    const log = [];
    // Counts the game's requests for the browser's permission.
    const page = await openGame(context, url + "?seed=3", log, phone, () => {
      const ask = Notification.requestPermission.bind(Notification);
      window.mkPermissionRequests = 0;
      Notification.requestPermission = (...args) => {
        window.mkPermissionRequests++;
        return ask(...args);
      };
    });
    await waitForGame(page);
    const touch = new ScriptByTouch(page, log);
    if (await page.evaluate(() => window.mkPermissionRequests) !== 0) throw new Error("the browser was asked first");
    await touch.run("waitfor NotifyYesButton 20\n", "the question");
    await page.screenshot({ path: join(outDir, "phone-notifications-question.png") });
    await touch.run("click NotifyYesButton\n", "the question");
    await page.screenshot({ path: join(outDir, "phone-notifications-answered.png") });
    // The browser says yes at once (granted): the game asked it within the tap.
    await page.waitForFunction(() => window.mkPermissionRequests === 1, { timeout: 5000 }).catch(() => {
      throw new Error("the tap on yes did not ask the browser for its permission");
    });
    const answered = (await touch.state()).notifications;
    if (answered.backend !== "page" || answered.authorized !== true) {
      throw new Error("after the yes the game's notifications are " + JSON.stringify(answered));
    }
    // The service worker is the one that shows it (as a phone's browser wants).
    await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration())?.active,
      { timeout: 30000, polling: 500 });
    const shown = () => page.evaluate(async () => (await (await navigator.serviceWorker.getRegistration())
      .getNotifications({ tag: "mergekeep-chest" })).map((n) => ({ title: n.title, body: n.body })));
    // In view, nothing waits: the player sees the chest.
    if ((await page.evaluate(() => Module.mkNotifications?.timers.size ?? 0)) !== 0) {
      throw new Error("a notification waits while the page is in view");
    }
    // Another tab in front hides the game's page.
    const other = await context.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden, { timeout: 10000 });
    const hiddenAt = Date.now() / 1000;
    if (hiddenAt > due - 5) throw new Error(`the page was hidden only ${Math.round(due - hiddenAt)} s before the chest's time`);
    const waiting = await page.evaluate(() => Module.mkNotifications?.timers.size ?? 0);
    if (waiting !== 1) throw new Error(`${waiting} notifications wait while the page is hidden, not 1`);
    const scheduled = (await touch.state()).notifications.scheduled;
    if (JSON.stringify(scheduled) !== JSON.stringify([{ title: "Your Epic chest is ready!", dueUnix: due }])) {
      throw new Error("while hidden the game scheduled " + JSON.stringify(scheduled));
    }
    if ((await shown()).length !== 0) throw new Error("a notification was shown before the chest's time");
    let list = [];
    while (Date.now() / 1000 < due + 30 && list.length === 0) {
      await new Promise((r) => setTimeout(r, 500));
      list = await shown();
    }
    const seenAt = Date.now() / 1000;
    if (list.length !== 1) throw new Error(`the browser shows ${list.length} notifications 30 s after the chest's time`);
    if (seenAt < due - 1) throw new Error(`the notification came ${Math.round(due - seenAt)} s before the chest's time`);
    const expected = { title: "Your Epic chest is ready!",
      body: "An Epic chest has finished unlocking. Open it to claim its treasures!" };
    if (JSON.stringify(list[0]) !== JSON.stringify(expected)) {
      throw new Error("the notification reads " + JSON.stringify(list[0]));
    }
    // Back in view, the game has the chest again: its notification goes.
    await page.bringToFront();
    await page.waitForFunction(() => !document.hidden, { timeout: 10000 });
    await page.waitForFunction(async () => (await (await navigator.serviceWorker.getRegistration())
      .getNotifications({ tag: "mergekeep-chest" })).length === 0, { timeout: 10000, polling: 200 });
    await other.close();
    // The settings say it too, beside the switch the yes turned on.
    await touch.run("waitfor SettingsButton 10\nclick SettingsButton\nwaitfor CloseSettingsButton 5\n", "the settings");
    await page.screenshot({ path: join(outDir, "phone-settings-notifications.png") });
    await context.close();
  });

  await check("once loaded, the page starts offline", async () => {
    const context = await browser.createBrowserContext();
    const page = await openGame(context, url, []);
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker?.getRegistration();
      return !!(r && r.active && navigator.serviceWorker.controller);
    }, { timeout: 60000, polling: 500 }).catch(async () => {
      await page.reload({ waitUntil: "load" });  // the first load installs the worker; the next is controlled
    });
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 60000, polling: 500 });
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: "load" });
    await waitForGame(page);
    await page.screenshot({ path: join(outDir, "phone-offline.png") });
    await context.close();
  });
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
  rmSync(join(pageDir, "test-script.txt"), { force: true });
}

const failed = results.filter(([, ok]) => !ok).length;
console.log(`web: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
