#!/usr/bin/env bash
# Builds the Debian package (Release, in build-package/) and prints where it is. Install it with
#   sudo apt install ./build-package/tagsmith_<version>_<arch>.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target tagsmith gifview
(cd "$build" && cpack -G DEB >/dev/null)
find "$build" -maxdepth 1 -name 'tagsmith_*.deb' -newer "$build/CPackConfig.cmake" -print
