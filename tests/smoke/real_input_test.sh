#!/bin/bash
# The program in real windows under Xvfb with real input events, for what only real windows show:
#
#   close-during-wait  a continuous crank rotation at Slowdown 2147483647 (one frame wait lasts
#                      weeks); the main window's close box ends the program within a second,
#                      with exit code 0.
#   settings-focus     the settings dialog opens with the focus in eZam, its first box in tab
#                      order, with the text selected; an edit box entered by Tab, or by the
#                      dialog's own SetFocus after a refused value, has its text selected, so
#                      that typing replaces it. Checked through what "Запомнить" writes.
#
# real_input_test.sh --case CASE --exe PROGRAM --probe TOUR-PROBE --closer CLOSE-HELPER [--out DIR]
#
# The menus are chosen by clicks at the places the tour's probe gives. The program runs in a
# working folder of its own with its own data folder, under the comma locale. Screenshots go to
# DIR, by default to MEKVIN_KEEP (tests/support/run_unprivileged.sh).
set -u

# shellcheck source=../support/desktop.sh
source "$(dirname "$0")/../support/desktop.sh"
# shellcheck source=../support/menus.sh
source "$(dirname "$0")/../support/menus.sh"

# shellcheck source=../support/script_options.sh
source "$(dirname "$0")/../support/script_options.sh"

case_name="" exe="" probe="" closer="" out="${MEKVIN_KEEP:-}"
script_options "real input" case:case_name exe probe closer out -- "$@"
script_tools "real input" Xvfb xdotool import
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
    echo "real input: the locale ru_RU.UTF-8 is missing (scripts/setup.sh makes it)" >&2
    exit 1
fi

mkdir -p "$out"
rm -f "$out"/*.png
work=$(mktemp -d "${TMPDIR:-/tmp}/mekvin-real-input.XXXXXX")
mkdir -p "$work/run/MekvinFiles"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    desktop_stop
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
say() { echo "real input: $*"; }
fail() {
    echo "real input: FAILED: $*" >&2
    [ -f "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log" >&2
    exit 1
}

desktop_start_x "$work" 1366x768 || fail "no X server"
export QT_QPA_PLATFORM=xcb

geometry() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}
alive() { kill -0 "$app_pid" 2>/dev/null; }
# The first new visible window of the program after the list $1, within five seconds.
new_window() {
    local w
    for _ in $(seq 100); do
        w=$(comm -13 <(echo "$1") <(menus_windows) | head -n1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.05
    done
    return 1
}

# The menu geometry: bar items per mode, submenus and their items (device pixels).
menus_load "$probe" menus || fail "no menu geometry"

start_program() {
    (cd "$work/run" && exec env LC_ALL=ru_RU.UTF-8 "$exe") >"$work/program.log" 2>&1 &
    app_pid=$!
    title_re='^Mekvin\. Часть 1\. '
    for _ in $(seq 200); do
        main=$(xdotool search --onlyvisible --pid "$app_pid" --name "$title_re" 2>/dev/null |
            head -n1)
        [ -n "$main" ] && break
        alive || fail "the program ended at start"
        sleep 0.1
    done
    [ -n "$main" ] || fail "no main window"
    read -r wx wy ww wh <<<"$(geometry "$main")"
    say "main window $main at $wx,$wy size ${ww}x$wh"
    sleep 0.5
}

# Chooses a menu item in menu mode 1 with clicks: its bar item, then each submenu item.
choose() { menus_choose 1 "$1" || fail "cannot choose $1"; }

# Closes a message box with its close box and waits until it is gone.
close_box() {
    "$closer" "$1" || fail "cannot close the message box"
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '^Mekvin$' >/dev/null || return 0
        sleep 0.05
    done
    fail "the message box stays open"
}

# The program is gone within a second of the main window's close box, with exit code 0.
close_main_within_a_second() {
    local t0 t1 rc
    t0=$(date +%s%N)
    "$closer" "$main" || fail "cannot close the main window"
    while alive; do
        t1=$(date +%s%N)
        [ $(((t1 - t0) / 1000000)) -lt 1000 ] ||
            fail "the program still runs 1 s after its close box"
        sleep 0.01
    done
    t1=$(date +%s%N)
    wait "$app_pid"
    rc=$?
    app_pid=""
    say "the program ended $(((t1 - t0) / 1000000)) ms after the close box, exit code $rc"
    [ "$rc" -eq 0 ] || fail "exit code $rc"
}

case "$case_name" in
close-during-wait)
    printf '2147483647 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n' \
        >"$work/run/MekvinFiles/Mekvin.sta"
    start_program
    choose TurnPlanV_run
    # The rotation runs: the bar offers only Stop, and the first position is drawn.
    sleep 1.5
    import -window "$main" "$out/rotation.png"
    read -r _ mode _ <<<"$("$probe" mode "$out/rotation.png")"
    say "the bar shows menu mode $mode during the wait"
    [ "$mode" = 4 ] || fail "the rotation did not start (menu mode $mode)"
    alive || fail "the program ended during the wait"
    close_main_within_a_second
    ;;
settings-focus)
    start_program
    choose SettMain
    dialog=$(xdotool search --sync --onlyvisible --name '^Hacтройки$' | head -n1)
    [ -n "$dialog" ] || fail "no settings dialog"
    read -r dx dy _ _ <<<"$(geometry "$dialog")"
    sleep 0.5
    import -window root "$out/dialog.png"
    store() {  # "Запомнить", then the box it shows, closed
        local before
        before=$(menus_windows)
        menus_click $((dx + 440 + 76)) $((dy + 56 + 16))
        box=$(new_window "$before") || fail "no message box after Запомнить"
        boxname=$(xdotool getwindowname "$box")
        sleep 0.3
        import -window root "$out/$1.png"
        close_box "$box"
        sleep 0.3
    }
    sta() { tr '\n' '|' <"$work/run/MekvinFiles/Mekvin.sta"; }
    # At opening: typing replaces the Slowdown's text.
    xdotool type --delay 50 9
    store stored-first
    say "after typing 9 at opening: $(sta)"
    [ "$(sta)" = "9 5 1000 100 100 1|0.25 0.25 0.25 0.5 0.75 0.5|" ] ||
        fail "typing at opening did not replace the text of eZam: $(sta)"
    # By Tab from "Запомнить" into eXoo: typing replaces "0,25".
    xdotool key Tab
    xdotool type --delay 50 3
    store stored-tab
    say "after Tab and 3: $(sta)"
    [ "$(sta)" = "9 5 1000 100 100 1|3 0.25 0.25 0.5 0.75 0.5|" ] ||
        fail "typing after Tab did not replace the text of eXoo: $(sta)"
    # A refused eYoo gets the focus back from the dialog itself: typing replaces its text.
    xdotool key Tab Tab
    xdotool type --delay 50 x
    store refused
    xdotool type --delay 50 2
    store stored-after-refusal
    say "after the refusal and 2: $(sta)"
    [ "$(sta)" = "9 5 1000 100 100 1|3 2 0.25 0.5 0.75 0.5|" ] ||
        fail "typing after the refusal did not replace the text of eYoo: $(sta)"
    "$closer" "$dialog" || fail "cannot close the dialog"
    sleep 0.3
    close_main_within_a_second
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
say "passed; screenshots in $out"
