#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and
# builds. Usage: [BUILD_TARGET=name] [EXTRA_PACKAGES="pkg ..."] scripts/setup.sh [BUILD_DIR] [extra cmake args...]
# Every script configures a folder the same way (warnings are errors on our own targets),
# so playing and testing in one folder never rebuild each other's work. BUILD_TARGET
# builds one target (and what it needs) instead of everything.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift || true

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev libsdl2-dev libimgui-dev libglm-dev nlohmann-json3-dev
  libspng-dev libpng-dev libepoxy-dev libegl-dev libgl-dev libgl1-mesa-dri
  libopencv-dev
  xvfb xauth fonts-dejavu-core
  python3
)
# A caller that needs more (scripts/fuzz.sh: clang) names it here.
# shellcheck disable=SC2206
packages+=(${EXTRA_PACKAGES:-})

# shellcheck source=scripts/debian_packages.sh
. "$here/scripts/debian_packages.sh"
install_missing_packages "${packages[@]}"

jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DWOOL_WERROR=ON "$@"
if [ -n "${BUILD_TARGET:-}" ]; then
  cmake --build "$build" -j "$jobs" --target "$BUILD_TARGET"
else
  cmake --build "$build" -j "$jobs"
fi
