#!/bin/sh
# The driver tool runs a script that answers a message box, opens and closes a modal window and
# saves an image's bitmap; its output shows each of them.
set -eu
tool=$(realpath "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
cat > script.txt <<'END'
# no data folder: the settings file cannot be written, which the program says at start
answer
menubar
menu About
close FrmAboutMekvin
save ImgWork out.bmp
menu Exit_m
END
"$tool" script.txt > out.txt
cat out.txt
grep -qx 'message: Не могу открыть файл Mekvin.sta' out.txt
grep -q '^window: shown: O программe$' out.txt
grep -q '^window: closed: O программe$' out.txt
grep -q '^menubar: Файлы | ' out.txt
# A 959 × 476 bitmap in 24 bits: 54 header bytes and rows padded to 2880 bytes.
size=$(stat -c %s out.bmp)
[ "$size" -eq 1370934 ] || { echo "out.bmp has $size bytes"; exit 1; }
# A script that ends while a rotation runs ends the program; a line too long is refused by its
# number and length, without being echoed.
printf 'menu TurnPlanVA_run\n' > rotation.txt
timeout 120 "$tool" rotation.txt > rotation.out
tail -1 rotation.out | grep -q '^menu: Файлы | '
{ echo 'answer'; printf 'menu %05000d\n' 0; } > long.txt
status=0
"$tool" long.txt 2> long.err || status=$?
[ "$status" -eq 2 ] || { echo "a long line gave $status"; exit 1; }
grep -qx 'line 2: the line has 5005 characters, more than 1000' long.err
[ "$(wc -c < long.err)" -lt 200 ] || { echo "the long line was echoed"; exit 1; }
echo "driver tool: ok"
