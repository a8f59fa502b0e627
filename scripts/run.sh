#!/usr/bin/env bash
# Builds the game and runs it: in a window when there is a display, headless otherwise.
# Extra arguments go to the player (for example --headless --seconds 10).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target skarrow
exec build/default/app/skarrow "$@"
