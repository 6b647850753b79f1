#!/bin/bash
# The program on a real desktop: Xvfb of a given screen size with the openbox window manager.
# Commands are chosen by keys alone (F10 or Alt, the arrows, Home, Enter, Escape). Every window the
# program opens (the main window, the menu, a message box, the settings dialog, the About box,
# the page viewer, the transfer window, the save dialog) must have its frame inside the work
# area, and the main window's frame must fill it. The first rotation with the course's settings
# file is checked at a few angles: nothing drawn in the image's top rows but the readouts. The
# save dialog speaks Russian and, in a second run, opens in the folder chosen in the first.
#
# desktop_test.sh --exe PROGRAM --closer CLOSE-HELPER --pictures DIR --settings FILE
#                 --size WxH --out DIR
#
# QT_SCALE_FACTOR is passed on to the program. Screenshots go to DIR/shots.
set -u

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/script_options.sh
source "$here/../support/script_options.sh"

exe="" closer="" pictures="" settings="" size="" out=""
script_options desktop exe closer pictures settings size out -- "$@"
exe=$(readlink -f "$exe") closer=$(readlink -f "$closer")
pictures=$(readlink -f "$pictures") settings=$(readlink -f "$settings")
script_tools desktop Xvfb openbox xdotool xprop xwininfo import
script_convert desktop

# shellcheck source=../support/desktop.sh
source "$here/../support/desktop.sh"

rm -rf "$out"
mkdir -p "$out/shots" "$out/export" "$out/home" "$out/runtime"
out=$(cd "$out" && pwd -P)
chmod 700 "$out/runtime"
shots="$out/shots"
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    desktop_stop
}
trap cleanup EXIT

fail() {
    echo "desktop: FAILED: $*" >&2
    desktop_shot "$shots/failed.png" 2>/dev/null
    exit 1
}
say() { echo "desktop: $*"; }

desktop_start "$out/x" "$size" || fail "no desktop"
read -r ax ay aw ah <<<"$(desktop_workarea)"
say "$size screen on $DISPLAY, work area $ax,$ay ${aw}x$ah, scale ${QT_SCALE_FACTOR:-1}"

