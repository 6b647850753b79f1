#!/bin/sh
# Builds the fuzz targets if needed and runs one of them, or all in turn, for a given time.
#
#   fuzz/run.sh TARGET SECONDS     TARGET: settings_file, picture, number_check, conversions, all
#
# MEKVIN_FUZZ_BUILD names the build folder (default build-fuzz); MEKVIN_FUZZ_JOBS > 1 runs that
# many fuzzing processes side by side. New inputs go to BUILD/fuzz/work/TARGET, a failing input
# to BUILD/fuzz/artifacts/; the committed starting inputs in fuzz/corpus/TARGET are only read.
# Prints how many inputs each target ran; exits non-zero when a target finds a fault.
set -eu
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
    echo "usage: fuzz/run.sh settings_file|picture|number_check|conversions|all SECONDS" >&2
    exit 2
fi
target=$1 seconds=$2
build=${MEKVIN_FUZZ_BUILD:-build-fuzz}
jobs=${MEKVIN_FUZZ_JOBS:-1}
all="settings_file picture number_check conversions"
[ "$target" = all ] && targets=$all || targets=$target
for t in $targets; do
    case " $all " in *" $t "*) ;; *) echo "fuzz: unknown target $t" >&2; exit 2 ;; esac
done

if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DMEKVIN_FUZZ=ON -DMEKVIN_BUILD_TESTS=OFF \
        -DMEKVIN_BUILD_BENCH=OFF >/dev/null
fi
names=$(for t in $targets; do printf 'fuzz_%s ' "$t"; done)
# shellcheck disable=SC2086
if ! cmake --build "$build" --parallel "$(nproc)" --target $names >"$build/fuzz-build.log" 2>&1
then
    tail -n 40 "$build/fuzz-build.log" >&2
    exit 1
fi

status=0
for t in $targets; do
    # Each target's input size and, for pictures, the largest allocation a picture within the
    # loader's limits needs (64 Mpixels of 32 bits) and a little more; decoding such a picture
    # takes up to about 10 s with the sanitizers, so a hang is a run over 30 s there.
    case $t in
        picture) options="-max_len=4096 -timeout=30 -rss_limit_mb=2048 -malloc_limit_mb=300" ;;
        settings_file) options="-max_len=512 -timeout=10" ;;
        *) options="-max_len=64 -timeout=10" ;;
    esac
    work="$build/fuzz/work/$t" artifacts="$build/fuzz/artifacts"
    mkdir -p "$work" "$artifacts"
    log="$build/fuzz/$t.log"
    [ "$jobs" -gt 1 ] && options="$options -fork=$jobs -ignore_crashes=0"
    # shellcheck disable=SC2086
    if "$build/fuzz/fuzz_$t" "$work" "fuzz/corpus/$t" -max_total_time="$seconds" $options \
        -print_final_stats=1 -artifact_prefix="$artifacts/$t-" >"$log" 2>&1; then
        result=passed
    else
        result=FAILED
        status=1
    fi
    # The count of inputs: the final statistics of one process, or the fork mode's last line.
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
    [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9][0-9]*\):* .*/\1/p' "$log" | tail -n1)
    echo "fuzz_$t: $result, ${runs:-?} inputs in $seconds s (log $log)"
    if [ "$result" = FAILED ]; then
        grep -E 'check failed|runtime error|ERROR: |SUMMARY|Test unit written' "$log" |
            head -n 20 >&2
    fi
done
exit $status
