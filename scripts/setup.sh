#!/usr/bin/env bash
# Installs what building Tagsmith needs on Debian 12, and nothing when it is all there already.
# Further packages named as arguments are installed with them (the fuzzing script's compiler).
set -euo pipefail
packages=(g++ cmake ninja-build patch qt6-base-dev libqt6svg6 qt6-svg-dev
          libgl-dev xdg-utils acl poppler-utils fonts-dejavu-core qt6-websockets-dev chromium libtidy-dev libfontconfig-dev "$@")
# Qt's own dialog texts in the user's language, and the tools that make and check the package.
packages+=(qt6-translations-l10n desktop-file-utils appstream dpkg-dev file libglib2.0-bin groff-base)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
