#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/setup.sh
cmake -S . -B build/play -DZEMU_TESTS=OFF -DZEMU_BENCH=OFF -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/play -j "$(nproc)"
game=$(find build/play/app -maxdepth 1 -type f -name 'ZEMU-demo*' -perm -u+x 2>/dev/null | head -n 1 || true)
if [ -z "$game" ]; then
  echo "Built. The game itself is not written yet: there is nothing to start."
  exit 0
fi
mkdir -p "$HOME/.local/share/zemu"
cd "$HOME/.local/share/zemu"
exec "$top/$game" "$@"
