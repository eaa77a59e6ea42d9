#!/usr/bin/env python3
"""A page's first opening beside its steady frame.

The game runs headless on a fresh data directory, every frame drawn (WW_REDRAW_UNCHANGED), with
present_times.c preloaded to time each presented frame: the page opens, stays 1.5 s, closes and,
1.5 s later, opens again and stays 1.5 s (shorter runs find where each opening starts; the
bonus-words page and the level end open once). For each
page: the three longest frames of the first opening, the steady frame (median of the last 40), the
longest of the 40 frames before the opening, the longest frame of the second opening and how many
frame periods (16.7 ms) the first opening's first second took beyond the second's.
    bench/first_opening.py PROGRAM [WINDOW ...] [--runs N]      (e.g. build/release/app/wordwheel)
"""
import os, shutil, sqlite3, statistics, subprocess, sys, tempfile

PLAY = "wait 0.5\ntap Canvas/StartPanel/PlayButton\nwait 3\n"  # the level's start has played
# name, level stored before the run, script before the opening, the opening, the closing (None:
# opens once; the bonus-words page opens from its lesson, which comes back after it)
PAGES = [
    ("pause page", 6, PLAY, "key back\n", "key back\n"),
    ("shop", 6, PLAY, "tap Canvas/GemManager\n", "tap Canvas/ShopPanel/Header/CloseButton\n"),
    ("settings page", 6, "wait 0.5\n", "tap Canvas/StartPanel/TopBar/SettingsButton\n",
     "tap Canvas/SettingPanel/Card/CloseButton\n"),
    ("exit page", 6, "wait 0.5\n", "key back\n", "key back\n"),
    ("bonus-words page", 1, PLAY + "swipe DO\nwait 1.5\n", "tap Guide/ExtraWords/OtherWordButton\n", None),
    ("level-end page", 1, PLAY + "swipe DOG\nwait 1.2\n", "swipe GOD\nwait 6\n", None),
]
STAY = "wait 1.5\n"
PERIOD = 1000 / 60
WINDOW = 60  # an opening's frames compared: its first second


def frames(program, shim, window, level, script):
    d = tempfile.mkdtemp(prefix="wordwheel-first-opening-")
    try:
        os.makedirs(d + "/data")
        with open(d + "/data/mediation.json", "w") as f:
            f.write('{"fillByFormat": {"appOpen": 0}}')  # no advertisement at the start
        if level > 1:
            db = sqlite3.connect(d + "/data/prefs.sqlite3")
            db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
            db.execute("INSERT INTO prefs VALUES('FakeLevelNum', 1, ?)", (level,))
            db.commit()
            db.close()
        with open(d + "/page.script", "w") as f:
            f.write(script)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", WW_REDRAW_UNCHANGED="1",
                   FP_OUT=d + "/frames.txt", LD_PRELOAD=shim)
        subprocess.run([program, "--headless", "--seed", "3", "--window", window, "--data-dir", d + "/data",
                        "--script", d + "/page.script"], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        with open(d + "/frames.txt") as f:
            t = [int(line.split()[0]) for line in f]
        return [(b - a) / 1e6 for a, b in zip(t, t[1:])]
    finally:
        shutil.rmtree(d, ignore_errors=True)


def main(argv):
    runs = 1
    if "--runs" in argv:
        i = argv.index("--runs")
        runs = max(1, int(argv[i + 1]))
        del argv[i:i + 2]
    if not argv:
        sys.exit(__doc__)
    program, windows = argv[0], argv[1:] or ["1080x1920", "540x960"]
    work = tempfile.mkdtemp(prefix="wordwheel-present-times-")
    try:
        shim = work + "/present_times.so"
        here = os.path.dirname(os.path.abspath(__file__))
        subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim, here + "/present_times.c", "-ldl"], check=True)
        print(f"first openings, headless, milliseconds (median of {runs}); again: the second opening")
        print(f"  {'page':18s} {'window':10s} {'longest':>8s} {'2nd':>6s} {'3rd':>6s} {'steady':>7s} {'before':>7s}"
              f" {'again':>6s} {'extra frames':>12s}")
        for window in windows:
            for name, level, before, opening, closing in PAGES:
                rows = []
                for _ in range(runs):
                    first = len(frames(program, shim, window, level, before))
                    once = before + opening + STAY
                    if closing:
                        again = len(frames(program, shim, window, level, once + closing + STAY))
                        b = frames(program, shim, window, level, once + closing + STAY + opening + STAY)
                    else:
                        b = frames(program, shim, window, level, once)
                    top = sorted(b[first - 1:first - 1 + WINDOW], reverse=True)
                    row = [top[0], top[1], top[2], statistics.median(b[-40:]), max(b[max(first - 40, 0):first - 1])]
                    if closing:
                        second = b[again - 1:again - 1 + WINDOW]
                        row += [max(second), (sum(b[first - 1:first - 1 + WINDOW]) - sum(second)) / PERIOD]
                    rows.append(row)
                m = [statistics.median(r[i] for r in rows) for i in range(len(rows[0]))]
                line = f"  {name:18s} {window:10s} {m[0]:8.1f} {m[1]:6.1f} {m[2]:6.1f} {m[3]:7.1f} {m[4]:7.1f}"
                if len(m) > 5:
                    line += f" {m[5]:6.1f} {m[6]:12.1f}"
                print(line, flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1:])
