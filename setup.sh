#!/usr/bin/env bash
# Sets up a Debian 12 machine for the engine, builds it, and then either starts the demo game
# (`./setup.sh run`) or runs the whole test suite (`./setup.sh test`).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev clang-format clang-format-14
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libopenal-dev libopenal1 libsndfile1-dev libopenmpt-dev
  libzip-dev libpugixml-dev libopenjp2-7-dev libtiff-dev libpng-dev libjpeg-dev zlib1g-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
  libegl1-mesa libgl1-mesa-dri libegl-mesa0 xvfb xauth
  unzip zip locales xdotool
)

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
  # A German locale lets the tests check that numbers never follow the user's locale.
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
    as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen || true
    as_root locale-gen >/dev/null 2>&1 || true
  fi
}

JOBS=$(nproc 2>/dev/null || echo 2)

# The program, the tests and the benchmarks: optimised, with line tables only (a backtrace or a
# debugger still names file, line and function; full debug information would make the build a
# good deal slower and larger).
NORMAL=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")

stage() { # also says how much disk is left, and the processor time taken so far
  local f ticks
  read -r -a f </proc/$$/stat # fields 16 and 17: the time of the finished child processes
  ticks=$((f[15] + f[16]))
  echo "== $* ($((SECONDS / 60)) min $((SECONDS % 60)) s in, processor time so far" \
    "$((ticks / 100 / 60)) min $((ticks / 100 % 60)) s, $(df -h --output=avail . | tail -1 | tr -d ' ') free)"
}

configure() { # configure DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

build() { # build DIR TARGETS [cmake options...]: configures DIR, then builds only TARGETS
  local dir=$1 targets=$2; shift 2
  configure "$dir" "$@"
  # shellcheck disable=SC2086 # TARGETS is a list of target names
  cmake --build "$dir" -j "$JOBS" --target $targets
}

# The formatter the check runs, by its version: another clang-format lays some lines out
# otherwise, and would fail the check on code that keeps .clang-format.
CLANG_FORMAT=clang-format-14

check_format() { # fails on a C++ file of ours that the formatter would change, naming it
  find src tests tools bench fuzz -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \
    -o -name '*.c' -o -name '*.inc' \) -print0 | sort -z |
    xargs -0 "$CLANG_FORMAT" --dry-run --Werror
}

run_tests() { # run_tests DIR
  # The tests' environment (null sound outputs, sanitizer options) and time limit come with
  # CTest; the GL tests get a private Xvfb for the run. -noreset: by default Xvfb resets itself
  # each time its last client leaves and drops a client that connects just then, whose test
  # would skip for want of a display.
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --test-dir "$1" -j "$JOBS" --output-on-failure
}

case "${1:-}" in
  run)
    install_missing
    # Only the program and the demo game: the build lays the game out as the engine expects it,
    # the program with data/ beside it.
    build build "tavrikengine demo_data" "${NORMAL[@]}"
    exec ./build/tavrikengine
    ;;
  test)
    install_missing
    stage "format"
    # Before the long build, so that a file left unformatted fails at once.
    check_format
    stage "build"
    # Everything: the program, the demo game, the tests and the benchmarks.
    build build all "${NORMAL[@]}"
    stage "tests"
    run_tests build
    stage "sanitizer build"
    # The same tests under AddressSanitizer and UndefinedBehaviorSanitizer (with the program,
    # which one of them starts in a real window), and the game-file parsers' fuzz targets, in one
    # build with clang: the engine is compiled once for both.
    build build-asan "all_tests tavrikengine all_fuzz" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
      -DENGINE_SANITIZE=ON -DENGINE_FUZZ=ON -DENGINE_BENCH=OFF
    stage "tests under the sanitizers"
    run_tests build-asan
    stage "fuzzing"
    # Each fuzz target on its own core, for a bounded time.
    find build-asan -maxdepth 1 -type f -executable -name 'fuzz_*' | sort |
      FUZZ_SECONDS="${FUZZ_SECONDS:-30}" xargs -r -P "$JOBS" -n 1 tools/fuzzone.sh
    stage "done"
    ;;
  *)
    echo "usage: ./setup.sh run | test" >&2
    exit 2
    ;;
esac
