#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/setup.sh
cmake -S . -B build/play -DZEMU_TESTS=OFF -DZEMU_BENCH=OFF -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/play -j "$(nproc)"
# Built under its own versioned name, so the game starts at once without copying itself.
game="$top/build/play/app/ZEMU-demo159.exe"
if [ ! -x "$game" ]; then
  echo "The build did not produce $game." >&2
  exit 1
fi
# The game keeps its settings and progress file in the folder it starts in.
data="$HOME/.local/share/zemu"
mkdir -p "$data"
cd "$data"
echo "Settings and progress: $data"
exec "$game" "$@"
