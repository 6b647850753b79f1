#!/bin/sh
# mekvin-record as a command, run as an ordinary user: every ready script records in all three
# formats (ImageMagick reads the GIF, ffprobe the MP4 and the WebP's header is checked); the
# README's example is what the build records; the default name, the file's mode, the crop's
# order; an unknown action, an output that cannot be written, a failing action, a missing image,
# a script that shows nothing, a recording too long or too large, a full disk and Ctrl+C or
# SIGTERM each give a clear message and a non-zero status, and leave no file, temporary file or
# scratch folder (an older file of that name stays as it was).
#   record_tool_test.sh MEKVIN-RECORD PICTURES RECORDINGS README-EXAMPLE
set -eu
tool=$(realpath "$1")
pictures=$(realpath "$2")
recordings=$(realpath "$3")
example=$(realpath "$4")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The scratch folders of the runs go here, so that the test sees any left behind.
export TMPDIR="$dir/tmp" XDG_RUNTIME_DIR="$dir/runtime"
mkdir "$TMPDIR" "$dir/work" "$dir/runtime"
chmod 700 "$dir/runtime"
cd "$dir/work"

fail() { echo "FAILED: $*"; exit 1; }

count=0
for script in "$recordings"/*.txt; do
    name=$(basename "$script" .txt)
    for format in gif webp mp4; do
        "$tool" --data "$pictures" --loop -o "$name.$format" "$script" 2>err.txt ||
            fail "$name.$format: exit $? $(cat err.txt)"
    done
    frames=$(identify -format '%T\n' "$name.gif" | wc -l)
    hundredths=$(identify -format '%T\n' "$name.gif" | awk '{ s += $1 } END { print s }')
    [ "$frames" -gt 10 ] || fail "$name: $frames images"
    [ "$hundredths" -gt 500 ] || fail "$name: $hundredths hundredths of a second in all"
    # ImageMagick does not tell a GIF that plays once from one that loops (recorder_test
    # reads the flag with Qt's reader); the repeat block must be there.
    grep -q NETSCAPE2.0 "$name.gif" || fail "$name: does not loop"
    # An animated WebP: RIFF, WEBP, the animation chunk and frames.
    [ "$(head -c 4 "$name.webp")" = RIFF ] && grep -q ANMF "$name.webp" ||
        fail "$name.webp: no animated WebP"
    seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$name.mp4")
    codec=$(ffprobe -v error -show_entries stream=codec_name -of csv=p=0 "$name.mp4")
    [ "$codec" = h264 ] || fail "$name.mp4: codec $codec"
    [ "$(echo "$seconds $hundredths" | awk '{ d = $1 * 100 - $2; print (d < 2 && d > -2) }')" = 1 ] ||
        fail "$name.mp4: $seconds s, the GIF $hundredths/100 s"
    echo "$name: $frames GIF images, $hundredths/100 s; bytes: GIF $(stat -c %s "$name.gif")," \
        "WebP $(stat -c %s "$name.webp"), MP4 $(stat -c %s "$name.mp4")"
    count=$((count + 1))
done
[ "$count" -eq 9 ] || fail "$count ready scripts"
# The README's example is the ready lesson as the build records it.
cmp -s fourbar-velocity.gif "$example" ||
    fail "the README's example differs from a fresh recording of fourbar-velocity.txt (--loop)"

# Without -o: the script's name with .gif, in the current folder; the file's mode follows the
# umask as any new file's does.
mkdir scripts out
printf 'menu AnimePlanV\nmenu mStop\n' > scripts/lesson.txt
(cd out && umask 027 && "$tool" --data "$pictures" ../scripts/lesson.txt 2>/dev/null) ||
    fail "no default name"
[ -f out/lesson.gif ] && [ ! -e scripts/lesson.gif ] || fail "default name: $(ls out scripts)"
[ "$(stat -c %a out/lesson.gif)" = 640 ] || fail "mode $(stat -c %a out/lesson.gif) under umask 027"
# The crop is X,Y,W,H: its last frame is that part of the whole picture's.
"$tool" --data "$pictures" -o whole.gif scripts/lesson.txt 2>/dev/null
"$tool" --data "$pictures" --crop 10,30,50,40 -o part.gif scripts/lesson.txt 2>/dev/null
convert whole.gif -coalesce -delete 0--2 -crop 50x40+10+30 +repage whole-part.png
convert part.gif -coalesce -delete 0--2 part.png
[ "$(compare -metric AE whole-part.png part.png null: 2>&1)" = 0 ] || fail "the crop's corner"
rm -rf scripts out ./*.png ./*.gif ./*.webp ./*.mp4

# Expects: status (one of them), a text in the message, and no output (nor temporary file or
# scratch folder) left behind.
left() {
    ls -A | grep -v -x -e err.txt -e script.txt -e old.gif -e long.txt -e bad.sta | grep . ||
        ls -A "$TMPDIR" | grep .
}
refuses() {
    status=$1 text=$2
    shift 2
    set +e
    "$tool" --data "$pictures" "$@" 2>err.txt
    got=$?
    set -e
    case " $status " in *" $got "*) ;; *) fail "$*: exit $got, not $status: $(cat err.txt)" ;; esac
    grep -q -- "$text" err.txt || fail "$*: message '$(cat err.txt)' lacks '$text'"
    left && fail "$*: left a file"
    echo "refused ($got): $(grep mekvin-record err.txt | head -n1)"
}
printf 'menu AnimePlanV\nwobble 3\n' > script.txt
refuses 2 "line 2: unknown action 'wobble'" -o out.gif script.txt
printf 'menu AnimePlanV\nmenu mStop\n' > script.txt
# (Refused when the replacement is opened or when it is committed.)
refuses "1 2" "$dir/missing/out.gif" -o "$dir/missing/out.gif" script.txt
refuses 2 "end it in .gif, .webp or .mp4" -o out.png script.txt
refuses 2 "cannot read the settings file $dir/none.sta" --settings "$dir/none.sta" -o out.gif \
    script.txt
# A full disk when the file is put in place is a failure, not a recording.
if [ -n "${MEKVIN_SMALL_FS:-}" ]; then
    refuses 1 "No space left on device" -o "$MEKVIN_SMALL_FS/out.gif" \
        "$recordings/fourbar-velocity.txt"
    [ -z "$(ls -A "$MEKVIN_SMALL_FS")" ] || fail "the full disk keeps $(ls -A "$MEKVIN_SMALL_FS")"
else
    fail "no small file system for the full-disk case"
fi
printf 'menu About\nclose FrmAboutMekvin\n' > script.txt
refuses 1 "the script shows nothing" -o out.gif script.txt
printf 'menu AnimePlanV\nmenu mStop\n' > script.txt
refuses 1 "no image named ImgQ" --image ImgQ -o out.gif script.txt
# A failing action ends the recording; the older file of that name is kept.
printf 'old\n' > old.gif
printf 'menu AnimePlanV\nmenu mNext\nmenu NoSuchItem\n' > script.txt
refuses 1 "no such menu item: NoSuchItem" -o old.gif script.txt
[ "$(cat old.gif)" = old ] || fail "old.gif was changed"
# Limits: a continuous rotation longer than --max-seconds, a file larger than --max-size.
printf 'menu TurnPlanVA_run\nidle 5000\nmenu@pump mStop\n' > long.txt
refuses 1 "longer than 3 s (--max-seconds)" --max-seconds 3 -o out.gif long.txt
refuses 1 "larger than 1 MB" --max-size 1 --scale 3 -o out.gif "$recordings/fourbar-rotation.txt"
refuses 1 "larger than 1 MB" --max-size 1 --scale 3 -o out.mp4 "$recordings/fourbar-rotation.txt"
# Ctrl+C and SIGTERM during that rotation end the run at once, with nothing left behind.
for pair in INT:2 TERM:15; do
    signal=${pair%:*}
    "$tool" --data "$pictures" -o out.webp long.txt 2>err.txt &
    pid=$!
    sleep 1
    kill -s "$signal" "$pid"
    set +e
    wait "$pid"
    got=$?
    set -e
    want=$((128 + ${pair#*:}))
    [ "$got" -eq "$want" ] || fail "SIG$signal: exit $got, not $want: $(cat err.txt)"
    grep -q "stopped by signal" err.txt || fail "SIG$signal: message '$(cat err.txt)'"
    left && fail "SIG$signal: left a file"
    echo "SIG$signal: exit $got, $(grep mekvin-record err.txt | head -n1)"
done
echo "record tool: ok"
