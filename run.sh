#!/usr/bin/env bash
# Installs what the build needs and builds both programs.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
echo "Built build/src/frontend/Kalvo and build/src/config/Brimset"
