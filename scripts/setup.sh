#!/bin/sh
# Installs the Debian packages that building, running and testing need, then configures and
# builds everything into build/ (the program, its data folder, the tests and benchmarks).
set -eu
cd "$(dirname "$0")/.."

packages="g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2
    xvfb xauth xdotool x11-utils imagemagick
    desktop-file-utils appstream dpkg-dev file
    clang libclang-rt-14-dev python3"

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
