#!/usr/bin/env bash
# Builds everything and runs every test through CTest, in parallel; then the
# whole suite again in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), the tests that start threads
# (label "threads") in a ThreadSanitizer build (build-tsan/), and a bounded
# fuzz pass. VANTREL_SANITIZERS chooses the sanitizer runs ("asan tsan", the
# default; "none" for none).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${VANTREL_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy

bash "$here/scripts/build.sh"
build_dir=${VANTREL_BUILD_DIR:-$here/build}
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" --timeout 300

# A fault a sanitizer finds ends the test that met it (and a build step that
# runs a sanitized tool, such as the skin generator).
supp=$here/tests/support
export ASAN_OPTIONS="detect_stack_use_after_return=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$supp/tsan.supp:report_signal_unsafe=0"

for run in ${VANTREL_SANITIZERS:-asan tsan}; do
  case $run in
    none) ;;
    asan)
      echo "test: the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer"
      VANTREL_BUILD_DIR=$here/build-asan bash "$here/scripts/build.sh" \
        -DVANTREL_SANITIZE=address,undefined -DVANTREL_BUILD_BENCH=OFF
      ctest --test-dir "$here/build-asan" --output-on-failure --parallel "$jobs"
      ;;
    tsan)
      echo "test: the tests that start threads under ThreadSanitizer"
      cmake -S "$here" -B "$here/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVANTREL_SANITIZE=thread -DVANTREL_BUILD_BENCH=OFF >/dev/null
      cmake --build "$here/build-tsan" --parallel "$jobs" --target vantrel_thread_tests
      ctest --test-dir "$here/build-tsan" --output-on-failure --parallel "$jobs" -L threads
      ;;
    *) echo "test: unknown sanitizer run '$run' (asan, tsan or none)" >&2; exit 1 ;;
  esac
done

# Bounded fuzzing of the parsers of outside input (skipped without clang).
VANTREL_FUZZ_SECONDS=${VANTREL_FUZZ_SECONDS:-20} bash "$here/scripts/fuzz.sh"
