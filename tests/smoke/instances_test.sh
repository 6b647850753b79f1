#!/bin/bash
# Real windows under openbox with a panel along the top (a window that reserves a strut): the
# About box and the settings dialog stand at their design places; a second instance of the
# program for the same folder opens beside the first (its frame further right and lower, so
# both title bars show) and says once that both share the settings.
#
# instances_test.sh --exe PROGRAM --closer CLOSE-HELPER --pictures DIR --settings FILE --out DIR
set -u

here=$(cd "$(dirname "$0")" && pwd)
exe="" closer="" pictures="" settings="" out=""
while [ $# -gt 0 ]; do
    case "$1" in
        --exe) exe="$2"; shift 2 ;;
        --closer) closer="$2"; shift 2 ;;
        --pictures) pictures="$2"; shift 2 ;;
        --settings) settings="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        *) echo "instances: unknown argument $1" >&2; exit 2 ;;
    esac
done
for v in exe closer pictures settings out; do
    [ -n "${!v}" ] || { echo "instances: --$v is needed" >&2; exit 2; }
done
exe=$(readlink -f "$exe") closer=$(readlink -f "$closer")
for tool in Xvfb openbox xdotool xprop xwininfo import xmessage; do
    command -v "$tool" >/dev/null || { echo "instances: $tool is not installed" >&2; exit 1; }
done

# shellcheck source=../support/desktop.sh
source "$here/../support/desktop.sh"

rm -rf "$out"
mkdir -p "$out/shots" "$out/home" "$out/runtime" "$out/run/MekvinFiles"
out=$(cd "$out" && pwd -P)
chmod 700 "$out/runtime"
shots="$out/shots"
first="" second="" panel=""
cleanup() {
    for p in $first $second $panel; do kill "$p" 2>/dev/null; done
    desktop_stop
}
trap cleanup EXIT
fail() {
    echo "instances: FAILED: $*" >&2
    desktop_shot "$shots/failed.png" 2>/dev/null
    exit 1
}
say() { echo "instances: $*"; }

