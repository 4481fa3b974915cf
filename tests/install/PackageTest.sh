#!/usr/bin/env bash
# PackageTest.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1 out=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/fruitpress_*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
for pkg in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 libcurl4 fonts-dejavu-core; do
  grep -q "$pkg" <<<"$depends" || fail "the package does not depend on $pkg: $depends"
done
# The game mixes its sounds itself.
grep -q "libsdl2-mixer" <<<"$depends" && fail "the package still depends on SDL2_mixer: $depends"
contents=$(dpkg-deb --contents "$deb")
grep -q '\./usr/games/fruitpress$' <<<"$contents" || fail "no /usr/games/fruitpress in the package"
echo "built $deb"
