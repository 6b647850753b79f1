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

self=$(readlink -f -- "$0")
prefix=$(dirname -- "$(dirname -- "$self")")
program="$prefix/lib/mekvin/mekvin"
pictures="$prefix/share/mekvin/MekvinFiles"

if [ ! -x "$program" ] || [ ! -d "$pictures" ]; then
    echo "mekvin: the program or its pictures are missing under $prefix" >&2
    exit 1
fi

# Real windows need a display of either kind: say so, rather than let Qt abort.
case "${QT_QPA_PLATFORM:-}" in
    "" | xcb* | wayland*)
        if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
            echo "mekvin: no display to open the window on (DISPLAY is not set)" >&2
            exit 1
        fi
        ;;
esac

# XDG_DATA_HOME counts only as an absolute path, as the XDG rules say.
case "${XDG_DATA_HOME:-}" in
    /*) base="$XDG_DATA_HOME" ;;
    *)
        if [ -n "${HOME:-}" ]; then
            base="$HOME/.local/share"
        else
            echo "mekvin: neither XDG_DATA_HOME nor HOME is set" >&2
            exit 1
        fi
        ;;
esac
home="$base/mekvin"
data="$home/MekvinFiles"
mkdir -p -- "$data"

# Links among the pictures that lead nowhere (a picture dropped by an update, an old install
# place) go first; any other entry is the user's own.
for entry in "$data"/*.bmp; do
    if [ -L "$entry" ] && [ ! -e "$entry" ]; then
        rm -f -- "$entry"
    fi
done
# Every installed picture gets its link, also where a link leads to another install; a file of
# the user's own under that name stays. Launchers started at once make the same links: a link
# another one has just made is as good as one's own.
for picture in "$pictures"/*.bmp; do
    [ -f "$picture" ] || continue
    entry="$data/$(basename -- "$picture")"
    if [ -L "$entry" ] && [ "$(readlink -- "$entry")" != "$picture" ]; then
        rm -f -- "$entry"
    fi
    if [ ! -e "$entry" ] && [ ! -L "$entry" ]; then
        ln -s -- "$picture" "$entry" 2>/dev/null || [ -L "$entry" ] || [ -e "$entry" ] || {
            echo "mekvin: cannot make the link $entry" >&2
            exit 1
        }
    fi
done

# A folder without a settings file gets a copy of the course's own (a copy: the program
# rewrites it, and the installed one is shared), made whole beside it and then linked under its
# name, which fails harmlessly where another launcher was first. A user's link to a settings
# file elsewhere stays, also when that file is away (a memory stick not in): the program then
# starts with its built-in settings, and says so here.
settings="$data/Mekvin.sta"
course="$pictures/Mekvin.sta"
if [ -L "$settings" ] && [ ! -e "$settings" ]; then
    echo "mekvin: the settings file $settings leads to $(readlink -- "$settings"), which is not there; the program starts with its built-in settings" >&2
elif [ ! -e "$settings" ] && [ ! -L "$settings" ] && [ -e "$course" ]; then
    copy=$(mktemp -- "$data/.Mekvin.sta.XXXXXX") || exit 1
    if cat -- "$course" >"$copy" 2>/dev/null; then
        chmod -- "$(printf '%o' $((0666 & ~$(umask))))" "$copy"
        ln -- "$copy" "$settings" 2>/dev/null || true
    else
        echo "mekvin: cannot read the course's settings file $course; the program starts with its built-in settings" >&2
    fi
    rm -f -- "$copy"
fi

cd -- "$home"
exec "$program"
