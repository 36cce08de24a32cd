#!/usr/bin/env bash
# The window build on an X display with a window manager (Xvfb and openbox): F11 and Alt+Enter
# switch desktop fullscreen; the window's size and fullscreen are remembered across runs; the
# window keeps its minimum size, and the game is fitted again to each new size; a level in play
# pauses when the window is minimised, and the screen saver is held off only while it plays; a
# link goes to the browser, or shows its address when no browser opener is installed.
# Usage: xvfb-run -a -s "-screen 0 720x1280x24" window-test.sh GAME ASSETS
set -euo pipefail
game=$1 assets=$2
work=$(mktemp -d)
save=$work/save
log=$save/tessera.log
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$log" ] && tail -25 "$log"
  exit 1
}
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$work
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:${LSAN_OPTIONS:-}"

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1

# A browser opener that only writes down what it was asked to open.
mkdir -p "$work/opener" "$work/none"
cat >"$work/opener/xdg-open" <<SCRIPT
#!/bin/sh
echo "\$1" >>"$work/opened"
SCRIPT
chmod +x "$work/opener/xdg-open"

waitlog() {  # PATTERN: waits up to 60 s for a log line (software drawing under the sanitizers)
  for _ in $(seq 600); do
    grep -qF -- "$1" "$log" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no log line '$1'"
}
start() {  # PATH for the game
  mkdir -p "$save"
  : >"$log"
    PATH=$1 "$game" --data-dir "$save" --assets "$assets" --seed 1 2>>"$work/stderr" &
  pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^Tessera$' | head -1)
  waitlog "Game state: MainMenu"
  sleep 0.5  # the menu's show transition
}
stop() {
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  [ $status -eq 0 ] || { cat "$work/stderr"; fail "the game exited with $status"; }
  pid=
}
size() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "${WIDTH}x$HEIGHT"
}
# Clicks the centre of button NAME, found where the headless game lays it out at the window's size.
click() {
  local state rect x y w h
  state=$(printf 'step 200\nstate\nquit\n' |
    "$game" --headless --screen "$(size)" --data-dir "$work/layout" --assets "$assets" 2>/dev/null)
  rect=$(grep -o "\"name\":\"$1\",[^]]*" <<<"$state" | grep -o '"rect":\[.*' | tr -d '"rect:[')
  IFS=, read -r x y w h <<<"$rect"
  [ -n "$h" ] || fail "no button $1"
  xdotool mousemove --window "$window" "$(((${x%.*} + ${w%.*} / 2)))" "$(((${y%.*} + ${h%.*} / 2)))" click 1
}

# First run, fresh save folder: the rate button opens the game's web page in the browser.
start "$work/opener"
[ "$(size)" = 540x960 ] || fail "first window $(size), not 540x960"
click rateBtn
waitlog "Url: open https://tessera.example/"
sleep 0.5
grep -qx "https://tessera.example/" "$work/opened" || fail "the opener was not asked for the page"

# A level in play keeps the screen saver away; minimising pauses it, and the pause popup is
# still up when the window comes back.
click playBtn
waitlog "Game state: Play"
waitlog "Platform: screen saver inhibited"
xdotool windowminimize --sync "$window"
waitlog "Level paused: the game went to the background"
waitlog "Game state: Pause"
waitlog "Platform: screen saver allowed"
xdotool windowactivate --sync "$window" 2>/dev/null || true
waitlog "Platform: the window came back"
sleep 0.5
[ "$(grep -o "Game state: .*" "$log" | tail -1)" = "Game state: Pause" ] ||
  fail "the game left the pause on its own"
grep -q "UnPause" "$log" && fail "the pause was lifted without the player"

# F11 and Alt+Enter switch desktop fullscreen; the window cannot be made smaller than its minimum.
xdotool key --clearmodifiers F11
waitlog "Window: fullscreen"
sleep 0.5
[ "$(size)" = 720x1280 ] || fail "fullscreen window $(size), not the 720x1280 screen"
waitlog "Screen: 720x1280"  # the level in play is fitted to the new size
xdotool key --clearmodifiers alt+Return
waitlog "Window: windowed"
sleep 0.5
[ "$(size)" = 540x960 ] || fail "back from fullscreen at $(size), not 540x960"
xdotool windowsize --sync "$window" 100 100 2>/dev/null || true
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -ge 360 ] && [ "$HEIGHT" -ge 640 ] || fail "window shrunk to $(size)"
xdotool windowsize --sync "$window" 600 1000
xdotool windowmove --sync "$window" 100 50
sleep 0.5
[ "$(size)" = 600x1000 ] || fail "resized to $(size), not 600x1000"
waitlog "Screen: 600x1000"
eval "$(xdotool getwindowgeometry --shell "$window")"
place="$X,$Y"
xdotool key --clearmodifiers F11
waitlog "Window: fullscreen"
stop

# Second run: fullscreen again, and the window it leaves to has the size the player gave it. No
# opener is installed now: the rate button shows the address instead.
start "$work/none"
grep -q "Window: 600x1000$" "$log" || fail "not restored at 600x1000"
waitlog "Window: fullscreen"
sleep 0.5
[ "$(size)" = 720x1280 ] || fail "restored fullscreen window $(size)"
xdotool key --clearmodifiers F11
waitlog "Window: windowed"
sleep 0.5
[ "$(size)" = 600x1000 ] || fail "the remembered window is $(size), not 600x1000"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X,$Y" = "$place" ] || fail "the remembered window is at $X,$Y, not $place"
click rateBtn
waitlog "Url: no program to open https://tessera.example/"
waitlog "Link: showing the address https://tessera.example/"
stop
echo "window: fullscreen, remembered size and place, minimum size, background pause, links"
