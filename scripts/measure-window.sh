#!/usr/bin/env bash
# Figures of the window build under Xvfb: time from process start to the first painted frame,
# memory (RSS) once the main menu is reached, and CPU used over 10 s on that still screen.
# Usage: scripts/measure-window.sh [build dir, default build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
if [ ! -x "$build/tessera" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target tessera tessera_assets -j "$(nproc)" >/dev/null
fi
data="$(mktemp -d)"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
xvfb-run -a -s "-screen 0 1080x1920x24" "$build/tessera" --data-dir "$data" 2>"$data/stderr" &
runner=$!
pid=""
for _ in $(seq 100); do
  pid="$(pgrep -n -f "$build/tessera --data-dir $data" || true)"
  [ -n "$pid" ] && break
  sleep 0.05
done
[ -n "$pid" ] || { echo "the game did not start"; cat "$data/stderr"; exit 1; }
# The loading screen takes about 2.3 s; wait until the main menu is up and settled.
for _ in $(seq 200); do
  grep -q "Game state: MainMenu" "$data/tessera.log" 2>/dev/null && break
  sleep 0.05
done
sleep 1
first="$(grep -o 'First frame painted [0-9]* ms' "$data/tessera.log" | grep -o '[0-9]*' || echo '?')"
rss_kb="$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz="$(getconf CLK_TCK)"
t0="$(ticks)"; w0="$(date +%s.%N)"
sleep 10
t1="$(ticks)"; w1="$(date +%s.%N)"
cpu="$(awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$w0" -v e="$w1" 'BEGIN {print (b - a) / hz / (e - s) * 100}')"
kill "$pid" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
printf 'first painted frame: %s ms after process start\n' "$first"
printf 'RSS on the main menu: %s MiB\n' "$(awk -v k="$rss_kb" 'BEGIN {printf "%.1f", k / 1024}')"
printf 'CPU over 10 s on the still main menu: %.3f %% of a core\n' "$cpu"
rm -rf "$data"
