#!/bin/sh
# Builds everything and starts the program in the folder that holds its data folder MekvinFiles/.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh
cd build
exec ./mekvin
