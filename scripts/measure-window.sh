#!/usr/bin/env bash
# Figures of the window build (software renderer) under one Xvfb, and with --peers the same
# figures of GNOME Mahjongg and KMahjongg run the same way, interleaved round by round, so the
# ratios come out of one run. Medians over the rounds:
#   first painted frame   Tessera: its log line; the peers: process start to window shown
#   still screen          RSS and CPU over 10 s on the main menu, 3 s after it shows (Tessera's
#                         music muted; then its CPU again with the music playing)
#   picking               CPU and RSS over S seconds of one pick a second: Tessera's built-in
#                         player (--autoplay 1) on level N; the peers: a click a second on two
#                         free tiles of their opening board; Tessera's frame figures after picks
# Usage: scripts/measure-window.sh [--level N] [--rounds R] [--seconds S] [--peers] [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
level=511 rounds=1 seconds=20 peers=0 build=build/release
while [ $# -gt 0 ]; do
  case "$1" in
    --level) level="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --peers) peers=1; shift ;;
    -h | --help) sed -n 2,11p "$0"; exit 0 ;;
    *) build="$1"; shift ;;
  esac
done
if [ ! -x "$build/tessera" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target tessera tessera_assets -j "$(nproc)" >/dev/null
fi
if [ "$peers" = 1 ] && ! { [ -x /usr/games/gnome-mahjongg ] && [ -x /usr/games/kmahjongg ]; }; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    gnome-mahjongg kmahjongg dbus xdotool >/dev/null
fi
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool)"; exit 1; }
done

work="$(mktemp -d)"
display=":$((200 + $$ % 500))"
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY="$display" XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
sleep 1

