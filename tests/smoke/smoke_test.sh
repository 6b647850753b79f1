#!/bin/bash
# Real-window smoke test: starts a program under Xvfb, opens its first menu with a real click,
# optionally chooses the first item and closes the message box it shows, checks that the program
# idles without spinning, and closes it with its close box; it must exit with code 0.
#
# smoke_test.sh --exe PROGRAM --title WINDOW-TITLE --closer CLOSE-HELPER --out DIR
#               [--arg ARGUMENT]... [--workdir DIR] [--wm] [--message] [--pixel X,Y=RRGGBB]...
#
# --arg passes an argument to the program; --wm puts a window manager (openbox) on the screen.
# --pixel checks a screen pixel of the window (device pixels from its top-left corner; a negative
# coordinate counts from the right or bottom edge). QT_SCALE_FACTOR (a whole number) scales the
# click positions. Screenshots go to DIR.
set -u

# shellcheck source=../support/desktop.sh
source "$(dirname "$0")/../support/desktop.sh"

# shellcheck source=../support/script_options.sh
source "$(dirname "$0")/../support/script_options.sh"

exe="" title="" closer="" out="" workdir="$PWD" message=0 wm=0
pixels=() args=()
script_options smoke exe title closer out "arg+:args" "workdir?" "wm!" "message!" \
    "pixel+:pixels" -- "$@"
script_tools smoke Xvfb xdotool import
# ImageMagick's own convert, also where a wrapper of that name comes first on the path.
convert=/usr/bin/convert
[ -x "$convert" ] || convert=$(command -v convert) || { echo "smoke: no convert" >&2; exit 1; }

scale=${QT_SCALE_FACTOR:-1}
case "$scale" in *[!0-9]* | "") echo "smoke: QT_SCALE_FACTOR must be whole" >&2; exit 2 ;; esac

mkdir -p "$out"
rm -f "$out"/*.png

app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    desktop_stop
    wait 2>/dev/null
}
trap cleanup EXIT

fail() {
    echo "smoke: FAILED: $*" >&2
    exit 1
}

if [ "$wm" = 1 ]; then
    desktop_start "$out" 1600x1200 || fail "no X server with its window manager"
else
    desktop_start_x "$out" 1600x1200 || fail "no X server"
fi
echo "smoke: Xvfb on $DISPLAY, scale $scale"

(cd "$workdir" && exec env QT_QPA_PLATFORM=xcb "$exe" "${args[@]}") >"$out/program.log" 2>&1 &
app_pid=$!

# xdotool takes the title as a regular expression: match it literally.
title_re="^$(printf '%s' "$title" | sed 's/[][\.*^$(){}?+|/]/\\&/g')\$"
window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title_re" | head -n1)
[ -n "$window" ] || fail "no window named \"$title\""
# The client area on the screen (xdotool gives a framed window's place within its frame).
read -r wx wy ww wh <<<"$(desktop_client "$window")"
echo "smoke: window $window at $wx,$wy size ${ww}x$wh"
[ "$ww" -gt 0 ] && [ "$wh" -gt 0 ] || fail "window has no size"

# The colour of a screen pixel in a screenshot, as RRGGBB.
pixel_of() {
    "$convert" "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# Every --pixel check against a fresh screenshot; waits for the first paint.
check_pixels() {
    local check px py want sx sy got bad
    for _ in $(seq 50); do
        import -window root "$out/window.png"
        bad=""
        for check in "${pixels[@]}"; do
            px=${check%%,*} py=${check#*,}; py=${py%%=*} want=${check#*=}
            [ "$px" -lt 0 ] && sx=$((wx + ww + px)) || sx=$((wx + px))
            [ "$py" -lt 0 ] && sy=$((wy + wh + py)) || sy=$((wy + py))
            got=$(pixel_of "$out/window.png" "$sx" "$sy")
            [ "${got^^}" = "${want^^}" ] || bad="$bad $check (found $got)"
        done
        [ -z "$bad" ] && return 0
        sleep 0.2
    done
    fail "pixels of the window:$bad"
}

visible_windows() {
    xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | sort
}

if [ ${#pixels[@]} -gt 0 ]; then
    check_pixels
    echo "smoke: ${#pixels[@]} pixels of the window as expected"
else
    sleep 1
    import -window root "$out/window.png"
fi
before=$(visible_windows)

# A real click on the first item of the menu bar opens its menu: a new window below the bar.
xdotool mousemove $((wx + 15 * scale)) $((wy + 8 * scale)) click 1
popup=""
for _ in $(seq 50); do
    popup=$(comm -13 <(echo "$before") <(visible_windows) | head -n1)
    [ -n "$popup" ] && break
    sleep 0.1
done
[ -n "$popup" ] || fail "no menu opened after the click on the menu bar"
eval "$(xdotool getwindowgeometry --shell "$popup")"
px=$X py=$Y pw=$WIDTH ph=$HEIGHT
echo "smoke: menu $popup at $px,$py size ${pw}x$ph"
[ "$py" -gt "$wy" ] && [ "$py" -le $((wy + 60 * scale)) ] || fail "menu not below the menu bar"
[ "$px" -ge "$wx" ] && [ "$px" -lt $((wx + 100 * scale)) ] || fail "menu not under the first item"
sleep 0.5
import -window root "$out/menu.png"
# The menu is painted: its area changed and holds text (more than a couple of colours).
crop="${pw}x${ph}+${px}+${py}"
changed=$("$convert" "$out/window.png" "$out/menu.png" -crop "$crop" +repage -compose difference \
    -composite -threshold 0 -format '%[fx:round(mean*w*h)]' info:)
colours=$("$convert" "$out/menu.png" -crop "$crop" +repage -format '%k' info:)
echo "smoke: menu area: $changed pixels changed, $colours colours"
[ "$changed" -gt $((pw * ph / 4)) ] || fail "the menu's area hardly changed"
[ "$colours" -ge 3 ] || fail "the menu shows no text"

if [ "$message" = 1 ]; then
    # The first item of the menu: its handler shows a message box.
    xdotool mousemove $((px + 30 * scale)) $((py + 12 * scale)) click 1
    box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Mekvin$' | head -n1)
    [ -n "$box" ] || fail "no message box after choosing the first item"
    sleep 0.5
    import -window root "$out/message.png"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    echo "smoke: message box $box at $X,$Y size ${WIDTH}x$HEIGHT"
    "$closer" "$box" || fail "cannot close the message box"
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^Mekvin$' >/dev/null || break
        sleep 0.1
    done
    ! xdotool search --onlyvisible --name '^Mekvin$' >/dev/null || fail "message box stays open"
else
    xdotool key Escape
fi
for _ in $(seq 50); do
    [ "$(visible_windows)" = "$before" ] && break
    sleep 0.1
done
[ "$(visible_windows)" = "$before" ] || fail "windows left open: $(visible_windows)"

# Waiting for input costs no processor time (well under half of one core over two seconds).
cpu() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
c0=$(cpu)
sleep 2
c1=$(cpu)
hz=$(getconf CLK_TCK)
echo "smoke: idle for 2 s: $((c1 - c0)) of $((2 * hz)) clock ticks of processor time"
[ $((c1 - c0)) -lt "$hz" ] || fail "the program spins while it waits"

desktop_close "$closer" "$window" "$app_pid" || fail "closing the window"
rc=$desktop_exit_code
app_pid=""
echo "smoke: program exited with code $rc"
[ "$rc" -eq 0 ] || fail "exit code $rc; its output: $(cat "$out/program.log")"
echo "smoke: passed; screenshots in $out"