# The program's folder: links to the pictures and a copy of the course's settings file, as the
# launcher makes them.
run="$out/run"
mkdir -p "$run/MekvinFiles"
for p in "$pictures"/*.bmp; do ln -s "$p" "$run/MekvinFiles/"; done
cp "$settings" "$run/MekvinFiles/Mekvin.sta"

title="Mekvin. Часть 1. Структура и кинематика рычажных механизмов. Версия 1.0"
main=""
start_program() {
    (cd "$run" && exec env HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" \
        XDG_RUNTIME_DIR="$out/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb "$exe") \
        >>"$out/program.log" 2>&1 &
    app_pid=$!
    main=$(desktop_wait_window "$app_pid" '^Mekvin\. Часть 1') || fail "no main window"
    [ "$(xdotool getwindowname "$main")" = "$title" ] || fail "the main window's title"
    # The frame is fitted once the window manager has told its size; at a scale factor the
    # frame's device pixels may not divide, so each edge may be a pixel short.
    local frame="" fx fy fw fh slack=$((${QT_SCALE_FACTOR:-1} - 1)) fits=0
    for _ in $(seq 50); do
        frame=$(desktop_frame "$main")
        read -r fx fy fw fh <<<"$frame"
        if [ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] && [ $((fx + fw)) -le $((ax + aw)) ] &&
            [ $((fy + fh)) -le $((ay + ah)) ] && [ $((fx - ax)) -le "$slack" ] &&
            [ $((fy - ay)) -le "$slack" ] && [ $((ax + aw - fx - fw)) -le "$slack" ] &&
            [ $((ay + ah - fy - fh)) -le "$slack" ]; then
            fits=1
            break
        fi
        sleep 0.1
    done
    [ "$fits" = 1 ] || fail "the main window's frame $frame, the work area $ax $ay $aw $ah"
    sleep 0.3
}

stop_program() {
    desktop_close "$closer" "$main" "$app_pid" || fail "closing the main window"
    local rc=$desktop_exit_code
    app_pid=""
    [ "$rc" -eq 0 ] || fail "the program ended with $rc: $(tail -n 5 "$out/program.log")"
}

windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | sort; }

keys() {
    local k
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.15
    done
}

# Waits for a window that was not in $1 and whose title matches $2; menus, titled "mekvin",
# only when $2 asks for that title. Prints its id.
new_window() {
    local before=$1 pattern=$2 w name
    for _ in $(seq 100); do
        for w in $(comm -13 <(echo "$before") <(windows)); do
            name=$(xdotool getwindowname "$w" 2>/dev/null)
            [ "$name" = mekvin ] && [ "$pattern" != '^mekvin$' ] && continue
            printf '%s\n' "$name" | grep -qE "$pattern" && { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

gone() {
    for _ in $(seq 50); do
        windows | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}

# The window's frame inside the work area, and a screenshot named after it.
whole() {
    local w=$1 name=$2
    local fx fy fw fh slack=$((${QT_SCALE_FACTOR:-1} - 1))
    sleep 0.4
    desktop_shot "$shots/$name.png"
    read -r fx fy fw fh <<<"$(desktop_frame "$w")"
    # Along an axis where it is larger than the work area (a large page at scale 2) a window
    # stands at the work area's edge, its title bar and top-left part seen; along any other it
    # lies inside.
    local where="inside the work area"
    # Only at a scale factor may a window be larger than the work area.
    if [ "$fw" -gt "$aw" ] && [ "$slack" -gt 0 ]; then
        [ "$fx" -ge "$ax" ] && [ $((fx - ax)) -le "$slack" ] ||
            fail "$name: wider than the work area at x $fx"
        where="wider than the work area, at its left edge"
    else
        [ "$fx" -ge "$ax" ] && [ $((fx + fw)) -le $((ax + aw)) ] ||
            fail "$name: frame $fx $fy $fw $fh outside the work area $ax $ay $aw $ah"
    fi
    if [ "$fh" -gt "$ah" ] && [ "$slack" -gt 0 ]; then
        [ "$fy" -ge "$ay" ] && [ $((fy - ay)) -le "$slack" ] ||
            fail "$name: taller than the work area at y $fy"
        where="taller than the work area, at its top edge"
    else
        [ "$fy" -ge "$ay" ] && [ $((fy + fh)) -le $((ay + ah)) ] ||
            fail "$name: frame $fx $fy $fw $fh outside the work area $ax $ay $aw $ah"
    fi
    say "$name: frame $fx $fy $fw $fh $where"
}

# Opens a window with keys, checks it, closes it with the keys or close helper given.
window_by_keys() {
    local name=$1 pattern=$2 close=$3
    shift 3
    local before w
    before=$(windows)
    keys "$@"
    w=$(new_window "$before" "$pattern") || fail "no window for $name after the keys $*"
    whole "$w" "$name"
    if [ "$close" = closer ]; then
        "$closer" "$w" || fail "cannot close $name"
    else
        xdotool key "$close"
    fi
    gone "$w" || fail "$name stays open after $close"
}

# The main window's client area as a picture, and the top of the image in it (the first row
# below the menu bar that is white in the middle).
image_top=0
grab_client() {
    local cx cy cw ch
    read -r cx cy cw ch <<<"$(desktop_client "$main")"
    desktop_shot "$out/screen.png"
    "$convert" "$out/screen.png" -crop "${cw}x$ch+$cx+$cy" +repage "$1"
    image_top=$("$convert" "$1" -crop "1x200+$((cw / 2))+0" +repage txt:- |
        awk -F'[,:]' '/#FFFFFF/ { print $2; exit }')
    [ -n "$image_top" ] || fail "no white image in the main window"
}

# The rotation's picture: the mechanism and the plans leave the top rows of the image white,
# but for the readouts' corner.
rotation_whole() {
    local name=$1 file="$shots/$1.png" cw ink scale=${QT_SCALE_FACTOR:-1}
    grab_client "$file"
    cw=$("$convert" "$file" -format '%w' info:)
    ink=$("$convert" "$file" \
        -crop "$((cw - 200 * scale))x$((8 * scale))+$((200 * scale))+$image_top" +repage \
        -fill black +opaque white -format '%[fx:round(w*h*(1-mean))]' info:)
    [ "$ink" -eq 0 ] || fail "$name: $ink pixels drawn in the image's top rows ($file)"
    say "$name: the image's top rows are clear"
}

# ------------------------------------------------------------------------------------------
# First run

start_program
desktop_shot "$shots/main.png"
say "main window: frame $(desktop_frame "$main") fills the work area"
# The desktop groups the window with its launcher by its class, and shows its icon.
class=$(xprop -id "$main" WM_CLASS | sed 's/.*= *//')
[ "$class" = '"mekvin", "mekvin"' ] || fail "the window's class is $class"
grep -qx 'StartupWMClass=mekvin' "$here/../../packaging/io.github.mekvin.Mekvin.desktop" ||
    fail "the desktop entry names another window class"
