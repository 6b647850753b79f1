#!/bin/sh
# Renders the pages with the project's renderer and converts them to PNG for looking at:
# preview.sh BUILD_DIR OUT_DIR [names...]
set -e
build=$1; out=$2; shift 2
here=$(dirname "$0")
python3 "$here/make_pages.py" "$@"
"$build/tools/render_pages/mekvin-render" "$here/../.." "$out" --sheet "$out/sheet.png" || true
for f in "$out"/*.bmp; do convert "$f" "${f%.bmp}.png"; done
