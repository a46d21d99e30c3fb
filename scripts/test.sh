#!/usr/bin/env bash
# Builds Featherly and its data set, then runs every test (the window tests run offscreen).
#
#   ./scripts/test.sh              the normal build in build/
#   ./scripts/test.sh --sanitize   the whole suite again under AddressSanitizer and
#                                  UndefinedBehaviorSanitizer, in build-sanitize/, with the data
#                                  set of build/bin (built first when it is not there)
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=0
for arg in "$@"; do
  case $arg in
    --sanitize) sanitize=1 ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
  esac
done
./scripts/setup-debian.sh
jobs=${FEATHERLY_JOBS:-$(nproc)}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

if [ $sanitize -eq 0 ]; then
  # The web app's npm packages, from the lock file, when they are missing or the lock changed.
  ./scripts/web.sh --install
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DFEATHERLY_WERROR="${FEATHERLY_WERROR:-OFF}" "${launcher[@]}"
  cmake --build build -j"$jobs"
  cd build
  exec ctest --output-on-failure -j"$jobs"
fi

if [ ! -f build/bin/alpha1.dat ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DFEATHERLY_WERROR="${FEATHERLY_WERROR:-OFF}" "${launcher[@]}"
  cmake --build build -j"$jobs" --target featherly_data featherly_help
fi
# Any finding ends the program with an error, so the test that met it fails; the only leak
# let through is the font library's, named in sanitizers.supp.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# use_tls=0: LeakSanitizer's tracer, scanning the threads' thread-local storage at exit,
# crashed there (a fault of the tracer, not a leak; Compare's window test whenever HOME was
# not root's own), which failed the test with no finding to show. Thread-local storage holds
# no allocation of Featherly's that the heap and stacks do not also reach.
export LSAN_OPTIONS=suppressions=$PWD/scripts/sanitizers.supp:print_suppressions=0:use_tls=0
# The tests' own home: every test has its XDG data and configuration folders under
# build-sanitize/test-home (set by CMake), and HOME points there too, so that the sanitized
# suite neither reads nor writes the home of whoever runs it (font caches included) and runs
# the same for every user.
export HOME=$PWD/build-sanitize/test-home
mkdir -p "$HOME"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFEATHERLY_SANITIZE=ON \
      -DFEATHERLY_DATA_FROM="$PWD/build/bin" "${launcher[@]}"
cmake --build build-sanitize -j"$jobs"
cd build-sanitize
# Sanitized code runs several times slower: a longer limit for each test.
exec ctest --output-on-failure -j"$jobs" --timeout 1500
