#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of play, over and over on one save folder, and
# checks after each kill that every write the game acknowledged is still there: each
# `prefs set` answered ok, and the level number as an answered `state` showed it (level progress
# is written by the game itself the moment a level is won). A damaged store (moved aside at
# start) counts as a failure too. Prints the figure; fails if anything was lost.
#
# Usage: scripts/kill-test.sh [ROUNDS] [BINARY]
#   ROUNDS  kills (default 300)
#   BINARY  the game (default build/release/tessera, else build/asan/tessera)
# Environment: KILL_SEED (default 1) seeds the kill moments.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-300}
binary=${2:-}
if [[ -z $binary ]]; then
    for candidate in build/release/tessera build/asan/tessera; do
        [[ -x $candidate ]] && binary=$candidate && break
    done
fi
[[ -n $binary && -x $binary ]] || { echo "kill-test: no game binary (build one, or pass it)" >&2; exit 2; }
[[ $rounds =~ ^[0-9]+$ ]] || { echo "kill-test: ROUNDS must be a whole number" >&2; exit 2; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
RANDOM=${KILL_SEED:-1}

declare -A acked=()  # key -> value of every acknowledged `prefs set`
level_acked=1        # the highest level an answered `state` showed
checked=0
lost=0
damaged=0
fail_line() { echo "kill-test: round $round: $*" >&2; lost=$((lost + 1)); }

# What one round sends, in order, without waiting: start, writes between moves of play.
commands() {
    echo state
    echo "step 150"
    for i in 0 1 2 3 4 5 6 7 8 9; do
        echo "prefs set kill-$round-$i int $((round * 100 + i))"
        case $((i % 4)) in
            0) echo "press playBtn"; echo "press nextBtn"; echo "wait 1" ;;
            1) echo "bot 4" ;;
            2) echo "bot" ;;
            3) echo state; echo "step 30" ;;
        esac
    done
    echo state
}

# Checks the save folder as the last round left it, in a fresh game.
check() {
    local answer
    if compgen -G "$data/prefs.sqlite.damaged-*" >/dev/null; then
        damaged=$((damaged + 1))
        echo "kill-test: round $round: the store was found damaged" >&2
        rm -f "$data"/prefs.sqlite.damaged-*
    fi
    answer=$(printf 'prefs\nstate\nquit\n' | "$binary" --headless --data-dir "$data" 2>/dev/null)
    local state level key pair
    local -A stored=()
    while IFS= read -r pair; do
        stored[${pair%%:*}]=${pair#*:}
    done < <(sed -n 1p <<<"$answer" | grep -o '"kill-[0-9]*-[0-9]*":-\?[0-9]*' | tr -d '"')
    state=$(sed -n 2p <<<"$answer")
    for key in "${!acked[@]}"; do
        checked=$((checked + 1))
        [[ ${stored[$key]:-} == "${acked[$key]}" ]] || fail_line "$key=${acked[$key]} lost"
    done
    level=$(grep -o '"level":[0-9]*' <<<"$state" | head -n 1 | cut -d: -f2)
    checked=$((checked + 1))
    ((${level:-0} >= level_acked)) || fail_line "level $level_acked acknowledged, $level found"
}

for ((round = 1; round <= rounds; ++round)); do
    mapfile -t sent < <(commands)
    coproc GAME { exec "$binary" --headless --data-dir "$data" --seed "$round" 2>/dev/null; }
    pid=$GAME_PID
    exec {to}>&"${GAME[1]}" {from}<&"${GAME[0]}"
    printf '%s\n' "${sent[@]}" >&"$to"
    # Anywhere from the start-up to the end of the round's play.
    sleep "$((RANDOM % 2)).$(printf '%03d' $((RANDOM % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # Every answer written before the kill is an acknowledgement.
    n=0
    while IFS= read -r answer <&"$from"; do
        command=${sent[$n]}
        n=$((n + 1))
        [[ $answer == '{"ok":true'* ]] || continue
        if [[ $command == "prefs set "* ]]; then
            read -r _ _ key _ value <<<"$command"
            acked[$key]=$value
        elif [[ $command == state ]]; then
            level=$(grep -o '"level":[0-9]*' <<<"$answer" | head -n 1 | cut -d: -f2)
            ((level <= level_acked)) || level_acked=$level
        fi
    done
    exec {to}>&- {from}<&-
    check
done

echo "kill test: $rounds SIGKILLs during play, $checked acknowledged values checked" \
    "(${#acked[@]} writes, level $level_acked), $lost lost, $damaged damaged stores"
# Ten rounds always win levels; a game still at level 1 never played (a binary without its
# assets, say) and proved nothing about progress.
if ((rounds >= 10 && level_acked == 1)); then
    echo "kill-test: no level was won in $rounds rounds: the game never played" >&2
    exit 1
fi
((lost == 0 && damaged == 0))