# CPU time of every thread of process $1 in ns (the scheduler's own count: the clock ticks of
# /proc/PID/stat are 10 ms each, a peer's whole pick).
cputime() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
now() { date +%s.%N; }
rss() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
# CPU of process $1 (all its threads) over $2 seconds, as % of one core; runs $3 meanwhile.
cpu() {
  local t0 w0 t1 w1
  t0="$(cputime "$1")"; w0="$(now)"
  if [ -n "${3:-}" ]; then "$3" "$2"; else sleep "$2"; fi
  t1="$(cputime "$1")"; w1="$(now)"
  awk -v a="$t0" -v b="$t1" -v s="$w0" -v e="$w1" 'BEGIN {printf "%.3f", (b - a) / 1e9 / (e - s) * 100}'
}
# Waits up to 20 s for $2 in file $1.
await() { for _ in $(seq 400); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.05; done; return 1; }
stop() { kill "$1" 2>/dev/null || true; for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done; kill -9 "$1" 2>/dev/null || true; }
record() { echo "$2" >>"$work/$1"; }
median() {
  [ -s "$work/$1" ] || { echo "-"; return; }
  sort -g "$work/$1" | awk '{v[NR] = $1} END {printf "%s", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# Writes preference values (lines "KEY TYPE VALUE") into the save folder $1. The game is killed
# once they are written: a normal quit loses focus first, which stores the volumes it holds over
# the ones just written.
set_prefs() {
  local data="$1" line
  shift
  coproc prefs { exec "$build/tessera" --headless --data-dir "$data" 2>/dev/null; }
  for line in "$@"; do
    echo "prefs set $line" >&"${prefs[1]}"
    read -r _ <&"${prefs[0]}"
  done
  kill -9 "$prefs_PID" 2>/dev/null || true
  wait "$prefs_PID" 2>/dev/null || true
}

# Starts Tessera on save folder $1 with a fresh log and waits for the log line $2; sets pid.
start_tessera() {
  local data="$1" until="$2"
  shift 2
  : >"$data/tessera.log"
  "$build/tessera" --data-dir "$data" --seed 1 "$@" >/dev/null 2>&1 &
  pid=$!
  await "$data/tessera.log" "$until" || { echo "Tessera did not reach \"$until\""; exit 1; }
}

tessera_round() {
  local data="$work/tessera-$1" pid log
  mkdir -p "$data"
  set_prefs "$data" "cfs-level- int $level" "music-state- float 0"
  log="$data/tessera.log"
  start_tessera "$data" "Game state: MainMenu"
  sleep 3
  record t.first "$(grep -o 'First frame painted [0-9]*' "$log" | grep -o '[0-9]*$')"
  record t.stillrss "$(rss "$pid")"
  record t.stillcpu "$(cpu "$pid" 10)"
  stop "$pid"
  set_prefs "$data" "music-state- float 1"
  start_tessera "$data" "Game state: MainMenu"
  sleep 3
  record t.stillcpumusic "$(cpu "$pid" 10)"
  stop "$pid"
  set_prefs "$data" "music-state- float 0"
  start_tessera "$data" "Game state: Play" --autoplay 1
  sleep 2
  record t.pickcpu "$(cpu "$pid" "$seconds")"
  record t.playrss "$(rss "$pid")"
  stop "$pid"
  local line
  line="$(grep 'Autoplay:' "$log" | tail -1)"
  record t.firstframe "$(sed -n 's/.*first frame after a pick median \([0-9.]*\).*/\1/p' <<<"$line")"
  record t.median "$(sed -n 's/.*: [0-9]*, median \([0-9.]*\) ms, 95th.*/\1/p' <<<"$line")"
  record t.p95 "$(sed -n 's/.*95th percentile \([0-9.]*\).*/\1/p' <<<"$line")"
  record t.worst "$(sed -n 's/.*95th percentile [0-9.]* ms, worst \([0-9.]*\).*/\1/p' <<<"$line")"
  # A pick's cost: the CPU of the second it takes (one pick a second) over the frames it drew.
  local picks frames cpu
  picks="$(sed -n 's/.*Autoplay: \([0-9]*\) picks.*/\1/p' <<<"$line")"
  frames="$(sed -n 's/.*a tile flies: \([0-9]*\),.*/\1/p' <<<"$line")"
  cpu="$(tail -1 "$work/t.pickcpu")"
  if [ -n "$picks" ] && [ "$picks" -gt 0 ] && [ -n "$frames" ] && [ "$frames" -gt 0 ]; then
    record t.framesperpick "$(awk -v f="$frames" -v p="$picks" 'BEGIN {printf "%.1f", f / p}')"
    record t.msperframe "$(awk -v c="$cpu" -v f="$frames" -v p="$picks" \
      'BEGIN {printf "%.2f", c * 10 / (f / p)}')"
  fi
}

# A click a second, alternating between two free tiles of the opening board (window pixels).
clicks() {
  local end=$((SECONDS + $1)) i=0
  while [ $SECONDS -lt $end ]; do
    if [ $((i % 2)) = 0 ]; then xdotool mousemove --window "$window" $clickA click 1; else
      xdotool mousemove --window "$window" $clickB click 1; fi
    i=$((i + 1))
    sleep 1
  done
}

peer_round() {  # key class command...
  local key="$1" class="$2" start pid
  shift 2
  start="$(now)"
  "$@" >/dev/null 2>&1 &
  pid=$!
  window="$(timeout 30 xdotool search --sync --onlyvisible --class "$class" | head -1)"
  record "$key.first" "$(awk -v s="$start" -v e="$(now)" 'BEGIN {printf "%d", (e - s) * 1000}')"
  # dbus-run-session starts the game as its child.
  local game="$pid"
  for _ in $(seq 20); do
    [ "$(cat /proc/$game/comm 2>/dev/null)" = "$class" ] && break
    game="$(pgrep -P "$pid" -x "$class" | head -1 || true)"; sleep 0.1
  done
  sleep 3
  record "$key.stillrss" "$(rss "$game")"
  record "$key.stillcpu" "$(cpu "$game" 10)"
  record "$key.pickcpu" "$(cpu "$game" "$seconds" clicks)"
  record "$key.playrss" "$(rss "$game")"
  stop "$game"
  stop "$pid"
}

for round in $(seq "$rounds"); do
  tessera_round "$round"
  if [ "$peers" = 1 ]; then
    clickA="116 348" clickB="790 348" peer_round g gnome-mahjongg /usr/games/gnome-mahjongg
    clickA="90 686" clickB="690 686" peer_round k kmahjongg dbus-run-session -- /usr/games/kmahjongg
  fi
done

row() {  # label file-stem
  printf '%-44s %10s' "$1" "$(median "t.$2")"
  [ "$peers" = 1 ] && printf ' %16s %11s' "$(median "g.$2")" "$(median "k.$2")"
  echo
}
printf 'medians of %s round(s); level %s, %s s of one pick a second; software renderer, 540x960\n' \
  "$rounds" "$level" "$seconds"
printf '%-44s %10s' "" "Tessera"
[ "$peers" = 1 ] && printf ' %16s %11s' "GNOME Mahjongg" "KMahjongg"
echo
row "first painted frame (ms)" first
row "RSS on a still screen (MiB)" stillrss
row "CPU on a still screen (% of a core)" stillcpu
row "  Tessera with its music playing" stillcpumusic
row "CPU at one pick a second (% of a core)" pickcpu
row "RSS while playing (MiB)" playrss
row "first frame after a pick (ms, median)" firstframe
row "frame interval while a tile flies: median" median
row "  95th percentile (ms)" p95
row "  worst (ms)" worst
row "frames drawn per pick (its flight)" framesperpick
row "CPU per pick over those frames (ms)" msperframe
if [ "$peers" = 1 ]; then
  ratio() { awk -v a="$(median "t.$1")" -v b="$(median "$2.$1")" 'BEGIN {if (b > 0) printf "%.2fx", a / b; else printf "-"}'; }
  printf 'Tessera against GNOME Mahjongg / KMahjongg: first frame %s / %s, pick CPU %s / %s, RSS in play %s / %s\n' \
    "$(ratio first g)" "$(ratio first k)" "$(ratio pickcpu g)" "$(ratio pickcpu k)" \
    "$(ratio playrss g)" "$(ratio playrss k)"
fi
