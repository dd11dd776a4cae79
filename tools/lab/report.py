#!/usr/bin/python3
"""Draws the balance report of mergekeep-lab.

Usage: python3 tools/lab/report.py EVENTS.jsonl OUTDIR

Reads the JSON lines that mergekeep-lab writes (sweep battles and campaign
events) and writes PNG charts and report.md into OUTDIR. Unknown kinds, events
and keys are ignored. Exit codes: 0 done, 1 wrong usage or matplotlib missing,
2 a missing or unreadable events file or a malformed line (named by number).
"""

import json
import math
import os
import re
import statistics
import sys

USAGE = "usage: python3 tools/lab/report.py EVENTS.jsonl OUTDIR"
PROG = "report.py"

WIN_COLOURS = "RdYlGn"


class Malformed(Exception):
    """A line that is JSON of a known kind but lacks a key or has a wrong type."""


# ---------------------------------------------------------------- reading

def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def is_num(v):
    return (isinstance(v, (int, float)) and not isinstance(v, bool)
            and math.isfinite(v))


def need(obj, key, check, what):
    if key not in obj:
        raise Malformed(f'missing "{key}"')
    v = obj[key]
    if not check(v):
        raise Malformed(f'"{key}" should be {what}, got {json.dumps(v)}')
    return v


def opt(obj, key, check, what, default=None):
    if key not in obj or obj[key] is None:
        return default
    return need(obj, key, check, what)


def is_bool(v):
    return isinstance(v, bool)


def is_str(v):
    return isinstance(v, str)


def is_levels(v):
    return isinstance(v, str) or is_num(v)


def levels_text(v):
    if isinstance(v, str):
        return v
    return str(int(v)) if float(v).is_integer() else str(v)


def read_sweep(o):
    return {
        "world": need(o, "world", is_int, "an integer"),
        "difficulty": need(o, "difficulty", is_int, "an integer"),
        "tower": need(o, "tower", is_int, "an integer"),
        "levels": levels_text(need(o, "levels", is_levels, "a text like \"3\" or \"4/3/2\"")),
        "deck": need(o, "deck", is_str, "a text"),
        "policy": need(o, "policy", is_str, "a text"),
        "won": need(o, "won", is_bool, "true or false"),
        "ended": need(o, "ended", is_bool, "true or false"),
        "seconds": need(o, "seconds", is_num, "a number"),
    }


CHECKIN_COUNTERS = ("coinsEarned", "coinsSpent", "gemsEarned", "gemsSpent",
                    "cardsEarned", "cardsSpent", "chestsWon", "chestsKept",
                    "chestsDiscarded", "levelUps", "waitingForCoins")


def read_campaign(o):
    e = {
        "campaign": need(o, "campaign", is_int, "an integer"),
        "profile": need(o, "profile", is_str, "a text"),
        "hour": need(o, "hour", is_num, "a number"),
        "event": need(o, "event", is_str, "a text"),
    }
    ev = e["event"]
    if ev == "battle":
        e["world"] = need(o, "world", is_int, "an integer")
        e["difficulty"] = need(o, "difficulty", is_int, "an integer")
        e["won"] = need(o, "won", is_bool, "true or false")
        e["attempt"] = need(o, "attempt", is_int, "an integer")
        e["firstWin"] = need(o, "firstWin", is_bool, "true or false")
        e["seconds"] = opt(o, "seconds", is_num, "a number")
        e["ended"] = opt(o, "ended", is_bool, "true or false")
    elif ev == "checkIn":
        for k in ("coins", "gems", "cards"):
            e[k] = need(o, k, is_num, "a number")
        for k in CHECKIN_COUNTERS:
            e[k] = opt(o, k, is_num, "a number")
    elif ev == "end":
        e["finished"] = need(o, "finished", is_bool, "true or false")
        e["hours"] = need(o, "hours", is_num, "a number")
        e["battles"] = need(o, "battles", is_int, "an integer")
        e["checkIns"] = opt(o, "checkIns", is_int, "an integer")
    elif ev == "tutorialDone":
        e["battles"] = opt(o, "battles", is_int, "an integer")
    elif ev == "error":
        err = o.get("error")
        e["error"] = err if isinstance(err, str) else json.dumps(err)
    else:
        return None  # an event this report does not know
    return e


