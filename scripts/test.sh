#!/bin/sh
# Builds everything and runs every test, ending with CTest's summary.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh
cd build
ctest --output-on-failure --parallel "$(nproc)" --timeout 600

# Robustness passes, once the suite above has passed: the whole suite again in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, and 30 seconds of each fuzz target. Their
# logs go to build-asan/suite.log and build-fuzz/fuzz/; then the suite's summary is printed
# again, so that it stays the last thing printed.
cd ..
started=$(date +%s)
log=build-asan/suite.log
mkdir -p build-asan
if ! sh scripts/sanitize.sh build-asan >"$log" 2>&1; then
    grep -E -A20 'runtime error|ERROR: (Address|Leak)Sanitizer|\*\*\*Failed|FAILED' "$log" |
        head -n 200
    tail -n 30 "$log"
    echo "sanitizer suite: FAILED (log $log)"
    exit 1
fi
sanitized=$(date +%s)
echo "sanitizer suite: $(grep -E 'tests passed' "$log" | tail -n 1)," \
    "$((sanitized - started)) s with its build"
MEKVIN_FUZZ_BUILD=build-fuzz sh fuzz/run.sh all 30
echo "fuzz pass: $(($(date +%s) - sanitized)) s with its build"

# The summary of the plain suite above, from CTest's own log of that run.
awk '/^[0-9]+\/[0-9]+ Test: / { total++ } /^Test Failed/ { failed++ }
     END { passed = total - failed
           printf "\n%d%% tests passed, %d tests failed out of %d\n\n", int(100 * passed / total),
                  failed, total
           printf "%d passed, %d failed\n", passed, failed }' build/Testing/Temporary/LastTest.log
