#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there: the very files, the
# desktop entry and software metadata as their validators see them, the manual pages, the
# programs themselves, and the entry among the applications that open HTML pages.
#   install_layout.sh <build folder> <version> <module probe>
set -euo pipefail
build="$1"
version="$2"
probe="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
# The modules' folder of the library tree, as the build was configured (lib, or lib/<multiarch>
# for /usr).
libdir="$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")"
modules="$libdir/tagsmith"

expected="$(sort <<EOF
bin/gifview
bin/tagsmith
$modules/libtagsmith-devtools.so
$modules/libtagsmith-print.so
$modules/libtagsmith-svg.so
$modules/libtagsmith-tidy.so
share/applications/tagsmith.desktop
share/doc/tagsmith/LICENSE
share/doc/tagsmith/copyright
share/icons/hicolor/scalable/apps/tagsmith.svg
share/man/man1/gifview.1.gz
share/man/man1/tagsmith.1.gz
share/metainfo/org.tagsmith.Tagsmith.metainfo.xml
EOF
)"
landed="$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)"
[ "$landed" = "$expected" ] || fail "installed files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$landed"))"

for program in tagsmith gifview; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not executable"
done
[ "$("$prefix/bin/tagsmith" --version)" = "Tagsmith $version" ] || fail "tagsmith --version"
[ "$("$prefix/bin/gifview" --version)" = "gifview $version" ] || fail "gifview --version"
for module in "$prefix/$modules"/*.so; do
    [ "$(stat -c %a "$module")" = 644 ] || fail "$module is not installed as a library (644)"
done
# The installed editor finds its checker module from its own place, in the library tree.
printf '<!DOCTYPE html>\n<p><foo>x</foo>\n' >"$work/page.html"
status=0
checked="$("$prefix/bin/tagsmith" --check "$work/page.html" 2>&1)" || status=$?
[ "$status" = 1 ] || fail "the installed tagsmith --check: status $status: $checked"
grep -q "page.html:2:4: error:" <<<"$checked" || fail "the installed tagsmith --check: $checked"
# And its print and SVG modules, loaded by the same code from the same place.
cp "$probe" "$prefix/bin/"
probed="$prefix/bin/$(basename "$probe")"
loaded="$(QT_QPA_PLATFORM=offscreen "$probed" 2>"$work/probe.log")" ||
    fail "the installed modules: $(cat "$work/probe.log")"
[ "$loaded" = "$prefix/$modules/libtagsmith-print.so
$prefix/$modules/libtagsmith-svg.so" ] || fail "the modules loaded: $loaded"

entry="$prefix/share/applications/tagsmith.desktop"
report="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $report"
! grep -Eq "error|warning" <<<"$report" || fail "desktop-file-validate: $report"
grep -qx 'Exec=tagsmith %f' "$entry" || fail "the entry does not start tagsmith with the file"
icon="$(sed -n 's/^Icon=//p' "$entry")"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon named $icon"

metainfo="$prefix/share/metainfo/org.tagsmith.Tagsmith.metainfo.xml"
report="$(appstreamcli validate --no-net "$metainfo" 2>&1)" || fail "appstreamcli: $report"
grep -q '<launchable type="desktop-id">tagsmith.desktop</launchable>' "$metainfo" ||
    fail "the metadata does not launch the installed entry"

for page in tagsmith gifview; do
    warnings="$(zcat "$prefix/share/man/man1/$page.1.gz" | groff -man -ww -z -Tutf8 2>&1)"
    [ -z "$warnings" ] || fail "$page.1: $warnings"
    zcat "$prefix/share/man/man1/$page.1.gz" | grep -q "Tagsmith $version" || fail "$page.1 version"
done

# What a desktop does once the entry is installed: the MIME cache (a package's trigger builds
# it), then the list that "Open with" shows, read from the temporary prefix alone.
update-desktop-database "$prefix/share/applications"
mkdir -p "$work/home/data" "$work/home/config"
for type in text/html application/xhtml+xml; do
    apps="$(PATH="$prefix/bin:$PATH" XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$work/home/data" \
        XDG_CONFIG_HOME="$work/home/config" gio mime "$type")"
    grep -Eq $'^\ttagsmith.desktop$' <<<"$apps" || fail "tagsmith is not offered for $type: $apps"
done
echo "installed and checked: $(wc -l <<<"$landed") files"
