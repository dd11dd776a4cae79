// The page's side of the browser build, run before the module starts: the
// command line from the address (?seed=N, ?script=URL), the save folder in
// the browser's IndexedDB, one tab per save, and the browser's part of input
// (sound after the first touch, the back gesture, a hidden tab).
var Module = typeof Module !== "undefined" ? Module : {};
(function () {
  "use strict";
  const params = new URLSearchParams(location.search);
  const notice = document.getElementById("notice");
  const say = (text) => {
    notice.textContent = text;
    notice.style.display = text ? "flex" : "none";
  };
  const args = ["--save-dir", "/save"];
  if (params.has("seed")) args.push("--seed", params.get("seed"));
  Module.arguments = args;
  Module.canvas = document.getElementById("canvas");
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  Module.onMergekeepExit = (code) => {
    Module.mergekeepExitCode = code;
    say(code === 0 ? "" : "The game stopped (exit code " + code + ").");
  };
  Module.onAbort = (what) => say("The game stopped: " + what);
  // The packed resources' loader comes first and has its own entries here.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // ?clock=driven: every displayed frame is one logic step (tests compare states).
    if (params.get("clock") === "driven") ENV.MERGEKEEP_DRIVEN_CLOCK = "1";
    // The progress: /save is IndexedDB's, read back before the game starts.
    FS.mkdir("/save");
    FS.mount(IDBFS, {}, "/save");
    addRunDependency("mergekeep-save");
    FS.syncfs(true, (error) => {
      if (error) console.error("Mergekeep: the saved progress could not be read: " + error);
      removeRunDependency("mergekeep-save");
    });
    // One tab plays a save: the browser's lock, held until the tab closes.
    Module.mergekeepLockHeld = false;
    if (navigator.locks && navigator.locks.request) {
      addRunDependency("mergekeep-lock");
      navigator.locks.request("mergekeep-save", { ifAvailable: true }, (lock) => {
        if (!lock) {
          say("Mergekeep is already open in another tab or window. Close it there, then reload this page.");
          return undefined;
        }
        Module.mergekeepLockHeld = true;
        removeRunDependency("mergekeep-lock");
        return new Promise(() => {});
      });
    } else {
      // Without Web Locks (an address that is not https or localhost) there is no way to tell.
      Module.mergekeepLockHeld = true;
    }
    const script = params.get("script");
    if (script) {
      addRunDependency("mergekeep-script");
      fetch(script).then((r) => {
        if (!r.ok) throw new Error(r.status + " " + r.statusText);
        return r.text();
      }).then((text) => {
        FS.writeFile("/script.txt", text);
        args.push("--script", "/script.txt");
        removeRunDependency("mergekeep-script");
      }).catch((e) => say("The script " + script + " could not be read: " + e.message));
    }
  });
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    requestAnimationFrame(() => {
      if (Module.mergekeepExitCode === undefined || Module.mergekeepExitCode === 0) say("");
    });
  });

  // The state the script's `state` prints, as a JSON object (tests).
  window.mergekeepState = () => JSON.parse(Module.UTF8ToString(Module._mk_state_json()));

  // Browsers start sound only after the player touched the page.
  const resumeSound = () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  };
  for (const type of ["pointerdown", "touchend", "keydown"]) {
    window.addEventListener(type, resumeSound, { capture: true, passive: true });
  }

  // The browser's back gesture is the game's back key: a history entry of our
  // own is kept on top, and going back from it presses Escape.
  const pressEscape = () => {
    for (const type of ["keydown", "keyup"]) {
      window.dispatchEvent(new KeyboardEvent(type, { key: "Escape", code: "Escape", keyCode: 27, which: 27, bubbles: true }));
    }
  };
  history.replaceState({ mergekeep: "base" }, "");
  history.pushState({ mergekeep: "game" }, "");
  window.addEventListener("popstate", () => {
    history.pushState({ mergekeep: "game" }, "");
    pressEscape();
  });

  // A hidden tab pauses the game at once (its frames stop until it shows again).
  document.addEventListener("visibilitychange", () => {
    if (Module._mk_page_hidden) Module._mk_page_hidden(document.hidden ? 1 : 0);
  });

  // Offline: the service worker keeps the page's files once they were loaded.
  if ("serviceWorker" in navigator && !params.has("nosw")) {
    window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch((e) =>
      console.warn("Mergekeep: no offline copy: " + e.message)));
  }
})();
