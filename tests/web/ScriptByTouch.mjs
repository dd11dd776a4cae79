// Plays an automation script in the page the way a player's finger would:
// every click/tryclick is a touch on the touch screen at the control's place
// on the canvas (asked of the game, as the script's own click does), waitfor
// polls until the control would take a tap, wait lets the game's time run,
// and expect checks the page's state. Nothing reaches the game but touches.
export class ScriptByTouch {
  constructor(page, log) {
    this.page = page;
    this.log = log;
  }

  async tapPoint(name) {
    return this.page.evaluate((n) => JSON.parse(Module.ccall("mk_tap_point", "string", ["string"], [n])), name);
  }

  // The logical point as CSS pixels of the page (the canvas shows the whole 1080×1920 canvas).
  async toPage(x, y) {
    const rect = await this.page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return { x: rect.left + (x / 1080) * rect.width, y: rect.top + (y / 1920) * rect.height };
  }

  async touch(name) {
    const target = await this.tapPoint(name);
    if (!target.ok) return target;
    const p = await this.toPage(target.x, target.y);
    await this.page.touchscreen.tap(p.x, p.y);
    // The finger is up again once a frame has seen both its ends.
    await this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    return target;
  }

  async state() {
    return this.page.evaluate(() => window.mergekeepState());
  }

  static field(state, path) {
    let value = state;
    for (const key of path.split(".")) {
      if (value === null || value === undefined) return undefined;
      value = value[/^\d+$/.test(key) && Array.isArray(value) ? Number(key) : key];
    }
    return value;
  }

  static compare(actual, op, expected) {
    const same = JSON.stringify(actual) === JSON.stringify(expected);
    switch (op) {
      case "==": return same;
      case "!=": return !same;
      case "<": return actual < expected;
      case "<=": return actual <= expected;
      case ">": return actual > expected;
      case ">=": return actual >= expected;
      default: throw new Error("unknown comparison " + op);
    }
  }

  async run(text, name) {
    const lines = text.split("\n");
    for (let i = 0; i < lines.length; ++i) {
      const line = lines[i].replace(/#.*/, "").trim();
      if (!line) continue;
      const [command, ...rest] = line.split(/\s+/);
      const where = `${name}:${i + 1}: ${line}`;
      if (command === "click") {
        const r = await this.touch(rest[0]);
        if (!r.ok) throw new Error(`${where}: ${rest[0]} ${r.problem}`);
      } else if (command === "tryclick") {
        await this.touch(rest[0]);
      } else if (command === "waitfor") {
        const seconds = rest[1] ? Number(rest[1]) : 30;
        const until = Date.now() + seconds * 1000 + 15000;  // game seconds, with room for a slow machine
        for (;;) {
          const r = await this.tapPoint(rest[0]);
          if (r.ok) break;
          if (Date.now() > until) throw new Error(`${where}: still ${r.problem}`);
          await new Promise((res) => setTimeout(res, 100));
        }
      } else if (command === "wait") {
        await new Promise((res) => setTimeout(res, Number(rest[0]) * 1000));
      } else if (command === "frames") {
        const n = Number(rest[0]);
        await this.page.evaluate((count) => new Promise((r) => {
          let left = count + 1;
          const tick = () => (--left <= 0 ? r() : requestAnimationFrame(tick));
          requestAnimationFrame(tick);
        }), n);
      } else if (command === "expect") {
        const [path, op, ...value] = rest;
        const expected = JSON.parse(value.join(" "));
        const actual = ScriptByTouch.field(await this.state(), path);
        if (!ScriptByTouch.compare(actual, op, expected)) {
          throw new Error(`${where}: ${path} is ${JSON.stringify(actual)}`);
        }
      } else if (command === "quit") {
        return;  // the page stays open: the test goes on from here
      } else if (["state", "text", "screenshot"].includes(command)) {
        // Read-only commands: nothing for a finger to do.
      } else {
        throw new Error(`${where}: a finger cannot do "${command}"`);
      }
    }
  }
}
