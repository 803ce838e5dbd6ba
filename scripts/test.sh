#!/usr/bin/env bash
# Builds everything and runs every test through CTest, in parallel.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
build_dir=${VANTREL_BUILD_DIR:-$here/build}
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build_dir" --output-on-failure --parallel "${VANTREL_JOBS:-$(nproc)}" --timeout 300

# Bounded fuzzing of the parsers of outside input (skipped without clang).
VANTREL_FUZZ_SECONDS=${VANTREL_FUZZ_SECONDS:-20} bash "$here/scripts/fuzz.sh"
