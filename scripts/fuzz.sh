#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each one in turn for a while, then prints
# per target how many inputs it ran and whether it found anything. Exits non-zero when one did.
#
#   scripts/fuzz.sh [--seconds N] [target...]   # N seconds per target, 60 by default
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

seconds=60
targets=()
while (($#)); do
    case "$1" in
    --seconds)
        [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "--seconds takes a whole number" >&2; exit 2; }
        seconds="$2"
        shift 2
        ;;
    -h | --help)
        sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    -*)
        echo "unknown option: $1" >&2
        exit 2
        ;;
    *)
        targets+=("$1")
        shift
        ;;
    esac
done

"$root/scripts/setup.sh" clang libclang-rt-14-dev lld

build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja >/dev/null
cmake --build "$build"

if ((${#targets[@]} == 0)); then
    for seeds in "$root"/fuzz/corpus/*/; do
        targets+=("$(basename "$seeds")")
    done
fi

# Replace All checks each input against the rule done step by step, which costs the square of
# the input's length; short inputs find its faults as well.
declare -A max_len=([text_replace]=512)

found=0
summary=()
for target in "${targets[@]}"; do
    binary="$build/fuzz_$target"
    [ -x "$binary" ] || { echo "no such fuzz target: $target" >&2; exit 2; }
    # New inputs go to the build folder; the seeds in fuzz/corpus are only read.
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    log="$build/logs/$target.log"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    options=(-max_total_time="$seconds" -max_len="${max_len[$target]:-4096}" -timeout=10
             -print_final_stats=1 -artifact_prefix="$findings/")
    [ -f "$root/fuzz/$target.dict" ] && options+=(-dict="$root/fuzz/$target.dict")
    echo "== $target: ${seconds}s (log: ${log#"$root"/})"
    status=0
    "$binary" "${options[@]}" "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
    runs="$(grep -o 'number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)"
    if ((status == 0)); then
        summary+=("$(printf '%-14s %10s runs   nothing found' "$target" "${runs:-?}")")
    else
        found=1
        artifact="$(grep -o 'Test unit written to .*' "$log" | tail -1 | sed 's/Test unit written to //' || true)"
        summary+=("$(printf '%-14s %10s runs   FOUND: %s' "$target" "${runs:-?}" "${artifact:-see the log}")")
        grep -E 'check failed|ERROR:|SUMMARY:|runtime error' "$log" | head -5 | sed 's/^/    /'
    fi
done

echo
printf '%s\n' "${summary[@]}"
exit "$found"
