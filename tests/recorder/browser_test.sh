#!/bin/bash
# A real browser plays the recordings as an audience sees them: Chromium (Debian's) under Xvfb
# shows the four-bar's rotation and velocity lesson, as GIF and as WebP, each alone on a page
# once it has loaded;
# ffmpeg films the screen at 100 frames a second, and every filmed frame must be within the
# shading rule of one of the program's pictures (the lossless WebP's), in order, to the last.
#   browser_test.sh MEKVIN-RECORD PICTURES RECORDINGS FILM-CHECK KEEP-DIR
# KEEP-DIR receives frames to look at: the first filmed frame that is not exact beside the
# program's picture, and the worst frame where one is wrong.
set -u
tool=$(realpath "$1")
pictures=$(realpath "$2")
recordings=$(realpath "$3")
check=$(realpath "$4")
keep=$5
here=$(dirname "$(realpath "$0")")
dir=$(mktemp -d)
browser_pid=""
# shellcheck source=../support/desktop.sh
. "$here/../support/desktop.sh"
cleanup() {
    [ -n "$browser_pid" ] && kill "$browser_pid" 2>/dev/null && wait "$browser_pid" 2>/dev/null
    desktop_stop
    rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }
export XDG_RUNTIME_DIR="$dir/runtime"
rm -rf "$keep"
mkdir -p "$XDG_RUNTIME_DIR" "$keep"
chmod 700 "$XDG_RUNTIME_DIR"
command -v chromium >/dev/null || fail "chromium is not installed"
desktop_start_x "$dir/x" 1280x720 || fail "no X server"
sandbox=""
[ "$(id -u)" -eq 0 ] && sandbox="--no-sandbox"

# name script step-wait seconds-to-film
film() {
    local name=$1 script=$2 wait=$3 seconds=$4 format
    "$tool" --data "$pictures" --step-wait "$wait" -o "$dir/$name.webp" "$recordings/$script.txt" \
        2>/dev/null || fail "$name: recording failed"
    for format in gif webp; do
        "$tool" --data "$pictures" --step-wait "$wait" -o "$dir/$name.$format" \
            "$recordings/$script.txt" 2>/dev/null || fail "$name.$format: recording failed"
        size=$(identify -format '%Wx%H' "$dir/$name.gif[0]")
        cat > "$dir/page.html" <<PAGE
<!DOCTYPE html>
<html><head><style>
html, body { margin: 0; padding: 0; background: #fff; overflow: hidden }
img { position: absolute; left: 0; top: 0 }
</style></head>
<body><script>
// Shown once decoded whole, as on a page that has loaded: a picture still arriving is drawn
// row by row, which is the network's doing, not the recording's.
const img = new Image();
img.src = "$name.$format";
img.decode().then(() => document.body.appendChild(img));
</script></body></html>
PAGE
        rm -rf "$dir/profile"
        chromium $sandbox --disable-gpu --no-first-run --disable-background-networking \
            --disable-component-update --disable-sync --user-data-dir="$dir/profile" \
            --kiosk --window-position=0,0 --force-device-scale-factor=1 \
            --force-color-profile=srgb "file://$dir/page.html" >"$dir/chromium.log" 2>&1 &
        browser_pid=$!
        ffmpeg -v error -y -f x11grab -draw_mouse 0 -framerate 100 -video_size "$size" \
            -i "$DISPLAY+0,0" -t "$seconds" -c:v ffv1 "$dir/film.mkv" ||
            fail "$name.$format: ffmpeg could not film the screen"
        kill "$browser_pid" 2>/dev/null
        wait "$browser_pid" 2>/dev/null
        browser_pid=""
        mkdir -p "$keep/$name.$format"
        # The first second, to look at also when the check fails.
        ffmpeg -v error -y -i "$dir/film.mkv" -frames:v 1 -ss 1 "$keep/$name.$format/first.png"
        verdict=$(ffmpeg -v error -i "$dir/film.mkv" -fps_mode passthrough -f rawvideo \
            -pix_fmt bgra - | "$check" "$dir/$name.webp" "$keep/$name.$format")
        status=$?
        echo "$name.$format in Chromium: $verdict"
        [ "$status" -eq 0 ] || fail "$name.$format: $verdict"
        # Every tenth second of the film, to look at.
        ffmpeg -v error -y -i "$dir/film.mkv" -vf "select=not(mod(n\,100))" -fps_mode passthrough \
            "$keep/$name.$format/second-%02d.png"
    done
}
film rotation fourbar-rotation 2000 13
film velocity fourbar-velocity 700 15
echo "browser: ok"
