#!/usr/bin/env bash
# One entry point for a fresh Debian machine:
#   ./bootstrap.sh deps     install the Debian packages the build and tests need
#   ./bootstrap.sh build    deps, then configure and build (build/)
#   ./bootstrap.sh test     build, then run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libxml2-dev zlib1g-dev libcurl4-openssl-dev libssl-dev libpcre2-dev
  nlohmann-json3-dev libzip-dev libpng-dev libjpeg-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  qpdf poppler-utils
)

deps() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

build() {
  deps
  cmake -S . -B "${BUILD_DIR:-build}" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_ARGS:-}
  cmake --build "${BUILD_DIR:-build}"
}

run_tests() {
  build
  ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
}

case "${1:-test}" in
  deps) deps ;;
  build) build ;;
  test) run_tests ;;
  *) echo "usage: $0 [deps|build|test]" >&2; exit 2 ;;
esac
