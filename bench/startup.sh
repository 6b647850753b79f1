#!/bin/bash
# The program's start-up to its first shown main window beside a bare Qt window with a menu bar,
# both on the Qt backend's platform under one Xvfb, launched in turn N times (default 15): the
# medians and their ratio.
#
#   bench/startup.sh [BUILD-DIR] [N]      (default build/ and 15)
set -u
cd "$(dirname "$0")/.."
build=${1:-build}
n=${2:-15}
program="$build/tests/robust/mekvin_realwindow_program"
bare="$build/tests/robust/mekvin_realwindow_bare"
for exe in "$program" "$bare"; do
    [ -x "$exe" ] || { echo "startup: $exe is not built" >&2; exit 1; }
done
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

# shellcheck source=../tests/support/desktop.sh
source tests/support/desktop.sh
logs=$(mktemp -d)
trap 'desktop_stop; rm -rf "$logs"' EXIT
desktop_start_x "$logs" 1600x1200 || exit 1

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ms() { sed -n 's/.*: \([0-9.]*\) ms$/\1/p'; }
: >"$logs/program" && : >"$logs/bare"
for _ in $(seq "$n"); do
    MEKVIN_LAUNCHED_NS=$(date +%s%N) QT_QPA_PLATFORM=xcb "$program" startup 2>/dev/null |
        ms >>"$logs/program"
    MEKVIN_LAUNCHED_NS=$(date +%s%N) QT_QPA_PLATFORM=xcb "$bare" 2>/dev/null | ms >>"$logs/bare"
done
p=$(median <"$logs/program")
b=$(median <"$logs/bare")
echo "start-up to the first shown window, median of $n: program $p ms, bare Qt window $b ms," \
    "ratio $(awk -v p="$p" -v b="$b" 'BEGIN { printf "%.2f", p / b }')"
