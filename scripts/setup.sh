#!/bin/sh
# Installs the Debian packages that building, running and testing need, then configures and
# builds everything into build/ (the program, its data folder, the tests and benchmarks).
set -eu
cd "$(dirname "$0")/.."

packages="g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev libfreetype-dev
    libgtest-dev libgmock-dev libbenchmark-dev libgif-dev libwebp-dev libavcodec-dev
    libavformat-dev libavutil-dev ffmpeg chromium fonts-liberation2
    xvfb xauth xdotool x11-utils imagemagick poppler-utils openbox qt6-translations-l10n
    locales util-linux
    desktop-file-utils appstream appstream-util dpkg-dev file lintian man-db
    clang libclang-rt-14-dev python3"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    $sudo apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi

# The comma locale that the tests of numbers under a decimal comma need.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
        echo 'ru_RU.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen
fi

# MEKVIN_WERROR=ON (the continuous integration's) turns every warning into an error.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEKVIN_WERROR="${MEKVIN_WERROR:-OFF}"
cmake --build build --parallel "$(nproc)"
