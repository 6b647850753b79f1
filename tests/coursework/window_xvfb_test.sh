#!/bin/bash
# The companion's window on a real X server (1366 x 768 unless --size) with openbox: it fits the screen, typed
# values redraw the plan, a wrong value replaces the pictures by its message, Ctrl+P saves the A3
# sheet through the file dialog, the force page draws its plans and stops at a wrong mass, and
# the close box ends the program with code 0.
#
# Its window has the class its desktop entry names and its own icon at every size; without a
# display it says so in one line.
#
# window_xvfb_test.sh --exe mekvin-kinematics --closer CLOSE-HELPER --desktop ENTRY --out DIR
#                     [--size WxH]
# Screenshots go to DIR.
set -u

# shellcheck source=../support/desktop.sh
source "$(dirname "$0")/../support/desktop.sh"

# shellcheck source=../support/script_options.sh
source "$(dirname "$0")/../support/script_options.sh"

exe="" closer="" out="" entry="" size=1366x768
script_options window exe closer out desktop:entry "size?" -- "$@"

fail() {
    echo "window: FAILED: $*" >&2
    exit 1
}
script_tools window Xvfb openbox xdotool xwininfo xprop import pdftoppm
script_convert window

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

# No display: one line, code 1, no window system tried.
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" 2>&1)
rc=$?
[ "$rc" -eq 1 ] && [ "$said" = "mekvin-kinematics: no display to open the window on (DISPLAY is not set)" ] ||
    fail "without a display: code $rc, said: $said"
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

# The class the desktop entry names, and the program's own icon at each size (its pale blue
# sheet, which the main program's white icon has not).
wmclass=$(grep '^StartupWMClass=' "$entry" | cut -d= -f2)
[ -n "$wmclass" ] || fail "the desktop entry names no StartupWMClass"
class=$(xprop -id "$window" WM_CLASS | sed 's/.*= *//')
[ "$class" = "\"$wmclass\", \"$wmclass\"" ] || fail "the window's class is $class, the entry's $wmclass"
icon=" $(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr -d ' ' | tr ',' ' ') "
for side in 16 22 24 32 48 64 128 256; do
    # Each image is its width and height, then its pixels.
    case "$icon" in *" $side $side "*) ;; *) fail "no ${side}x$side image in the window's icon" ;; esac
done
case "$icon" in
    *" $((0xffeef4ff)) "*) ;;
    *) fail "the window's icon is not the companion's own" ;;
esac
echo "window: class $class, icon at 16 to 256 pixels"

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

# The force page, the last tab: the mouse wheel over the tabs walks to it (they scroll on a
# small screen), and it shows the plans of forces right of its form (the strip measured here).
pw=$((ww - 820))
[ "$pw" -ge 220 ] || pw=220
forces="${pw}x$((wh - 140))+$((wx + ww - pw - 10))+$((wy + 90))"
forces_dark() {
    "$convert" "$1" -crop "$forces" +repage -colorspace gray -threshold 60% -negate \
        -format '%[fx:round(mean*w*h)]' info:
}
xdotool mousemove "$((wx + 700))" "$((wy + 13))"
for _ in $(seq 15); do
    xdotool click 5
    sleep 0.1
done
sleep 1
import -window root "$out/8-forces.png"
d=$(forces_dark "$out/8-forces.png")
echo "window: $d dark pixels on the force page"
good=$d
[ "$good" -gt 800 ] || fail "the force page shows no plan of forces"
# Its first field, the coupler's mass: zero stops the forces, a good value brings them back.
xdotool mousemove "$((wx + 671))" "$((wy + 74))" click 1
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" --delay 60 "0"
sleep 1
import -window root "$out/9-wrong-mass.png"
d=$(forces_dark "$out/9-wrong-mass.png")
echo "window: $d dark pixels on the force page with a mass of zero"
[ "$d" -lt $((good / 2)) ] || fail "forces still drawn from a wrong mass"
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" --delay 60 "2,5"
sleep 1
import -window root "$out/10-mass-fixed.png"
d=$(forces_dark "$out/10-mass-fixed.png")
[ "$d" -gt 800 ] || fail "no plan of forces after the mass was put right"

desktop_close "$closer" "$window" "$app_pid" || fail "closing the window"
rc=$desktop_exit_code
app_pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc; its output: $(cat "$out/program.log")"
echo "window: passed; screenshots in $out"
