#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there: the very files, the
# desktop entry and software metadata as their validators see them, the manual pages, the
# programs themselves, and the entry among the applications that open HTML pages.
#   install_layout.sh <build folder> <version>
set -euo pipefail
build="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

expected="bin/gifview
bin/tagsmith
share/applications/tagsmith.desktop
share/doc/tagsmith/LICENSE
share/doc/tagsmith/copyright
share/icons/hicolor/scalable/apps/tagsmith.svg
share/man/man1/gifview.1.gz
share/man/man1/tagsmith.1.gz
share/metainfo/org.tagsmith.Tagsmith.metainfo.xml"
landed="$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)"
[ "$landed" = "$expected" ] || fail "installed files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$landed"))"

for program in tagsmith gifview; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not executable"
done
[ "$("$prefix/bin/tagsmith" --version)" = "Tagsmith $version" ] || fail "tagsmith --version"
[ "$("$prefix/bin/gifview" --version)" = "gifview $version" ] || fail "gifview --version"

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
