#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Mekvin for the user who runs it: the program keeps its settings file in its data folder
# below the folder it starts in, so each user gets a data folder of their own,
# ${XDG_DATA_HOME:-~/.local/share}/mekvin/MekvinFiles/, with links to the installed pictures.
# The installed files are found from where this script lies (PREFIX/bin/mekvin), so an install
# into any prefix or staging root works as it is.
set -eu

self=$(readlink -f "$0")
prefix=$(dirname "$(dirname "$self")")
program="$prefix/lib/mekvin/mekvin"
pictures="$prefix/share/mekvin/MekvinFiles"

if [ ! -x "$program" ] || [ ! -d "$pictures" ]; then
    echo "mekvin: the program or its pictures are missing under $prefix" >&2
    exit 1
fi

if [ -n "${XDG_DATA_HOME:-}" ]; then
    base="$XDG_DATA_HOME"
elif [ -n "${HOME:-}" ]; then
    base="$HOME/.local/share"
else
    echo "mekvin: neither XDG_DATA_HOME nor HOME is set" >&2
    exit 1
fi
home="$base/mekvin"
data="$home/MekvinFiles"
mkdir -p "$data"

# Links that lead nowhere (a picture dropped by an update, an old install place) go first.
for entry in "$data"/*; do
    if [ -L "$entry" ] && [ ! -e "$entry" ]; then
        rm -f "$entry"
    fi
done
# Every installed picture gets its link, also where a link leads to another install; a file of
# the user's own under that name stays.
for picture in "$pictures"/*; do
    [ -f "$picture" ] || continue
    entry="$data/$(basename "$picture")"
    if [ -L "$entry" ] && [ "$(readlink "$entry")" != "$picture" ]; then
        rm -f "$entry"
    fi
    if [ ! -e "$entry" ] && [ ! -L "$entry" ]; then
        ln -s "$picture" "$entry"
    fi
done

cd "$home"
exec "$program"
