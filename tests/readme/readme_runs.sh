#!/usr/bin/env bash
# The README's level scripts as a new player types them, from the repository root, each on a fresh
# data directory made the README's way: levels 1 to 3 headless, and the first theme's end in a
# window (SDL draws it into memory when SDL_VIDEODRIVER=offscreen), on a level stored with sqlite3.
#   tests/readme/readme_runs.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="$1/app/wordwheel"
cd "$root"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
runs="$(mktemp -d)"
trap 'rm -rf "$runs"' EXIT
fail() { echo "readme_runs: $*" >&2; exit 1; }
stored() { sqlite3 "$1/prefs.sqlite3" "SELECT value FROM prefs WHERE key = '$2'"; }
is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }

ww=$(TMPDIR="$runs" mktemp -d) && echo '{"fill": 0}' > "$ww/mediation.json"
"$program" --headless --data-dir "$ww" --script tests/app/scripts/levels1_to_3.script --screenshot "$ww/home.png" \
  2>"$runs/levels.log" || fail "levels1_to_3.script: exit $? ($(tail -3 "$runs/levels.log"))"
[ "$(stored "$ww" FakeLevelNum)" = 4 ] || fail "levels1_to_3.script left level $(stored "$ww" FakeLevelNum), not 4"
is_png "$ww/home.png" || fail "levels1_to_3.script wrote no screenshot"

ww=$(TMPDIR="$runs" mktemp -d) && echo '{"fill": 0}' > "$ww/mediation.json"
sqlite3 "$ww/prefs.sqlite3" "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID; INSERT INTO prefs VALUES('FakeLevelNum', 1, 10);"
# The window loads the system's GL and EGL libraries (mesa's software ones under the offscreen
# driver), which keep what they allocated when SDL unloads them at the end: not ours to report.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
"$program" --window 1080x1920 --data-dir "$ww" --script tests/app/scripts/theme_end.script --screenshot "$ww/level11.png" \
  2>"$runs/theme.log" || fail "theme_end.script in a window: exit $? ($(tail -3 "$runs/theme.log"))"
[ "$(stored "$ww" FakeLevelNum)" = 11 ] || fail "theme_end.script left level $(stored "$ww" FakeLevelNum), not 11"
[ "$(stored "$ww" NowTheme)" = 2 ] || fail "theme_end.script left theme $(stored "$ww" NowTheme), not 2"
is_png "$ww/level11.png" || fail "theme_end.script wrote no screenshot"
