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
echo "driver tool: ok"
