#!/usr/bin/env bash
# Makes the Debian package from the build, reads its control data, unpacks it and runs the
# programs it holds.
#   debian_package.sh <build folder> <version> <module probe>
set -euo pipefail
build="$1"
version="$2"
probe="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
deb="$(find "$work/out" -maxdepth 1 -name 'tagsmith_*.deb')"
[ -n "$deb" ] || fail "no package made"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tagsmith ] || fail "package name"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
depends="$(field Depends)"
echo "Depends: $depends"
# The package names alone, one a line.
needs="$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")"
# The libraries the programs and their modules load, the plugins no link shows, and the opener
# for previews.
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 \
    libqt6network6 libqt6websockets6 libtidy5deb1 xdg-utils; do
    grep -Fxq "$package" <<<"$needs" || fail "Depends lacks $package"
done
# A program whose relocations are packed needs a loader that reads them, which no symbol says.
if readelf -V "$build/tagsmith" | grep -q GLIBC_ABI_DT_RELR; then
    grep -q 'libc6 (>= 2\.36)' <<<"$depends" || fail "Depends lets an older libc6 load packed relocations"
fi
# The editing widget is built into the program.
! grep -q qscintilla <<<"$needs" || fail "Depends names the QScintilla library"
grep -q qt6-translations-l10n <<<"$(field Recommends)" || fail "Recommends lacks the translations"

dpkg-deb -x "$deb" "$work/root"
[ -f "$work/root/usr/share/applications/tagsmith.desktop" ] || fail "no desktop entry under /usr"
[ "$("$work/root/usr/bin/tagsmith" --version)" = "Tagsmith $version" ] || fail "tagsmith --version"
[ "$("$work/root/usr/bin/gifview" --version)" = "gifview $version" ] || fail "gifview --version"
# Each library the programs need is one the dependencies bring. Only this architecture's copy
# counts: another package (a 32-bit libc, say) may hold a file of the same name elsewhere.
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
modules="$(find "$work/root/usr/lib" -path '*/tagsmith/*.so')"
[ "$(wc -l <<<"$modules")" = 4 ] || fail "the modules are not all in the package: $modules"
for file in "$work/root/usr/bin/tagsmith" "$work/root/usr/bin/gifview" $modules; do
    for library in $(objdump -p "$file" | awk '/NEEDED/ {print $2}'); do
        owner="$(dpkg -S "*/$multiarch/$library" 2>/dev/null | head -1 | cut -d: -f1)"
        [ -n "$owner" ] || fail "no package holds $library"
        grep -Fxq "$owner" <<<"$needs" || fail "$library ($owner) is not a dependency"
    done
done
# The packaged editor finds its checker module where the package puts it.
printf '<!DOCTYPE html>\n<p><foo>x</foo>\n' >"$work/page.html"
status=0
checked="$("$work/root/usr/bin/tagsmith" --check "$work/page.html" 2>&1)" || status=$?
[ "$status" = 1 ] || fail "the packaged tagsmith --check: status $status: $checked"
# And its print and SVG modules, loaded by the same code from the same place.
cp "$probe" "$work/root/usr/bin/"
probed="$work/root/usr/bin/$(basename "$probe")"
loaded="$(QT_QPA_PLATFORM=offscreen "$probed" 2>"$work/probe.log")" ||
    fail "the packaged modules: $(cat "$work/probe.log")"
print="$(sed -n 1p <<<"$loaded")"
svg="$(sed -n 2p <<<"$loaded")"
[ "$(basename "$print")" = libtagsmith-print.so ] && grep -Fxq "$print" <<<"$modules" ||
    fail "the print module loaded: $print"
[ "$(basename "$svg")" = libtagsmith-svg.so ] && grep -Fxq "$svg" <<<"$modules" ||
    fail "the SVG module loaded: $svg"
echo "packaged and checked: $(basename "$deb")"
