#!/usr/bin/env python3
"""The CPU an idle window costs: the game idle on home and on the play screen, beside the bare
SDL2 program presenting a full-window picture 60 times a second (build/bench/bench/bare_window), in
turns. It starts its own X server (Xvfb, a 1200x2000 screen) for the windows:
    bench/idle_window.py GAME BARE [RUNS] [WxH ...]
CPU is the process's user and system time (/proc/PID/stat) over SECONDS after a settling time,
as a share of one core; the X server's, which shows the presented pixels, is given beside it."""
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

SETTLE, SECONDS = 3.0, 8.0
PLAY = "wait 0.5\ntap Canvas/StartPanel/PlayButton\n"
STATES = [("home", ""), ("play screen", PLAY)]


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


SERVER = None  # the X server this script started


def measure(args, env=None):
    """(% of a core for the program, for the X server)"""
    env = dict(env or os.environ, DISPLAY=SERVER[1])
    p = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(SETTLE)
        c0, s0, t0 = cpu_seconds(p.pid), cpu_seconds(SERVER[0].pid), time.monotonic()
        time.sleep(SECONDS)
        c1, s1, t1 = cpu_seconds(p.pid), cpu_seconds(SERVER[0].pid), time.monotonic()
    finally:
        p.terminate()
        p.wait()
    return 100.0 * (c1 - c0) / (t1 - t0), 100.0 * (s1 - s0) / (t1 - t0)


def start_server():
    for n in range(90, 130):
        if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
            continue
        server = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1200x2000x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(50):
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                return server, f":{n}"
            time.sleep(0.1)
        server.terminate()
        server.wait()
    raise RuntimeError("no X server could be started (is Xvfb installed?)")


def game_run(game, size, script):
    d = tempfile.mkdtemp(prefix="wordwheel-idle-")
    try:
        data = os.path.join(d, "data")
        os.makedirs(data)
        with open(os.path.join(data, "mediation.json"), "w") as f:
            f.write('{"fillByFormat": {"appOpen": 0}}')
        con = sqlite3.connect(os.path.join(data, "prefs.sqlite3"))
        con.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID")
        con.execute("INSERT INTO prefs VALUES('FakeLevelNum', 1, 6)")
        con.commit()
        con.close()
        path = os.path.join(d, "idle.script")
        with open(path, "w") as f:
            f.write(script + "wait 60\n")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        return measure([game, "--seed", "3", "--window", size, "--data-dir", data, "--script", path], env)
    finally:
        shutil.rmtree(d, ignore_errors=True)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    global SERVER
    game, bare = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    sizes = sys.argv[4:] or ["540x960", "1080x1920"]
    SERVER = start_server()
    try:
        print(f"idle window, % of a core over {SECONDS:.0f} s, the program (and the X server); median of {runs}")
        for size in sizes:
            w, h = size.split("x")
            got = {name: [] for name, _ in STATES}
            got["bare"] = []
            for _ in range(runs):
                for name, script in STATES:
                    got[name].append(game_run(game, size, script))
                    got["bare"].append(measure([bare, w, h, str(SETTLE + SECONDS + 1), "software"]))
            floor = statistics.median(v[0] for v in got["bare"])
            floor_x = statistics.median(v[1] for v in got["bare"])
            for name in [n for n, _ in STATES] + ["bare"]:
                m = statistics.median(v[0] for v in got[name])
                mx = statistics.median(v[1] for v in got[name])
                runs_text = ", ".join(f"{a:.1f} ({b:.1f})" for a, b in got[name])
                print(f"  {name:12} {size:10} {m:5.1f}% ({mx:4.1f}%)  x{m / floor if floor else 0:.2f} the bare"
                      f" ({mx / floor_x if floor_x else 0:.2f})  runs {runs_text}")
    finally:
        SERVER[0].terminate()
        SERVER[0].wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