def read_events(path):
    """Returns (sweep battles, campaign events) or exits 2 with a message."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        fail(f"{path}: no such file")
    except (OSError, UnicodeDecodeError) as err:
        fail(f"{path}: cannot read: {err}")
    sweeps, campaigns = [], []
    for number, line in enumerate(lines, start=1):
        if not line.strip():
            continue
        where = f"{path}: line {number}"
        try:
            o = json.loads(line)
        except json.JSONDecodeError as err:
            fail(f"{where}: malformed JSON: {err.msg} (column {err.colno})")
        if not isinstance(o, dict):
            fail(f"{where}: malformed line: not a JSON object")
        kind = o.get("kind")
        try:
            if kind == "battle":
                sweeps.append(read_sweep(o))
            elif kind == "campaign":
                e = read_campaign(o)
                if e is not None:
                    e["line"] = number
                    campaigns.append(e)
        except Malformed as err:
            fail(f"{where}: malformed {kind} line: {err}")
    return sweeps, campaigns


def fail(message):
    print(f"{PROG}: {message}", file=sys.stderr)
    sys.exit(2)


# ---------------------------------------------------------------- formatting

def pct(x):
    """A share as a whole percentage, halves rounded up: 0.625 -> "63%"."""
    if x is None:
        return "—"
    return f"{math.floor(x * 100 + 0.5 + 1e-9)}%"


def num(x, digits=1):
    if x is None:
        return "—"
    if float(x).is_integer():
        return str(int(x)) if digits == 0 else f"{x:.{digits}f}"
    return f"{x:.{digits}f}"


def count(x):
    """Counts and medians of counts: whole numbers plain, halves with one digit."""
    if x is None:
        return "—"
    return str(int(x)) if float(x).is_integer() else f"{x:.1f}"


def cell_name(world, difficulty):
    return f"W{world} D{difficulty}"


def md_escape(text):
    return str(text).replace("|", "\\|")


def md_table(header, rows):
    out = ["| " + " | ".join(header) + " |",
           "|" + "|".join("---" for _ in header) + "|"]
    for r in rows:
        out.append("| " + " | ".join(md_escape(c) for c in r) + " |")
    return "\n".join(out)


def natural_key(text):
    return [(0, int(t), "") if t.isdigit() else (1, 0, t)
            for t in re.split(r"(\d+)", text) if t]


class Names:
    """File names from titles, unique within one report."""

    def __init__(self):
        self.used = set()

    def __call__(self, *parts):
        stem = "_".join(re.sub(r"[^A-Za-z0-9]+", "-", str(p)).strip("-") or "x"
                        for p in parts)
        name, n = stem, 2
        while name in self.used:
            name, n = f"{stem}_{n}", n + 1
        self.used.add(name)
        return name + ".png"


# ---------------------------------------------------------------- charts

def load_pyplot():
    try:
        import matplotlib
    except ImportError:
        # Debian's python3-matplotlib lives with /usr/bin/python3; a python3
        # earlier on PATH (a pyenv, a venv) does not see it: run under that one.
        system = "/usr/bin/python3"
        if (os.path.exists(system) and not os.environ.get("MERGEKEEP_REPORT_REEXEC")
                and os.path.realpath(sys.executable) != os.path.realpath(system)):
            os.environ["MERGEKEEP_REPORT_REEXEC"] = "1"
            sys.stdout.flush()
            os.execv(system, [system, os.path.abspath(__file__)] + sys.argv[1:])
        print(f"{PROG}: needs matplotlib (apt-get install python3-matplotlib)",
              file=sys.stderr)
        sys.exit(1)
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    plt.rcParams.update({"font.size": 10, "axes.titlesize": 11,
                         "figure.dpi": 100, "savefig.dpi": 110})
    return plt


def save(plt, fig, outdir, name):
    fig.savefig(os.path.join(outdir, name), bbox_inches="tight")
    plt.close(fig)


def heat_map(ax, plt, worlds, difficulties, value, label, title):
    """value(world, difficulty) -> (share or None, text under the share)."""
    import numpy as np
    grid = np.full((len(difficulties), len(worlds)), np.nan)
    for r, d in enumerate(difficulties):
        for c, w in enumerate(worlds):
            share, _ = value(w, d)
            if share is not None:
                grid[r, c] = share
    cmap = plt.get_cmap(WIN_COLOURS).copy()
    cmap.set_bad("#dddddd")
    img = ax.imshow(np.ma.masked_invalid(grid), cmap=cmap, vmin=0.0, vmax=1.0,
                    aspect="equal")
    for r, d in enumerate(difficulties):
        for c, w in enumerate(worlds):
            share, sub = value(w, d)
            if share is None:
                ax.text(c, r, "—", ha="center", va="center", color="#777777")
                continue
            dark = share < 0.2 or share > 0.85
            ax.text(c, r - 0.08, pct(share), ha="center", va="center",
                    fontsize=12, fontweight="bold",
                    color="white" if dark else "black")
            if sub:
                ax.text(c, r + 0.25, sub, ha="center", va="center", fontsize=8,
                        color="white" if dark else "black")
    ax.set_xticks(range(len(worlds)), [f"World {w}" for w in worlds])
    ax.set_yticks(range(len(difficulties)), [f"Difficulty {d}" for d in difficulties])
    ax.tick_params(length=0)
    ax.set_title(title)
    for s in ax.spines.values():
        s.set_visible(False)
    return img


def heat_figure(plt, worlds, difficulties, value, title, label):
    w = 1.6 + 1.25 * len(worlds)
    h = 1.2 + 1.0 * len(difficulties)
    fig, ax = plt.subplots(figsize=(max(w, 4.2), max(h, 2.4)))
    img = heat_map(ax, plt, worlds, difficulties, value, label, title)
    bar = fig.colorbar(img, ax=ax, fraction=0.046, pad=0.04)
    bar.set_label(label)
    bar.set_ticks([0, 0.25, 0.5, 0.75, 1.0], labels=["0%", "25%", "50%", "75%", "100%"])
    return fig


# ---------------------------------------------------------------- sweeps

def sweep_section(plt, sweeps, outdir, names):
    out = ["## Sweeps", ""]
    cells = {}
    for b in sweeps:
        key = (b["tower"], b["levels"], b["deck"], b["policy"],
               b["world"], b["difficulty"])
        cells.setdefault(key, []).append(b)

    def stats(bs):
        wins = sum(1 for b in bs if b["won"])
        secs = [b["seconds"] for b in bs]
        return {"battles": len(bs), "wins": wins, "rate": wins / len(bs),
                "mean": statistics.fmean(secs), "max": max(secs),
                "unfinished": sum(1 for b in bs if not b["ended"])}

    summary = {k: stats(v) for k, v in cells.items()}
    groups = sorted({k[:4] for k in summary},
                    key=lambda g: (g[0], natural_key(g[1]), g[2], g[3]))
    out.append("Win rate of each cell, one heat map per tower, deck levels, deck "
               "and policy. The small line under a percentage is wins/battles.")
    out.append("")
    for g in groups:
        tower, levels, deck, policy = g
        title = f"Tower {tower} · levels {levels} · deck {deck} · policy {policy}"
        mine = {k[4:]: s for k, s in summary.items() if k[:4] == g}
        worlds = sorted({w for w, _ in mine})
        diffs = sorted({d for _, d in mine})

        def value(w, d, mine=mine):
            s = mine.get((w, d))
            return (None, "") if s is None else (s["rate"], f"{s['wins']}/{s['battles']}")

        fig = heat_figure(plt, worlds, diffs, value, title, "win rate")
        name = names("sweep", f"t{tower}", f"l{levels}", deck, policy)
        save(plt, fig, outdir, name)
        out += [f"### {title}", "", f"![Win rate, {md_escape(title)}]({name})", ""]
        rows = []
        for (w, d) in sorted(mine, key=lambda c: (c[1], c[0])):
            s = mine[(w, d)]
            rows.append([cell_name(w, d), s["battles"], s["wins"], pct(s["rate"]),
                         num(s["mean"]), num(s["max"]), s["unfinished"]])
        out += [md_table(["Cell", "Battles", "Wins", "Win rate", "Mean s", "Max s",
                          "Unfinished"], rows), ""]

    # Decks and policies side by side where the same tower and levels were
    # played with more than one of them.
    by_setup = {}
    for (tower, levels, deck, policy, w, d), s in summary.items():
        by_setup.setdefault((tower, levels), {}).setdefault((deck, policy), {})[(w, d)] = s
    for (tower, levels), runs in sorted(by_setup.items(),
                                        key=lambda i: (i[0][0], natural_key(i[0][1]))):
        if len(runs) < 2:
            continue
        shared = sorted(set.union(*(set(r) for r in runs.values())),
                        key=lambda c: (c[1], c[0]))
        # Only cells that at least two decks/policies played are compared.
        shared = [c for c in shared if sum(1 for r in runs.values() if c in r) >= 2]
        if not shared:
            continue
        combos = sorted(runs)
        title = f"Tower {tower} · levels {levels}: win rate by deck and policy"
        fig = compare_bars(plt, shared, combos, runs, title)
        name = names("compare", f"t{tower}", f"l{levels}")
        save(plt, fig, outdir, name)
        out += [f"### {title}", "", f"![{md_escape(title)}]({name})", ""]
        header = ["Cell"] + [f"{deck} / {policy}" for deck, policy in combos]
        rows = []
        for c in shared:
            row = [cell_name(*c)]
            for combo in combos:
                s = runs[combo].get(c)
                row.append("—" if s is None else f"{pct(s['rate'])} ({s['wins']}/{s['battles']})")
            rows.append(row)
        out += [md_table(header, rows), ""]
    return out


def compare_bars(plt, cells, combos, runs, title):
    import numpy as np
    n = len(combos)
    width = 0.8 / n
    fig, ax = plt.subplots(figsize=(min(14.0, max(5.0, 1.2 + len(cells) * (0.45 * n + 0.5))), 3.8))
    crowded = len(cells) * n > 16  # then the percentages stand upright
    x = np.arange(len(cells))
    colours = plt.get_cmap("tab10")
    for i, combo in enumerate(combos):
        ys = [runs[combo][c]["rate"] if c in runs[combo] else np.nan for c in cells]
        bars = ax.bar(x - 0.4 + width * (i + 0.5), ys, width * 0.92,
                      label=f"deck {combo[0]} / policy {combo[1]}", color=colours(i % 10))
        for b, y in zip(bars, ys):
            if not np.isnan(y):
                ax.text(b.get_x() + b.get_width() / 2, y + 0.02, pct(y), ha="center",
                        va="bottom", fontsize=7 if crowded else 8,
                        rotation=90 if crowded else 0)
    ax.set_xticks(x, [cell_name(*c) for c in cells])
    ax.set_ylim(0, 1.22 if crowded else 1.15)
    ax.set_yticks([0, 0.25, 0.5, 0.75, 1.0], ["0%", "25%", "50%", "75%", "100%"])
    ax.set_ylabel("win rate")
    ax.set_title(title)
    ax.legend(loc="upper left", bbox_to_anchor=(1.01, 1.0), fontsize=9, frameon=False)
    ax.grid(axis="y", alpha=0.3)
    ax.set_axisbelow(True)
    return fig


# ---------------------------------------------------------------- campaigns

class Campaign:
    def __init__(self, profile, cid):
        self.profile, self.id = profile, cid
        self.battles = []      # campaign battle events in file order
        self.checkins = []
        self.end = None
        self.errors = []
        self.tutorial = None


def spread(values):
    """(median, min, max) or Nones."""
    if not values:
        return None, None, None
    return statistics.median(values), min(values), max(values)


def campaign_section(plt, events, outdir, names):
    runs = {}
    for e in events:
        key = (e["profile"], e["campaign"])
        c = runs.get(key) or runs.setdefault(key, Campaign(*key))
        ev = e["event"]
        if ev == "battle":
            c.battles.append(e)
        elif ev == "checkIn":
            c.checkins.append(e)
        elif ev == "end":
            c.end = e
        elif ev == "error":
            c.errors.append(e)
        elif ev == "tutorialDone":
            c.tutorial = e
    profiles = sorted({p for p, _ in runs}, key=natural_key)
    per = {p: [runs[k] for k in sorted(runs) if k[0] == p] for p in profiles}

    # First wins: for each campaign and cell, the hour and the battle count.
    first = {}   # (profile, cell) -> list of (hours, battles, attempt)
    first_try = {}  # (profile, cell) -> [won, played]
    cells = set()
    for p, cs in per.items():
        for c in cs:
            seen = set()
            for n, b in enumerate(c.battles, start=1):
                cell = (b["world"], b["difficulty"])
                cells.add(cell)
                if b["attempt"] == 1:
                    ft = first_try.setdefault((p, cell), [0, 0])
                    ft[1] += 1
                    ft[0] += 1 if b["won"] else 0
                if b["firstWin"] and cell not in seen:
                    seen.add(cell)
                    first.setdefault((p, cell), []).append((b["hour"], n, b["attempt"]))
    order = sorted(cells, key=lambda c: (c[1], c[0]))

    out = ["## Campaigns", ""]
    out += overview(per)

    if first:
        out += first_win_section(plt, outdir, names, profiles, per, order, first,
                                 0, "hours", "Hours to each first win",
                                 "simulated hours since the first start", num)
        out += first_win_section(plt, outdir, names, profiles, per, order, first,
                                 1, "battles", "Battles to each first win",
                                 "battles played since the first start", count)
        out += attempts_table(profiles, order, first)
    if first_try:
        out += first_try_section(plt, outdir, names, profiles, order, first_try)
    for p in profiles:
        if any(c.checkins for c in per[p]):
            out += economy_section(plt, outdir, names, p, per[p])
    errors = [(c, e) for p in profiles for c in per[p] for e in c.errors]
    if errors:
        out += ["### Errors", "",
                f"{len(errors)} campaign(s) stopped on an error:", ""]
        out += [md_table(["Profile", "Campaign", "Hour", "Line", "Error"],
                         [[c.profile, c.id, num(e["hour"]), e["line"], e["error"]]
                          for c, e in errors]), ""]
    return out


def overview(per):
    out = ["### To win everything", "",
           "Hours and battles from the `end` line of the campaigns that won every cell.", ""]
    rows = []
    for p, cs in per.items():
        done = [c for c in cs if c.end and c.end["finished"]]
        stopped = sum(1 for c in cs if c.end and not c.end["finished"])
        no_end = sum(1 for c in cs if not c.end)
        h = spread([c.end["hours"] for c in done])
        b = spread([c.end["battles"] for c in done])
        rows.append([p, len(cs), f"{len(done)} of {len(cs)}", stopped, no_end,
                     num(h[0]), num(h[1]), num(h[2]),
                     count(b[0]), count(b[1]), count(b[2])])
    out += [md_table(["Profile", "Campaigns", "Finished", "Ended unfinished", "No end line",
                      "Median hours", "Min hours", "Max hours",
                      "Median battles", "Min battles", "Max battles"], rows), ""]
    return out


def first_win_section(plt, outdir, names, profiles, per, order, first, index,
                      stem, title, ylabel, fmt):
    import numpy as np
    shown = [p for p in profiles if any((p, c) in first for c in order)]
    n = len(shown)
    fig, ax = plt.subplots(figsize=(min(12.0, max(6.0, 1.5 + 0.75 * len(order) * max(1, n * 0.6))), 4.4))
    x = np.arange(len(order))
    step = min(0.18, 0.7 / max(n, 1))
    colours = plt.get_cmap("tab10")
    for i, p in enumerate(shown):
        xs, med, lo, hi = [], [], [], []
        for j, c in enumerate(order):
            vals = [v[index] for v in first.get((p, c), [])]
            if not vals:
                continue
            m, a, b = spread(vals)
            xs.append(x[j] + (i - (n - 1) / 2) * step)
            med.append(m)
            lo.append(m - a)
            hi.append(b - m)
        ax.errorbar(xs, med, yerr=[lo, hi], fmt="o-", capsize=3, lw=1.2, ms=5,
                    color=colours(i % 10), label=p)
    ax.set_xticks(x, [cell_name(*c) for c in order], rotation=0 if len(order) <= 6 else 45,
                  ha="center" if len(order) <= 6 else "right")
    ax.set_ylabel(ylabel)
    ax.set_xlabel("cell, in the order a campaign meets them")
    ax.set_title(f"{title} (median, bars min–max)")
    ax.set_ylim(bottom=0)
    ax.grid(alpha=0.3)
    ax.legend(title="profile", loc="upper left", bbox_to_anchor=(1.01, 1.0), frameon=False)
    name = names("campaign", stem)
    save(plt, fig, outdir, name)
    out = [f"### {title}", "", f"![{title}]({name})", ""]
    header = ["Cell"] + [f"{p}: median (min–max), won by" for p in shown]
    rows = []
    for c in order:
        row = [cell_name(*c)]
        for p in shown:
            vals = [v[index] for v in first.get((p, c), [])]
            if not vals:
                row.append(f"— (0 of {len(per[p])})")
                continue
            m, a, b = spread(vals)
            row.append(f"{fmt(m)} ({fmt(a)}–{fmt(b)}), {len(vals)} of {len(per[p])}")
        rows.append(row)
    out += [md_table(header, rows), ""]
    return out


def attempts_table(profiles, order, first):
    out = ["### Attempts at a cell until its first win", "",
           "The attempt number of the winning battle (1 = won on the first try).", ""]
    shown = [p for p in profiles if any((p, c) in first for c in order)]
    rows = []
    for c in order:
        row = [cell_name(*c)]
        for p in shown:
            m, a, b = spread([v[2] for v in first.get((p, c), [])])
            row.append("—" if m is None else f"{count(m)} ({count(a)}–{count(b)})")
        rows.append(row)
    out += [md_table(["Cell"] + [f"{p}: median (min–max)" for p in shown], rows), ""]
    return out


def first_try_section(plt, outdir, names, profiles, order, first_try):
    out = ["### First-try win rate", "",
           "Share of the campaigns whose first attempt at a cell was a win "
           "(wins/campaigns that tried it).", ""]
    shown = [p for p in profiles if any((p, c) in first_try for c in order)]
    for p in shown:
        mine = {c: v for (q, c), v in first_try.items() if q == p}
        worlds = sorted({w for w, _ in mine})
        diffs = sorted({d for _, d in mine})

        def value(w, d, mine=mine):
            v = mine.get((w, d))
            return (None, "") if v is None else (v[0] / v[1], f"{v[0]}/{v[1]}")

        fig = heat_figure(plt, worlds, diffs, value, f"First-try win rate · profile {p}",
                          "first-try win rate")
        name = names("firsttry", p)
        save(plt, fig, outdir, name)
        out += [f"#### Profile {p}", "", f"![First-try win rate, profile {md_escape(p)}]({name})", ""]
    rows = []
    for c in order:
        row = [cell_name(*c)]
        for p in shown:
            v = first_try.get((p, c))
            row.append("—" if v is None else f"{pct(v[0] / v[1])} ({v[0]}/{v[1]})")
        rows.append(row)
    out += [md_table(["Cell"] + [f"{p}: first try won" for p in shown], rows), ""]
    return out


def median_line(series, least):
    """series: per campaign a sorted list of (hour, value). The median of the
    campaigns still running at each hour (between their first and last
    check-in), each holding its last value; only where at least `least` run."""
    hours = sorted({h for s in series for h, _ in s})
    if len(hours) > 2000:
        step = len(hours) / 2000
        hours = [hours[int(i * step)] for i in range(2000)] + [hours[-1]]
    xs, ys = [], []
    idx = [0] * len(series)
    for h in hours:
        vals = []
        for k, s in enumerate(series):
            if not s or h < s[0][0] or h > s[-1][0]:
                continue
            while idx[k] + 1 < len(s) and s[idx[k] + 1][0] <= h:
                idx[k] += 1
            vals.append(s[idx[k]][1])
        if vals and len(vals) >= least:
            xs.append(h)
            ys.append(statistics.median(vals))
    return xs, ys


def economy_section(plt, outdir, names, profile, cs):
    out = [f"### Economy · profile {profile}", ""]
    with_data = [c for c in cs if c.checkins]
    ordered = {c.id: sorted(c.checkins, key=lambda e: e["hour"]) for c in with_data}
    panels = [("coins", "coins held"), ("gems", "gems held"), ("cards", "cards held")]
    have_chests = any(e["chestsKept"] is not None or e["chestsDiscarded"] is not None
                      for c in with_data for e in c.checkins)
    half = (len(with_data) + 1) // 2
    n = len(panels) + (1 if have_chests else 0)
    cols = 2
    rows_n = (n + 1) // 2
    fig, axes = plt.subplots(rows_n, cols, figsize=(11, 3.4 * rows_n), squeeze=False)
    from matplotlib.ticker import MaxNLocator
    for ax in axes.flat:
        ax.yaxis.set_major_locator(MaxNLocator(integer=True))
    for ax, (key, label) in zip(axes.flat, panels):
        series = []
        for c in with_data:
            s = [(e["hour"], e[key]) for e in ordered[c.id]]
            series.append(s)
            ax.step([h for h, _ in s], [v for _, v in s], where="post",
                    lw=0.8, alpha=0.55, color="tab:blue")
        xs, ys = median_line(series, half)
        ax.step(xs, ys, where="post", lw=2.4, color="black", label="median")
        ax.set_title(label)
        ax.set_xlabel("hour")
        ax.grid(alpha=0.3)
        ax.set_ylim(bottom=0)
        ax.legend(loc="upper left", frameon=False, fontsize=8)
    if have_chests:
        ax = axes.flat[len(panels)]
        for key, colour, label in (("chestsKept", "tab:green", "kept"),
                                   ("chestsDiscarded", "tab:red", "discarded")):
            series = []
            for c in with_data:
                s = [(e["hour"], e[key]) for e in ordered[c.id] if e[key] is not None]
                if s:
                    series.append(s)
                    ax.step([h for h, _ in s], [v for _, v in s], where="post",
                            lw=0.7, alpha=0.35, color=colour)
            xs, ys = median_line(series, half)
            ax.step(xs, ys, where="post", lw=2.4, color=colour, label=f"{label} (median)")
        ax.set_title("chests kept vs discarded (cumulative)")
        ax.set_xlabel("hour")
        ax.grid(alpha=0.3)
        ax.set_ylim(bottom=0)
        ax.legend(loc="upper left", frameon=False, fontsize=8)
    for ax in list(axes.flat)[n:]:
        ax.set_visible(False)
    fig.suptitle(f"Economy · profile {profile} (thin: each campaign; bold: median "
                 f"while at least {half} of {len(with_data)} still run)")
    fig.tight_layout()
    name = names("economy", profile)
    save(plt, fig, outdir, name)
    out += [f"![Economy, profile {md_escape(profile)}]({name})", ""]

    # The last check-in of each campaign: what it held and its cumulative counters.
    last = [ordered[c.id][-1] for c in with_data]
    rows = []
    for key, label in (("coins", "coins held"), ("gems", "gems held"), ("cards", "cards held"),
                       ("coinsEarned", "coins earned"), ("coinsSpent", "coins spent"),
                       ("gemsEarned", "gems earned"), ("gemsSpent", "gems spent"),
                       ("cardsEarned", "cards earned"), ("cardsSpent", "cards spent"),
                       ("chestsWon", "chests won"), ("chestsKept", "chests kept"),
                       ("chestsDiscarded", "chests discarded"), ("levelUps", "level-ups")):
        vals = [e[key] for e in last if e[key] is not None]
        if vals:
            m, a, b = spread(vals)
            rows.append([label, count(m), count(a), count(b)])
    out += ["At each campaign's last check-in:", "",
            md_table(["", "Median", "Min", "Max"], rows), ""]
    kept = [e["chestsKept"] for e in last if e["chestsKept"] is not None]
    dropped = [e["chestsDiscarded"] for e in last if e["chestsDiscarded"] is not None]
    if kept or dropped:
        total = sum(kept) + sum(dropped)
        share = sum(dropped) / total if total else None
        out += [f"Chests discarded: {pct(share)} ({count(sum(dropped))} of "
                f"{count(total)} chests, all campaigns together).", ""]
    late = [e for c in with_data for e in c.checkins
            if e["hour"] > 24 and e["waitingForCoins"] is not None]
    if late:
        waiting = sum(1 for e in late if e["waitingForCoins"] > 0)
        out += [f"Check-ins after hour 24 with a warrior waiting for coins: "
                f"{pct(waiting / len(late))} ({waiting} of {len(late)}).", ""]
    return out


# ---------------------------------------------------------------- report

HOW_TO_READ = """## How to read this report