run="$out/run"
for p in "$pictures"/*.bmp; do ln -s "$p" "$run/MekvinFiles/"; done
cp "$settings" "$run/MekvinFiles/Mekvin.sta"

desktop_start "$out/x" 1366x768 || fail "no desktop"
# The panel: 30 rows along the top, reserved as a strut.
xmessage -geometry 1366x30+0+0 -name mekvin-test-panel panel >"$out/panel.log" 2>&1 &
panel=$!
pw=""
for _ in $(seq 50); do
    pw=$(xdotool search --classname "^mekvin-test-panel$" 2>/dev/null | head -n1)
    [ -n "$pw" ] && break
    sleep 0.1
done
[ -n "$pw" ] || fail "no panel window"
xprop -id "$pw" -f _NET_WM_STRUT 32c -set _NET_WM_STRUT "0,0,30,0"
xprop -id "$pw" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL "0,0,30,0,0,0,0,0,0,1365,0,0"
area=""
for _ in $(seq 50); do
    area=$(desktop_workarea)
    [ "$area" = "0 30 1366 738" ] && break
    sleep 0.1
done
[ "$area" = "0 30 1366 738" ] || fail "the panel reserved no strut: work area $area"
say "work area $area below a 30-row panel"

start() {
    (cd "$run" && exec env HOME="$out/home" XDG_RUNTIME_DIR="$out/runtime" LANG=C.UTF-8 \
        QT_QPA_PLATFORM=xcb "$exe") >>"$out/program-$1.log" 2>&1 &
}
windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | sort; }
new_window() {
    local pid=$1 before=$2 pattern=$3 w
    for _ in $(seq 100); do
        for w in $(comm -13 <(echo "$before") <(windows "$pid")); do
            xdotool getwindowname "$w" 2>/dev/null | grep -qE "$pattern" && { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    return 1
}
gone() {
    for _ in $(seq 50); do
        windows "$1" | grep -qx "$2" || return 0
        sleep 0.1
    done
    return 1
}
keys() {
    local k
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.15
    done
}

start first
first=$!
main1=$(desktop_wait_window "$first" '^Mekvin\. Часть 1') || fail "no main window"
sleep 1
read -r mx my mw mh <<<"$(desktop_frame "$main1")"
[ "$mx $my $mw $mh" = "0 30 1366 738" ] || fail "the main window's frame $mx $my $mw $mh"
# The first instance alone says nothing about sharing.
sleep 1
[ -z "$(windows "$first" | grep -vx "$main1")" ] || fail "the first instance opened another window"

# The dialogs' frames at their design places (the layer's Left and Top), which lie below the
# panel already.
for dialog in "settings;.;F10 Down Down Down Return;350 108" \
    "about;^O программe$;F10 Right Right Right Right Right Return;264 60"; do
    IFS=';' read -r name pattern ks place <<<"$dialog"
    before=$(windows "$first")
    # shellcheck disable=SC2086
    keys $ks
    w=$(new_window "$first" "$before" "$pattern") || fail "no $name window"
    sleep 0.5
    desktop_shot "$shots/$name.png"
    read -r fx fy fw fh <<<"$(desktop_frame "$w")"
    [ "$fx $fy" = "$place" ] || fail "$name: frame at $fx $fy, designed at $place"
    say "$name: frame $fx $fy ${fw}x$fh at its design place"
    keys Escape
    gone "$first" "$w" || fail "$name stays open"
done

# The second instance: beside the first, and one message box that says so.
start second
second=$!
# (By its process alone: a search by title would find the first's window as well.)
main2=$(new_window "$second" "" '^Mekvin\. Часть 1') || fail "no second main window"
box=$(new_window "$second" "" '^Mekvin$') || fail "the second instance said nothing"
sleep 0.5
desktop_shot "$shots/second.png"
read -r bx by bw bh <<<"$(desktop_client "$box")"
say "the message box stands at $bx $by ${bw}x$bh"
keys Return
gone "$second" "$box" || fail "the message box stays"
# Both title bars show: the second frame starts lower by more than the first's title bar and
# further right, and it lies inside the work area once fitted to the window manager's frame.
read -r _ _ t1 _ <<<"$(xprop -id "$main1" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g')"
fits=0
for _ in $(seq 50); do
    read -r sx sy sw sh <<<"$(desktop_frame "$main2")"
    if [ "$sy" -ge $((my + t1)) ] && [ "$sx" -gt "$mx" ] && [ $((sx + sw)) -le 1366 ] &&
        [ $((sy + sh)) -le 768 ]; then
        fits=1
        break
    fi
    sleep 0.1
done
say "second main window: frame $sx $sy ${sw}x$sh; the first's $mx $my ${mw}x$mh"
[ "$fits" = 1 ] || fail "the second frame $sx $sy ${sw}x$sh: over the first's title bar ($t1 rows) or off the work area"
desktop_shot "$shots/second-fitted.png"
# Said once: a later dialog of the second instance brings no further message.
before=$(windows "$second")
keys F10 Right Right Right Right Right Return
w=$(new_window "$second" "$before" '^O программe$') || fail "no About in the second instance"
read -r ax ay _ _ <<<"$(desktop_frame "$w")"
# Its dialogs keep their design places inside the second's area, below the first's title bar.
[ "$ax $ay" = "264 70" ] || fail "the second About at $ax $ay"
keys Escape
gone "$second" "$w" || fail "the second About stays"
[ -z "$(comm -13 <(echo "$before") <(windows "$second"))" ] || fail "another window opened"

desktop_close "$closer" "$main2" "$second" || fail "closing the second instance"
[ "$desktop_exit_code" -eq 0 ] || fail "the second instance ended with $desktop_exit_code"
second=""
desktop_close "$closer" "$main1" "$first" || fail "closing the first instance"
[ "$desktop_exit_code" -eq 0 ] || fail "the first instance ended with $desktop_exit_code"
first=""

# Once the first has ended, a new start is the only instance again: no message.
start third
third=$!
second=$third
main3=$(new_window "$third" "" '^Mekvin\. Часть 1') || fail "no main window after both ended"
sleep 1.5
[ -z "$(windows "$third" | grep -vx "$main3")" ] || fail "a lone instance opened another window"
read -r tx ty _ _ <<<"$(desktop_frame "$main3")"
[ "$tx $ty" = "0 30" ] || fail "a lone instance's frame at $tx $ty"
desktop_close "$closer" "$main3" "$third" || fail "closing the last instance"
second=""
say "passed; screenshots in $shots"
