#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or the
# folder given as the first argument) and runs the whole test suite there; any finding fails.
set -eu
cd "$(dirname "$0")/.."
src=$(pwd)
build=${1:-build-asan}

# float-cast-overflow is not part of GCC's "undefined" group; huge settings make it the likeliest.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEKVIN_SANITIZE=ON \
    -DMEKVIN_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=float-cast-overflow" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# Every report ends the test that made it; leaks inside the system font and message-bus
# libraries, which keep their caches until exit, are not ours.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$src/tests/robust/lsan.supp:print_suppressions=0"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900