xprop -id "$main" _NET_WM_ICON | grep -q 'Icon (' || fail "the window has no icon"

# F10 opens the bar with its first menu; Escape closes it again.
before=$(windows)
keys F10
menu=$(new_window "$before" '^mekvin$') || fail "F10 opened no menu"
whole "$menu" menu-f10
keys Escape Escape
gone "$menu" || fail "Escape leaves the menu open"
# Alt alone takes the bar to the keyboard; Down opens its first menu.
keys alt Down
menu=$(new_window "$before" '^mekvin$') || fail "Alt and Down opened no menu"
keys Escape Escape
gone "$menu" || fail "Escape leaves the menu open"

# Files: nothing on screen to save, a message box; then the settings dialog; the About box,
# which Escape closes; the task's page in the viewer.
window_by_keys message '^Mekvin$' Return F10 Down Return
# Escape is the settings dialog's cancellation, and the About box's.
window_by_keys settings '.' Escape F10 Down Down Down Return
window_by_keys about '^O программe$' Escape F10 Right Right Right Right Right Return
# The viewer's title is the page's; Enter presses its button, which has the focus, and so
# does Escape.
window_by_keys viewer '^Постановка задачи' Return F10 Right Right Right Return
window_by_keys viewer-escape '^Постановка задачи' Escape F10 Right Right Right Return
window_by_keys viewer-closebox '^Постановка задачи' closer F10 Right Right Right Return

# Alt alone highlights the first menu title: the bar's left part changes; Escape leaves it.
read -r cx cy cw ch <<<"$(desktop_client "$main")"
bar_area="120x14+$((cx + 2))+$((cy + 2))"
desktop_shot "$out/bar-before.png"
keys alt
sleep 0.3
desktop_shot "$shots/alt-alone.png"
changed=$("$convert" "$out/bar-before.png" "$shots/alt-alone.png" -crop "$bar_area" +repage \
    -compose difference -composite -threshold 5% -format '%[fx:round(mean*w*h)]' info:)
[ "$changed" -gt 20 ] || fail "Alt alone highlights no menu title ($changed pixels changed)"
say "Alt alone: $changed pixels of the first title changed"
keys Escape Escape

