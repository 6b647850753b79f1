#!/bin/sh
# Builds everything and runs every test, ending with CTest's summary.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh
cd build
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
