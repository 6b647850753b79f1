#!/bin/bash
# The companion's window on a real X server (1366 x 768 unless --size) with openbox: it fits the screen, typed
# values redraw the plan, a wrong value replaces the pictures by its message, Ctrl+P saves the A3
# sheet through the file dialog, and the close box ends the program with code 0.
#
# window_xvfb_test.sh --exe mekvin-kinematics --closer CLOSE-HELPER --out DIR [--size WxH]
# Screenshots go to DIR.
set -u

# shellcheck source=../support/desktop.sh
source "$(dirname "$0")/../support/desktop.sh"

exe="" closer="" out="" size=1366x768
while [ $# -gt 0 ]; do
    case "$1" in
        --exe) exe="$2"; shift 2 ;;
        --closer) closer="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        --size) size="$2"; shift 2 ;;
        *) echo "window: unknown argument $1" >&2; exit 2 ;;
    esac
done
[ -n "$exe" ] && [ -n "$closer" ] && [ -n "$out" ] || { echo "window: --exe, --closer, --out" >&2; exit 2; }

fail() {
    echo "window: FAILED: $*" >&2
    exit 1
}
for tool in Xvfb openbox xdotool xwininfo xprop import pdftoppm; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
convert=/usr/bin/convert
[ -x "$convert" ] || convert=$(command -v convert) || fail "no convert"

rm -rf "$out"
mkdir -p "$out/home"
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    desktop_stop
    wait 2>/dev/null
}
trap cleanup EXIT

export HOME="$out/home" XDG_RUNTIME_DIR="$out/home"
chmod 700 "$out/home"
desktop_start "$out" "$size" || fail "no desktop"
sw=${size%x*} sh=${size#*x}

QT_QPA_PLATFORM=xcb "$exe" >"$out/program.log" 2>&1 &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Кинематика своего механизма$' |
    head -n1)
[ -n "$window" ] || fail "no window named Кинематика своего механизма"
sleep 1.5
# xwininfo's absolute corner: xdotool counts the window manager's frame in twice.
info=$(xwininfo -id "$window")
wx=$(echo "$info" | awk '/Absolute upper-left X/ { print $NF }')
wy=$(echo "$info" | awk '/Absolute upper-left Y/ { print $NF }')
ww=$(echo "$info" | awk '/^ *Width:/ { print $NF }')
wh=$(echo "$info" | awk '/^ *Height:/ { print $NF }')
echo "window: $window at $wx,$wy size ${ww}x$wh"
[ "$wx" -ge 0 ] && [ "$wy" -ge 0 ] && [ $((wx + ww)) -le "$sw" ] && [ $((wy + wh)) -le "$sh" ] ||
    fail "the window does not fit the $size screen"
import -window root "$out/1-start.png"

# The picture area: the window's right part below the tabs, above the buttons.
picture="$((ww - 400))x$((wh - 120))+$((wx + 390))+$((wy + 60))"
changed() {
    "$convert" "$1" "$2" -crop "$picture" +repage -compose difference -composite -threshold 1% \
        -format '%[fx:round(mean*w*h)]' info:
}
dark() {
    "$convert" "$1" -crop "$picture" +repage -colorspace gray -threshold 60% -negate \
        -format '%[fx:round(mean*w*h)]' info:
}

# The crank's field has the focus: a new length moves the plan of positions.
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" --delay 60 "0.13"
sleep 1
import -window root "$out/2-crank-typed.png"
n=$(changed "$out/1-start.png" "$out/2-crank-typed.png")
echo "window: $n pixels of the picture changed after typing the crank"
[ "$n" -gt 2000 ] || fail "the plan did not move"

# A coupler too short for a full turn: the pictures give way to the message.
xdotool key --window "$window" Tab ctrl+a
xdotool type --window "$window" --delay 60 "0.2"
sleep 1
import -window root "$out/3-wrong-coupler.png"
d=$(dark "$out/3-wrong-coupler.png")
echo "window: $d dark pixels in the picture area with a wrong coupler"
[ "$d" -lt 3000 ] || fail "a picture is still drawn from wrong values"

xdotool key --window "$window" ctrl+a
xdotool type --window "$window" --delay 60 "0.45"
sleep 1
import -window root "$out/4-fixed.png"
d=$(dark "$out/4-fixed.png")
[ "$d" -gt 3000 ] || fail "no picture after the value was put right"

# Ctrl+P: the file dialog, a typed name, the sheet written.
xdotool key --window "$window" ctrl+p
dialog=""
for _ in $(seq 50); do
    dialog=$(xdotool search --onlyvisible --name 'Лист в PDF' | head -n1)
    [ -n "$dialog" ] && break
    sleep 0.2
done
[ -n "$dialog" ] || fail "no file dialog after Ctrl+P"
sleep 1
import -window root "$out/5-dialog.png"
xdotool key --window "$dialog" ctrl+a
xdotool type --window "$dialog" --delay 30 "$out/sheet.pdf"
xdotool key --window "$dialog" Return
for _ in $(seq 50); do
    [ -s "$out/sheet.pdf" ] && break
    sleep 0.2
done
[ "$(head -c 5 "$out/sheet.pdf" 2>/dev/null)" = "%PDF-" ] || fail "no PDF sheet written"
pdftoppm -r 50 -png -singlefile "$out/sheet.pdf" "$out/6-sheet" || fail "pdftoppm cannot read it"
import -window root "$out/7-after-export.png"

desktop_close "$closer" "$window" "$app_pid" || fail "closing the window"
rc=$desktop_exit_code
app_pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc; its output: $(cat "$out/program.log")"
echo "window: passed; screenshots in $out"