# The chooser by keys alone: the frame starts on the four-bar; Right, Down and Enter choose the
# fifth cell (a message names it); Escape leaves the chooser as a click beside the cells does,
# without a message; Up, Left and Enter choose the four-bar again.
keys F10 Right Right Return
sleep 0.5
desktop_shot "$shots/chooser-start.png"
keys Right Down
sleep 0.3
desktop_shot "$shots/chooser-cell5.png"
before=$(windows)
keys Return
box=$(new_window "$before" '^Mekvin$') || fail "the chooser's Enter chose nothing"
whole "$box" chooser-chosen
keys Return
gone "$box" || fail "the message stays"
keys F10 Right Right Return
sleep 0.5
before=$(windows)
keys Escape
sleep 0.8
[ -z "$(comm -13 <(echo "$before") <(windows))" ] || fail "Escape in the chooser opened a window"
desktop_shot "$shots/chooser-escaped.png"
# The chooser's white picture (590 x 330 at 352, 48 below the menu bar) is gone.
read -r cx cy cw ch <<<"$(desktop_client "$main")"
white=$("$convert" "$shots/chooser-escaped.png" -crop "560x260+$((cx + 370))+$((cy + 90))" +repage \
    -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:)
[ "$white" -eq 0 ] || fail "the chooser stays after Escape ($white white pixels)"
# Back to the four-bar, which the rotation below turns: the frame starts on the fifth cell now.
keys F10 Right Right Return
sleep 0.5
desktop_shot "$shots/chooser-again.png"
keys Up Left
before=$(windows)
keys Return
box=$(new_window "$before" '^Mekvin$') || fail "the chooser's second Enter chose nothing"
keys Return
gone "$box" || fail "the message stays"
say "the chooser answered Right, Down, Enter, Escape, Up, Left"

# The rotation with both plans, step by step: Methods (fifth on the bar), its fifth item,
# its second ("Пошагово").
keys F10 Right Right Right Right Home Down Down Down Down Right Down Return
sleep 0.5
rotation_whole rotation-0
step=0
for angle in 40 120 200 280; do
    while [ $((step * 4)) -lt "$angle" ]; do
        keys F10 Return  # "Продолжение", the first on the bar
        step=$((step + 1))
    done
    sleep 0.4
    rotation_whole "rotation-$angle"
done
keys F10 Right Right Return  # "Cтоп"
sleep 0.3

# The save dialog, in Russian; the picture goes into another folder.
before=$(windows)
keys F10 Down Return
dialog=$(new_window "$before" '.') || fail "no save dialog"
whole "$dialog" save-dialog
# A new user's first folder: the pictures folder, made for the purpose.
[ -d "$out/home/Pictures" ] || fail "the save dialog made no pictures folder for a new user"
dialog_title=$(xdotool getwindowname "$dialog")
say "save dialog: \"$dialog_title\""
case "$dialog_title" in
    *[А-Яа-я]*) ;;
    *) fail "the save dialog's title is not Russian: $dialog_title" ;;
esac
xdotool type --delay 20 "$out/export/first.bmp"
keys Return
box=$(new_window "$dialog" '^Mekvin$') || fail "no message after saving"
whole "$box" saved-message
keys Return
gone "$box" || fail "the message stays"
[ -f "$out/export/first.bmp" ] || fail "no $out/export/first.bmp"

# The transfer window: Methods, its last item, then "Aнимация" (second on the topic's bar).
keys F10 Right Right Right Right Home Down Down Down Down Down Down Down Down Return
sleep 0.5
window_by_keys transfer '^Пepeдаточная функция$' closer F10 Right Return
sleep 0.3
keys F10 Right Right Return  # "Cтоп"
sleep 0.3
stop_program
say "the first run ended"

# ------------------------------------------------------------------------------------------
# Second run: the save dialog opens in the folder chosen last, so a bare name lands there.

start_program
keys F10 Right Right Right Right Home Down Down Down Down Right Down Return
sleep 0.5
keys F10 Right Right Return
sleep 0.3
before=$(windows)
keys F10 Down Return
dialog=$(new_window "$before" '.') || fail "no save dialog in the second run"
whole "$dialog" save-dialog-again
xdotool type --delay 20 "second.bmp"
keys Return
box=$(new_window "$dialog" '^Mekvin$') || fail "no message after saving again"
keys Return
gone "$box" || fail "the message stays"
[ -f "$out/export/second.bmp" ] || fail "the second run's dialog did not open in $out/export"
say "the second run's save dialog opened in the folder chosen in the first"
stop_program
say "passed; screenshots in $shots"
