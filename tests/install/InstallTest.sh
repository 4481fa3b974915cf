#!/usr/bin/env bash
# InstallTest.sh CMAKE BUILD_DIR ROOT APP_ID
set -euo pipefail
cmake=$1 build=$2 root=$3 id=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$root"
DESTDIR="$root" "$cmake" --install "$build" --prefix /usr >/dev/null
usr="$root/usr"

[ -x "$usr/games/fruitpress" ] || fail "no program at usr/games/fruitpress"
for size in 16 32 48 64 128 256 512; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/fruitpress.png"
  [ -s "$icon" ] || fail "missing icon $icon"
  # A PNG's width and height sit at bytes 16..23 of its header.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')
  want=" 0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))"
  [ "$dims" = "$want" ] || fail "icon $icon is not ${size}x${size} ($dims)"
done

desktop="$usr/share/applications/$id.desktop"
metainfo="$usr/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "metainfo does not validate"
grep -q '^Exec=fruitpress$' "$desktop" || fail "desktop entry does not start fruitpress"

# The installed program, run from elsewhere, with nothing of the source or build tree around.
data="$root/data"
(cd "$root" && "$usr/games/fruitpress" --headless --frames 30 --data-dir "$data" --quiet) \
  || fail "installed program did not run"
[ -d "$data" ] || fail "installed program wrote no data folder"
echo "installed and ran from $root"
