#!/usr/bin/env bash
# Builds the player and starts it from its app folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
exec "${VANTREL_BUILD_DIR:-$here/build}/app/vantrel"
