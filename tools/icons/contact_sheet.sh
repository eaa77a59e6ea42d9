#!/usr/bin/env bash
# Builds the contact sheet program into a temporary folder and writes the sheet: every icon on
# theme backgrounds, large and small. Usage: tools/icons/contact_sheet.sh OUT.png
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:?usage: contact_sheet.sh OUT.png}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O1 -o "$tmp/contact_sheet" "$here/contact_sheet.cpp" $(pkg-config --cflags --libs sdl2 SDL2_image)
"$tmp/contact_sheet" "$here/../../assets" "$out"
