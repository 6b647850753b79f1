#!/bin/bash
# The program under a Wayland compositor: weston, headless, with its desktop shell and panel.
# Wayland announces no work area and lets no program place its windows, so the main window asks
# to be maximised: it must lie wholly on the screen below the panel, its bottom edge inside the
# screen. Screenshots go to DIR/shots.
#
# wayland_test.sh --exe PROGRAM --pictures DIR --settings FILE --size WxH --out DIR
set -u

# shellcheck source=../support/script_options.sh
source "$(dirname "$0")/../support/script_options.sh"

exe="" pictures="" settings="" size="" out=""
script_options wayland exe pictures settings size out -- "$@"
script_tools wayland weston weston-screenshooter
script_convert wayland
exe=$(readlink -f "$exe") pictures=$(readlink -f "$pictures") settings=$(readlink -f "$settings")
width=${size%x*} height=${size#*x}

rm -rf "$out"
mkdir -p "$out/shots" "$out/home" "$out/runtime" "$out/run/MekvinFiles"
out=$(cd "$out" && pwd -P)
chmod 700 "$out/runtime"
shots="$out/shots"
weston_pid="" app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
fail() {
    echo "wayland: FAILED: $*" >&2
    exit 1
}
say() { echo "wayland: $*"; }

export XDG_RUNTIME_DIR="$out/runtime" WAYLAND_DISPLAY=mekvin-wayland-test
unset DISPLAY
# The pixman renderer, so that the screenshooter has pixels; --debug lets it take them.
weston --backend=headless-backend.so --use-pixman --width="$width" --height="$height" \
    --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug >"$out/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    kill -0 "$weston_pid" 2>/dev/null || fail "weston ended: $(tail -n 3 "$out/weston.log")"
    sleep 0.1
done
sleep 1  # the panel

shot() {
    rm -f "$out"/wayland-screenshot-*.png
    (cd "$out" && timeout 10 weston-screenshooter) || fail "no screenshot"
    mv "$out"/wayland-screenshot-*.png "$1"
}
shot "$shots/desktop.png"
# The panel: the dark rows at the top.
luma() { "$convert" "$1" -format "%[fx:round(255*p{$2}.intensity)]" info:; }
panel=0
while [ "$panel" -lt 100 ] && [ "$(luma "$shots/desktop.png" "$((width / 2)),$panel")" -lt 80 ]; do
    panel=$((panel + 1))
done
[ "$panel" -gt 0 ] && [ "$panel" -lt 100 ] || fail "no panel found ($shots/desktop.png)"
say "${size} output, panel $panel rows"

for p in "$pictures"/*.bmp; do ln -s "$p" "$out/run/MekvinFiles/"; done
cp "$settings" "$out/run/MekvinFiles/Mekvin.sta"
(cd "$out/run" && exec env HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" LANG=C.UTF-8 \
    QT_QPA_PLATFORM=wayland "$exe") >"$out/program.log" 2>&1 &
app_pid=$!
sleep 3
kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$out/program.log")"
shot "$shots/main.png"

# From just below the panel to just above the screen's bottom, a column right of the title and
# the menu titles, and the window's left and right edges, are the window's light title bar, menu
# bar and client area all the way; its rounded bottom corners show on the last row, so the window
# ends there: it fills what the panel leaves.
for x in "$((width - 100))" 0 "$((width - 1))"; do
    darkest=$("$convert" "$shots/main.png" -crop "1x$((height - panel - 4))+$x+$((panel + 2))" \
        +repage -colorspace gray -format '%[fx:round(255*minima)]' info:)
    [ "$darkest" -ge 200 ] ||
        fail "column $x below the panel is not the window's all the way ($darkest; $shots/main.png)"
done
for x in 0 "$((width - 1))"; do
    [ "$(luma "$shots/main.png" "$x,$((height - 1))")" -lt 200 ] ||
        fail "the window's bottom corner at x $x is not on the screen ($shots/main.png)"
done
say "the main window fills the screen below the panel"
say "passed; screenshots in $shots"
