#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs the whole suite headless.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

build=${BUILD_DIR:-build}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVO_WERROR="$werror"
cmake --build "$build" --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
export KALVO_SOURCE_DIR="$PWD"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
