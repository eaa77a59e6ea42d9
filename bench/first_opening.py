#!/usr/bin/env python3
"""A page's first opening beside its steady frame.

The game runs headless on a fresh data directory, every frame drawn (WW_REDRAW_UNCHANGED), with
present_times.c preloaded to time each presented frame; once up to the moment before a page opens,
once opening it and staying 1.5 s. For each page: the three longest frames from the opening on, the
steady frame (median of the last 40) and the longest of the 40 frames before the opening.
    bench/first_opening.py PROGRAM [WINDOW ...] [--runs N]      (e.g. build/release/app/wordwheel)
"""
import os, shutil, sqlite3, statistics, subprocess, sys, tempfile

PLAY = "wait 0.5\ntap Canvas/StartPanel/PlayButton\nwait 1.5\n"
PAGES = [  # name, level stored before the run, script before the opening, the opening
    ("pause page", 6, PLAY, "key back\n"),
    ("shop", 6, PLAY, "tap Canvas/GemManager\n"),
    ("settings page", 6, "wait 0.5\n", "tap Canvas/StartPanel/TopBar/SettingsButton\n"),
    ("exit page", 6, "wait 0.5\n", "key back\n"),
    ("bonus-words page", 1, PLAY + "swipe DO\nwait 1.5\n", "tap Guide/ExtraWords/OtherWordButton\n"),
    ("level-end page", 1, PLAY + "swipe DOG\nwait 1.2\n", "swipe GOD\nwait 6\n"),
]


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
    shim = work + "/present_times.so"
    here = os.path.dirname(os.path.abspath(__file__))
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim, here + "/present_times.c", "-ldl"], check=True)
    print(f"first openings, headless, milliseconds (median of {runs})")
    print(f"  {'page':18s} {'window':10s} {'longest':>8s} {'2nd':>6s} {'3rd':>6s} {'steady':>7s} {'before':>7s}")
    for window in windows:
        for name, level, before, opening in PAGES:
            rows = []
            for _ in range(runs):
                a = frames(program, shim, window, level, before)
                b = frames(program, shim, window, level, before + opening + "wait 1.5\n")
                n = len(a)
                top = sorted(b[n - 1:len(b) - 30], reverse=True)
                rows.append((top[0], top[1], top[2], statistics.median(b[-40:]), max(b[max(n - 40, 0):n - 1])))
            m = [statistics.median(r[i] for r in rows) for i in range(5)]
            print(f"  {name:18s} {window:10s} {m[0]:8.1f} {m[1]:6.1f} {m[2]:6.1f} {m[3]:7.1f} {m[4]:7.1f}", flush=True)
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1:])
