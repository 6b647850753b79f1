#!/bin/sh
# mekvin-record as a command: every ready script records and ImageMagick reads the GIF; an
# unknown action, an output that cannot be written, a failing action, a missing image and a
# script that shows nothing each give a clear message and a non-zero status, and leave no file
# (an older file of that name stays as it was).
#   record_tool_test.sh MEKVIN-RECORD PICTURES RECORDINGS
set -eu
tool=$(realpath "$1")
pictures=$(realpath "$2")
recordings=$(realpath "$3")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

fail() { echo "FAILED: $*"; exit 1; }

count=0
for script in "$recordings"/*.txt; do
    name=$(basename "$script" .txt)
    "$tool" --data "$pictures" --loop -o "$name.gif" "$script" 2>err.txt ||
        fail "$name: exit $? $(cat err.txt)"
    frames=$(identify -format '%T\n' "$name.gif" | wc -l)
    hundredths=$(identify -format '%T\n' "$name.gif" | awk '{ s += $1 } END { print s }')
    [ "$frames" -gt 10 ] || fail "$name: $frames images"
    [ "$hundredths" -gt 500 ] || fail "$name: $hundredths hundredths of a second in all"
    # ImageMagick does not tell a GIF that plays once from one that loops (recorder_test
    # reads the flag with Qt's reader); the repeat block must be there.
    grep -q NETSCAPE2.0 "$name.gif" || fail "$name: does not loop"
    echo "$name: $frames images, $hundredths/100 s, $(stat -c %s "$name.gif") bytes"
    count=$((count + 1))
done
[ "$count" -eq 9 ] || fail "$count ready scripts"

# Expects: status, a text in the message, and no GIF (nor temporary file) left in the folder.
refuses() {
    status=$1 text=$2
    shift 2
    set +e
    "$tool" --data "$pictures" "$@" 2>err.txt
    got=$?
    set -e
    [ "$got" -eq "$status" ] || fail "$*: exit $got, not $status: $(cat err.txt)"
    grep -q "$text" err.txt || fail "$*: message '$(cat err.txt)' lacks '$text'"
    ls | grep -v -x -e err.txt -e script.txt -e old.gif | grep . && fail "$*: left a file"
    echo "refused ($got): $(grep mekvin-record err.txt | head -n1)"
}
rm -f ./*.gif
printf 'menu AnimePlanV\nwobble 3\n' > script.txt
refuses 2 "line 2: unknown action 'wobble'" -o out.gif script.txt
printf 'menu AnimePlanV\nmenu mStop\n' > script.txt
refuses 2 "cannot write in $dir/missing" -o "$dir/missing/out.gif" script.txt
printf 'menu About\nclose FrmAboutMekvin\n' > script.txt
refuses 1 "the script shows nothing" -o out.gif script.txt
printf 'menu AnimePlanV\nmenu mStop\n' > script.txt
refuses 1 "no image named ImgQ" --image ImgQ -o out.gif script.txt
# A failing action ends the recording; the older file of that name is kept.
printf 'old\n' > old.gif
printf 'menu AnimePlanV\nmenu mNext\nmenu NoSuchItem\n' > script.txt
refuses 1 "no such menu item: NoSuchItem" -o old.gif script.txt
[ "$(cat old.gif)" = old ] || fail "old.gif was changed"
echo "record tool: ok"