A **cell** is one world at one difficulty (W2 D1 = world 2, difficulty 1; world 0
is the tutorial world). In a sweep, a cell is also played with a given tower
level, deck levels ("3", or "4/3/2" for Common/Rare/Epic), deck and policy; its
win rate is wins over battles, and *unfinished* counts battles that stopped
before either side fell. A **campaign** is one simulated player going through
the cells in order (difficulty 1, worlds 1–3; then difficulties 2 and 3, worlds
0–3), with a check-in **profile** such as "4h" or "4h+gems". *Hours* are
simulated hours since the first start; *battles to a first win* count the
campaign battle lines up to and including that win. **First-try** win rate is
the share of campaigns whose attempt 1 at a cell was a win. In the charts of
first wins a dot is the median over the campaigns that won the cell and its
**error bar** runs from the smallest to the largest value; "won by k of n"
says how many campaigns got there. In the economy charts each thin line is one
campaign and the bold line the median of the campaigns still running at that
hour, drawn while at least half of them run; "after hour 24" means later than
hour 24. Percentages are rounded to whole numbers,
halves up. Only the parts whose lines are in the input are shown.
"""


def main(argv):
    if len(argv) != 3:
        print(USAGE, file=sys.stderr)
        return 1
    events_path, outdir = argv[1], argv[2]
    sweeps, campaigns = read_events(events_path)
    plt = load_pyplot()
    try:
        os.makedirs(outdir, exist_ok=True)
    except OSError as err:
        print(f"{PROG}: {outdir}: cannot create: {err}", file=sys.stderr)
        return 1
    names = Names()
    lines = ["# Mergekeep balance report", "",
             f"From `{os.path.basename(events_path)}`: {len(sweeps)} sweep battle(s), "
             f"{len(campaigns)} campaign line(s).", "", HOW_TO_READ]
    if sweeps:
        lines += sweep_section(plt, sweeps, outdir, names)
    if campaigns:
        lines += campaign_section(plt, campaigns, outdir, names)
    if not sweeps and not campaigns:
        lines += ["No sweep battles or campaign events in the input.", ""]
    with open(os.path.join(outdir, "report.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines).rstrip() + "\n")
    print(f"{PROG}: wrote {os.path.join(outdir, 'report.md')} and "
          f"{len(names.used)} chart(s)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
