#!/usr/bin/env bash
# One entry point for a fresh Debian machine:
#   ./bootstrap.sh deps     install the Debian packages the build and tests need
#   ./bootstrap.sh build    deps, then configure and build (build/)
#   ./bootstrap.sh test     build in CI's build type (no debug information), then run
#                           every test, each fuzz target's seeds among them
#   ./bootstrap.sh fuzz     build the libFuzzer targets (clang, build-fuzz/) and run
#                           each once over its seed corpus
#   ./bootstrap.sh example  deps, build morvik and the example package, format the example
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config mold
  libxml2-dev zlib1g-dev libcurl4-openssl-dev libssl-dev libmd-dev libpcre2-dev
  nlohmann-json3-dev libzip-dev libpng-dev libjpeg-dev libgif-dev librsvg2-dev liblcms2-dev
  hyphen-en-us hyphen-de libvoikko1 voikko-fi
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  qpdf poppler-utils mupdf-tools zbar-tools
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-urw-base35
  clang libclang-rt-14-dev locales
  qt6-base-dev libqscintilla2-qt6-dev
  libmupdf-dev libharfbuzz-dev libmujs-dev libgumbo-dev libopenjp2-7-dev libjbig2dec0-dev
  zip unzip openssl libxml2-utils
)

# A decimal-comma locale, so tests can show numbers never follow the process locale.
LOCALE_NEEDED=de_DE.UTF-8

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
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo sed -i "s/^# *\(${LOCALE_NEEDED} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${LOCALE_NEEDED} UTF-8" /etc/locale.gen || echo "${LOCALE_NEEDED} UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
  fi
}

build() {
  deps
  cmake -S . -B "${BUILD_DIR:-build}" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_ARGS:-}
  cmake --build "${BUILD_DIR:-build}"
}

run_tests() {
  BUILD_TYPE="${BUILD_TYPE:-CI}" build
  ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
}

# The libFuzzer build for fuzzing runs (tests/fuzz/run.sh NAME SECONDS); CI runs the same
# targets over their seeds in the main build (the tests fuzz.NAME).
fuzz() {
  deps
  CC=clang CXX=clang++ cmake -S . -B "${FUZZ_DIR:-build-fuzz}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMORVIK_FUZZ=ON -DMORVIK_TESTS=OFF -DMORVIK_BENCH=OFF
  cmake --build "${FUZZ_DIR:-build-fuzz}" --target fuzzers
  BUILD_DIR="${FUZZ_DIR:-build-fuzz}" tests/fuzz/run.sh
}

# Formats the example package with morvik and says where the PDF is.
example() {
  deps
  local dir="${BUILD_DIR:-build}"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_ARGS:-}
  cmake --build "$dir" --target morvik example_package
  local pkg="$dir/out/examples/report"
  if ! "$dir/out/morvik" "$pkg/report.xml" -o "$pkg/output/report.pdf"; then
    echo "Formatting the example failed; the messages above say why." >&2
    exit 1
  fi
  echo "The example PDF is $(realpath "$pkg/output/report.pdf")"
}

case "${1:-test}" in
  deps) deps ;;
  build) build ;;
  test) run_tests ;;
  fuzz) fuzz ;;
  example) example ;;
  *) echo "usage: $0 [deps|build|test|fuzz|example]" >&2; exit 2 ;;
esac
