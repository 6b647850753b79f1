#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Mekvin for the user who runs it: the program keeps its settings file in its data folder
# below the folder it starts in, so each user gets a data folder of their own,
# ${XDG_DATA_HOME:-~/.local/share}/mekvin/MekvinFiles/, with links to the installed pictures and
# a copy of the course's settings file. The installed files are found from where this script
# lies (PREFIX/bin/mekvin), so an install into any prefix or staging root works as it is.
set -eu

version="@PROJECT_VERSION@"
case "${1:-}" in
    --help)
        cat <<EOT
Usage: mekvin [--help | --version]
Starts Mekvin, a teaching program on the structure and kinematics of planar
linkages. Each user's settings are kept in
\${XDG_DATA_HOME:-~/.local/share}/mekvin/MekvinFiles/Mekvin.sta.

  --help     print this help and exit
  --version  print the version and exit
EOT
        exit 0
        ;;
    --version)
        echo "mekvin $version"
        exit 0
        ;;
    "") ;;
    *)
        echo "mekvin: unknown argument '$1' (see mekvin --help)" >&2
        exit 2
        ;;
esac

self=$(readlink -f "$0")
prefix=$(dirname "$(dirname "$self")")
program="$prefix/lib/mekvin/mekvin"
pictures="$prefix/share/mekvin/MekvinFiles"

if [ ! -x "$program" ] || [ ! -d "$pictures" ]; then
    echo "mekvin: the program or its pictures are missing under $prefix" >&2
    exit 1
fi

# Real windows need a display: say so, rather than let Qt abort.
case "${QT_QPA_PLATFORM:-}" in
    "" | xcb* | wayland*)
        if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
            echo "mekvin: no display to open the window on (DISPLAY is not set)" >&2
            exit 1
        fi
        ;;
esac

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
for picture in "$pictures"/*.bmp; do
    [ -f "$picture" ] || continue
    entry="$data/$(basename "$picture")"
    if [ -L "$entry" ] && [ "$(readlink "$entry")" != "$picture" ]; then
        rm -f "$entry"
    fi
    if [ ! -e "$entry" ] && [ ! -L "$entry" ]; then
        ln -s "$picture" "$entry"
    fi
done

# A folder without a settings file gets a copy of the course's own (a copy: the program
# rewrites it, and the installed one is shared).
settings="$data/Mekvin.sta"
if [ ! -e "$settings" ] && [ ! -L "$settings" ] && [ -f "$pictures/Mekvin.sta" ]; then
    cp "$pictures/Mekvin.sta" "$settings"
    chmod u+w "$settings"
fi

cd "$home"
exec "$program"
