#!/usr/bin/env bash
# Regenerates every generated asset under assets/Resources, and the level index the game compiles
# (game/level/PackagedLevelIndex.cpp). Needs python3, node/npm (for the word frequency list and the
# blocklists), g++ with zlib headers, and Debian's wamerican and wamerican-small word lists. The
# game's build never runs this.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -d node_modules ]; then npm ci --no-audit --no-fund; fi
python3 levels/gen_levels.py "$@"
python3 levels/gen_index.py
python3 themes/gen_themes.py
python3 themes/gen_backgrounds.py
python3 sounds/gen_sounds.py
python3 icons/gen_icons.py
