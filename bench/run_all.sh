#!/bin/bash
# Prints every benchmark figure of the program in one run: the Google benchmarks (canvas,
# kinematics, the program under the headless driver, mekvin-record's cost beside playing the
# same script and its GIF sizes), the endurance run, the processor time of a waiting lesson in
# a real window beside a spinning poll, the pacing of an animation, the start-up beside a bare
# Qt window, and the rendering of the whole data folder.
#
#   bench/run_all.sh [BUILD-DIR]        (default build/, which scripts/setup.sh makes)
set -u
cd "$(dirname "$0")/.."
src=$(pwd)
build=${1:-build}
cmake --build "$build" --parallel "$(nproc)" --target mekvin_bench mekvin_coursework_bench \
    endurance_test \
    mekvin_realwindow_program mekvin_realwindow_bare mekvin-render >/dev/null || exit 1
program="$build/tests/robust/mekvin_realwindow_program"
bare="$build/tests/robust/mekvin_realwindow_bare"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

section() { printf '\n== %s\n' "$1"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

section "Google benchmarks"
"$build/bench/mekvin_bench" 2>&1 | grep -v '^QStandardPaths'

section "mekvin-kinematics: the window's redraw after a typed value (under 50 ms)"
"$build/bench/mekvin_coursework_bench" 2>&1 | grep -v '^QStandardPaths'

section "Endurance: 100,000 positions of the continuous rotation"
"$build/tests/robust/endurance_test" 2>&1 | grep -E 'resident|OK|FAILED'

section "Real windows under Xvfb"
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null' EXIT
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
if [ -s "$display_file" ]; then
    export DISPLAY=":$(head -n1 "$display_file")"
    QT_QPA_PLATFORM=xcb "$program" wait 10 2>/dev/null
    QT_QPA_PLATFORM=xcb "$program" spin 10 2>/dev/null
else
    echo "Xvfb did not start; real-window figures skipped"
fi
kill "$xvfb_pid" 2>/dev/null
xvfb_pid=""
# Start-up beside a bare Qt window, launched in turn, timed from just before the exec.
bash bench/startup.sh "$build"

section "Pacing (Qt backend, offscreen platform, real clock)"
QT_QPA_PLATFORM=offscreen "$program" pacing 2>/dev/null

section "Rendering the whole data folder (mekvin-render)"
out=$(mktemp -d)
start=$(date +%s%N)
"$build/tools/render_pages/mekvin-render" "$src/data" "$out" >/dev/null 2>"$out.log"
status=$?
end=$(date +%s%N)
echo "mekvin-render: exit $status, $(find "$out" -name '*.bmp' | wc -l) pictures in" \
    "$(( (end - start) / 1000000 )) ms"
rm -rf "$out" "$out.log"
