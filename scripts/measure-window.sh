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
# A first start on a fresh install also creates the save files; time it apart from a later start.
timeout 5 xvfb-run -a -s "-screen 0 1080x1920x24" "$build/tessera" --data-dir "$data" \
  >/dev/null 2>&1 || true
fresh="$(grep -o 'First frame painted [0-9]* ms' "$data/tessera.log" | grep -o '[0-9]*' || echo '?')"
: >"$data/tessera.log"
xvfb-run -a -s "-screen 0 1080x1920x24" "$build/tessera" --data-dir "$data" 2>"$data/stderr" &
runner=$!
pid=""
for _ in $(seq 100); do
  # The game itself, not the xvfb-run shell whose command line holds the same words.
  pid="$(for p in $(pgrep -f "tessera --data-dir $data" || true); do
           if [ "$(cat /proc/$p/comm 2>/dev/null)" = tessera ]; then echo "$p"; fi; done | tail -1)"
  [ -n "$pid" ] && break
  sleep 0.05
done
[ -n "$pid" ] || { echo "the game did not start"; cat "$data/stderr"; exit 1; }
# The loading screen takes about 2.3 s; wait until the main menu is up and settled.
for _ in $(seq 200); do
  grep -q "Game state: MainMenu" "$data/tessera.log" 2>/dev/null && break
  sleep 0.05
done
grep -q "Game state: MainMenu" "$data/tessera.log" 2>/dev/null ||
  { echo "the main menu was not reached within 10 s"; kill "$pid"; exit 1; }
sleep 1
first="$(grep -o 'First frame painted [0-9]* ms' "$data/tessera.log" | grep -o '[0-9]*' || echo '?')"
rss_kb="$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")"
# CPU of the whole process and of its main thread (the game loop); the others are SDL's audio
# mixer and helper threads.
ticks() { awk '{print $14 + $15}' "$1"; }
hz="$(getconf CLK_TCK)"
t0="$(ticks /proc/$pid/stat)"; m0="$(ticks /proc/$pid/task/$pid/stat)"; w0="$(date +%s.%N)"
sleep 10
t1="$(ticks /proc/$pid/stat)"; m1="$(ticks /proc/$pid/task/$pid/stat)"; w1="$(date +%s.%N)"
percent() { awk -v a="$1" -v b="$2" -v hz="$hz" -v s="$w0" -v e="$w1" 'BEGIN {printf "%.3f", (b - a) / hz / (e - s) * 100}'; }
cpu="$(percent "$t0" "$t1")"; main="$(percent "$m0" "$m1")"
threads="$(for t in /proc/$pid/task/*; do printf '%s ' "$(cat "$t/comm")"; done)"
kill "$pid" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
pkill -P "$runner" 2>/dev/null || true
printf 'first painted frame: %s ms after process start (first start of a fresh install: %s ms)\n' \
  "$first" "$fresh"
printf 'RSS on the main menu: %s MiB\n' "$(awk -v k="$rss_kb" 'BEGIN {printf "%.1f", k / 1024}')"
printf 'CPU over 10 s on the still main menu: %s %% of a core in all, %s %% in the game loop\n' "$cpu" "$main"
printf 'threads: %s\n' "$threads"
rm -rf "$data"
