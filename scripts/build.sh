#!/usr/bin/env bash
# Installs what is missing, then configures and builds everything into build/.
# The runnable player ends up in build/app/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
build_dir=${VANTREL_BUILD_DIR:-$here/build}
jobs=${VANTREL_JOBS:-$(nproc)}
cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${VANTREL_BUILD_TYPE:-RelWithDebInfo} "$@"
cmake --build "$build_dir" --parallel "$jobs"
