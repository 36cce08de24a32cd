#!/usr/bin/env bash
# Starts GAME headless with a fresh save folder and no --assets, so it must find its assets from
# its own place, waits for the main menu and lets the bot play level 1 to its win.
# Usage: play-level-one.sh GAME SAVE_DIR EXPECTED_ASSETS_DIR
set -euo pipefail
game=$1 save=$2 assets=$3
answers=$(printf 'step 300\nstate\npress playBtn\nwait 1\nbot\nquit\n' |
  "$game" --headless --data-dir "$save" --seed 1 2>"$save.stderr")
fail() { echo "FAIL: $*"; echo "$answers" | cut -c1-300; cat "$save.stderr"; exit 1; }
grep -q "assets $assets\$" "$save/tessera.log" ||
  fail "the game did not take its assets from $assets: $(grep -m1 'assets' "$save/tessera.log")"
grep -q '^{"ok":true,"state":"MainMenu"' <<<"$answers" || fail "no main menu"
grep -q '"ok":true,"moves":[0-9]*,.*"state":"GameComplete"' <<<"$answers" || fail "level 1 not won"
echo "played level 1 from $game"
