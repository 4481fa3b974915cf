#!/usr/bin/env bash
# Builds a release of fruitpress and packs it as a Debian package: build/package/fruitpress_*.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DFP_BUILD_TESTS=OFF -DFP_BUILD_BENCH=OFF
cmake --build build/package -j "${JOBS:-$(nproc)}"
(cd build/package && cpack)
deb=$(ls build/package/fruitpress_*.deb)
dpkg-deb --info "$deb" | sed -n '/Depends/p'
echo "built $deb (install it with: sudo apt install ./$deb)"
