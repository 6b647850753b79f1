# A desktop for real-window tests, to be sourced by bash scripts: an X server (Xvfb) of a given
# screen size with a real window manager (openbox), and what a test asks of the windows on it:
# their frames, the work area, screenshots.
#
#   desktop_start DIR 1366x768     starts both, exports DISPLAY; logs go to DIR
#   desktop_start_x DIR 1366x768   the X server alone, for tests that need no window manager;
#                                  both start the server again on another display when the one
#                                  it took does not answer
#   desktop_stop                   ends both (also safe when nothing was started)
#   desktop_workarea               "X Y W H" of the work area the window manager announces
#   desktop_frame WINDOW           "X Y W H" of a window's outer frame on the screen
#   desktop_client WINDOW          "X Y W H" of a window's client area on the screen
#   desktop_frame_inside WINDOW    true when the frame lies wholly inside the work area
#   desktop_wait_window PID REGEX  prints the id of the program's visible window of that title
#   desktop_shot FILE              a screenshot of the whole screen
#   desktop_close CLOSER WIN PID   presses the window's close box with the helper CLOSER and
#                                  waits up to 10 s for the program PID (a child of the caller)
#                                  to end; its exit code goes to desktop_exit_code
#
# The caller sets `set -u` or not as it likes; the functions fail with a message on stderr.

desktop_xvfb_pid=""
desktop_wm_pid=""
desktop_exit_code=""

# One try at a server: Xvfb picks a free display and writes its number; the server counts only
# once it still runs and answers on that display (a server that lost the display to another one
# started at the same moment ends with "server already running").
desktop_try_x() {
    local dir=$1 size=$2 n
    rm -f "$dir/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" \
        2>"$dir/xvfb.log" &
    desktop_xvfb_pid=$!
    for _ in $(seq 100); do
        # A whole number and its line end: the server has written all of it.
        grep -qE '^[0-9]+$' "$dir/display" 2>/dev/null && break
        kill -0 "$desktop_xvfb_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    n=$(head -n1 "$dir/display")
    case "$n" in '' | *[!0-9]*) return 1 ;; esac
    for _ in $(seq 50); do
        kill -0 "$desktop_xvfb_pid" 2>/dev/null || return 1
        if xdpyinfo -display ":$n" >/dev/null 2>&1; then
            kill -0 "$desktop_xvfb_pid" 2>/dev/null || return 1
            export DISPLAY=":$n"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

desktop_start_x() {
    local dir=$1 size=$2 try
    mkdir -p "$dir"
    command -v xdpyinfo >/dev/null || { echo "desktop: xdpyinfo is not installed" >&2; return 1; }
    for try in 1 2 3 4 5; do
        desktop_try_x "$dir" "$size" && return 0
        kill "$desktop_xvfb_pid" 2>/dev/null
        wait "$desktop_xvfb_pid" 2>/dev/null
        desktop_xvfb_pid=""
        cp "$dir/xvfb.log" "$dir/xvfb-$try.log" 2>/dev/null
        sleep 0.$((RANDOM % 10))
    done
    echo "desktop: no X server answered in 5 tries: $(cat "$dir/xvfb.log")" >&2
    return 1
}

desktop_start() {
    local dir=$1 size=$2
    desktop_start_x "$dir" "$size" || return 1
    command -v openbox >/dev/null || { echo "desktop: openbox is not installed" >&2; return 1; }
    openbox --sm-disable >"$dir/openbox.log" 2>&1 &
    desktop_wm_pid=$!
    # The window manager is up once it announces itself and the work area on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
            xprop -root _NET_WORKAREA 2>/dev/null | grep -q '=' && return 0
        kill -0 "$desktop_wm_pid" 2>/dev/null || {
            echo "desktop: openbox ended: $(cat "$dir/openbox.log")" >&2
            return 1
        }
        sleep 0.1
    done
    echo "desktop: openbox did not announce itself" >&2
    return 1
}

desktop_stop() {
    [ -n "$desktop_wm_pid" ] && kill "$desktop_wm_pid" 2>/dev/null
    [ -n "$desktop_xvfb_pid" ] && kill "$desktop_xvfb_pid" 2>/dev/null
    [ -n "$desktop_wm_pid" ] && wait "$desktop_wm_pid" 2>/dev/null
    [ -n "$desktop_xvfb_pid" ] && wait "$desktop_xvfb_pid" 2>/dev/null
    desktop_wm_pid="" desktop_xvfb_pid=""
    return 0
}

desktop_workarea() {
    xprop -root _NET_WORKAREA | sed 's/.*= *//; s/,//g' | awk '{ print $1, $2, $3, $4 }'
}

# Absolute coordinates (xdotool gives a reparented window's place in its frame).
desktop_client() {
    xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
        END { print x + 0, y + 0, w + 0, h + 0 }'
}

# The client's place widened by the frame extents the window manager set on the window
# (left, right, top, bottom); none without a frame.
desktop_frame() {
    local x y w h l=0 r=0 t=0 b=0 extents
    read -r x y w h <<<"$(desktop_client "$1")"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)
    [ -n "$extents" ] && read -r l r t b <<<"$extents"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

desktop_frame_inside() {
    local ax ay aw ah fx fy fw fh
    read -r ax ay aw ah <<<"$(desktop_workarea)"
    read -r fx fy fw fh <<<"$(desktop_frame "$1")"
    [ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] && [ $((fx + fw)) -le $((ax + aw)) ] &&
        [ $((fy + fh)) -le $((ay + ah)) ]
}

desktop_wait_window() {
    local pid=$1 regex=$2 w
    for _ in $(seq 200); do
        w=$(xdotool search --onlyvisible --pid "$pid" --name "$regex" 2>/dev/null | head -n1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

desktop_shot() {
    import -window root "$1"
}

desktop_close() {
    local closer=$1 window=$2 pid=$3
    "$closer" "$window" || { echo "desktop: cannot close window $window" >&2; return 1; }
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "desktop: the program runs on after its close box" >&2
        return 1
    fi
    wait "$pid"
    desktop_exit_code=$?
}
