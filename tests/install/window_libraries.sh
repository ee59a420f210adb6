#!/usr/bin/env bash
# The window starts without the libraries only some runs need: the editor's program links
# neither Qt Network, Qt WebSockets, libtidy, Qt Print Support nor Qt SVG, a start of the window
# loads none of them, and the modules that use them do link them.
#   window_libraries.sh <editor program> <DevTools module> <checker module> <print module>
#                       <SVG module>
set -euo pipefail
program="$1"
devtools="$2"
tidy="$3"
print="$4"
svg="$5"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
unwanted='libQt6Network|libQt6WebSockets|libtidy|libQt6PrintSupport|libQt6Svg'

links="$(needed "$program")"
[ -n "$links" ] || fail "no NEEDED entry read from $program"
! grep -E "$unwanted" <<<"$links" || fail "the editor links what only its modules need"
# Nor through a library it links.
! ldd "$program" | grep -E "$unwanted" || fail "the editor loads what only its modules need"

grep -q '^libQt6Network\.' <<<"$(needed "$devtools")" || fail "$devtools does not link Qt Network"
grep -q '^libQt6WebSockets\.' <<<"$(needed "$devtools")" ||
    fail "$devtools does not link Qt WebSockets"
grep -q '^libtidy' <<<"$(needed "$tidy")" || fail "$tidy does not link libtidy"
grep -q '^libQt6PrintSupport\.' <<<"$(needed "$print")" ||
    fail "$print does not link Qt Print Support"
grep -q '^libQt6Svg\.' <<<"$(needed "$svg")" || fail "$svg does not link Qt SVG"

# A start of the window up to its first paint, in a home of its own, with the loader saying
# what it opens.
mkdir -p "$work/config" "$work/cache" "$work/state" "$work/data"
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
    XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen \
    TAGSMITH_QUIT_WHEN_SHOWN=1 LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loader" \
    timeout 60 "$program" >/dev/null 2>&1 || fail "the window did not start and quit"
opened="$(cat "$work"/loader.* | sed -n 's/.*file=\([^ ]*\).*/\1/p' | sort -u)"
grep -q 'libQt6Widgets' <<<"$opened" || fail "the loader's account names no Qt library"
! grep -E "$unwanted|libtagsmith-" <<<"$opened" || fail "a start of the window loads them"
echo "the window starts without: $(tr '|' ' ' <<<"$unwanted")"
