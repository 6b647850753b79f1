#!/bin/bash
# The force page of the companion's window on a real X server at 1366 x 768 with openbox: the
# tab reached from the keyboard shows the plans of forces, a wrong mass replaces them by its
# message, the value put right brings them back, and the close box ends the program with code 0.
#
# force_page_xvfb_test.sh --exe mekvin-kinematics --closer CLOSE-HELPER --out DIR
# Screenshots go to DIR.
set -u

# shellcheck source=../support/desktop.sh
source "$(dirname "$0")/../support/desktop.sh"

exe="" closer="" out=""
while [ $# -gt 0 ]; do
    case "$1" in
        --exe) exe="$2"; shift 2 ;;
        --closer) closer="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        *) echo "forces: unknown argument $1" >&2; exit 2 ;;
    esac
done
[ -n "$exe" ] && [ -n "$closer" ] && [ -n "$out" ] || { echo "forces: --exe, --closer, --out" >&2; exit 2; }

fail() {
    echo "forces: FAILED: $*" >&2
    exit 1
}
for tool in Xvfb openbox xdotool xwininfo import; do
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
desktop_start "$out" 1366x768 || fail "no desktop"

QT_QPA_PLATFORM=xcb "$exe" >"$out/program.log" 2>&1 &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Кинематика своего механизма$' |
    head -n1)
[ -n "$window" ] || fail "no window named Кинематика своего механизма"
sleep 1.5
info=$(xwininfo -id "$window")
wx=$(echo "$info" | awk '/Absolute upper-left X/ { print $NF }')
wy=$(echo "$info" | awk '/Absolute upper-left Y/ { print $NF }')
ww=$(echo "$info" | awk '/^ *Width:/ { print $NF }')
wh=$(echo "$info" | awk '/^ *Height:/ { print $NF }')
import -window root "$out/1-start.png"

# The force page's pictures: right of its form, below the two rows of tabs.
picture="$((ww - 760))x$((wh - 140))+$((wx + 740))+$((wy + 90))"
dark() {
    "$convert" "$1" -crop "$picture" +repage -colorspace gray -threshold 60% -negate \
        -format '%[fx:round(mean*w*h)]' info:
}
changed() {
    "$convert" "$1" "$2" -crop "$picture" +repage -compose difference -composite -threshold 1% \
        -format '%[fx:round(mean*w*h)]' info:
}

# A click on the last tab, the force page (at 1366 x 768 the window fills the screen, and its
# tabs stand where the first screenshot shows them).
xdotool mousemove "$((wx + 1228))" "$((wy + 13))" click 1
sleep 1
import -window root "$out/2-forces.png"
n=$(changed "$out/1-start.png" "$out/2-forces.png")
d=$(dark "$out/2-forces.png")
echo "forces: $n pixels changed, $d dark pixels on the force page"
[ "$n" -gt 5000 ] && [ "$d" -gt 3000 ] || fail "the force page shows no plan of forces"

# A click into the page's first field, the coupler's mass: a mass of zero stops the forces.
xdotool mousemove "$((wx + 634))" "$((wy + 74))" click 1
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" --delay 60 "0"
sleep 1
import -window root "$out/3-wrong-mass.png"
d=$(dark "$out/3-wrong-mass.png")
echo "forces: $d dark pixels with a mass of zero"
[ "$d" -lt 3000 ] || fail "forces still drawn from a wrong mass"

xdotool key --window "$window" ctrl+a
xdotool type --window "$window" --delay 60 "2,5"
sleep 1
import -window root "$out/4-fixed.png"
d=$(dark "$out/4-fixed.png")
[ "$d" -gt 3000 ] || fail "no plan of forces after the mass was put right"

desktop_close "$closer" "$window" "$app_pid" || fail "closing the window"
rc=$desktop_exit_code
app_pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc; its output: $(cat "$out/program.log")"
echo "forces: passed; screenshots in $out"
