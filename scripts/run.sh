#!/bin/sh
# Builds everything (installing what is missing) and starts the program in build/, the folder
# that holds its data folder MekvinFiles/; it may be called from any folder.
#
#   sh scripts/run.sh                 installs, builds and starts
#   sh scripts/run.sh --built DIR     starts the program of the build in DIR as it is
set -eu
build=""
if [ "${1:-}" = --built ]; then
    [ $# -ge 2 ] || { echo "run.sh: --built needs the build folder" >&2; exit 2; }
    build=$(cd "$2" && pwd)
fi
cd "$(dirname "$0")/.."
if [ -z "$build" ]; then
    sh scripts/setup.sh
    build=$PWD/build
fi
cd "$build"
exec ./src/app/mekvin
