#!/usr/bin/env bash
# Plays many levels in a row in one headless game with the driver's greedy bot, which uses the
# boosters when stuck and refills an empty one once a level through its video offer: after a
# win it presses the level complete screen's next button, after a loss the game over screen's
# continue (a rewarded video, while the level has continues left) or else its restart button
# (names as the driver's state reports them). Ads fill and are closed as a player closes them.
# It records the process's resident memory at level 100 and at the end.
#
# Usage: scripts/soak.sh [LEVELS] [BINARY]
#   LEVELS  levels to play (default 2000)
#   BINARY  the game (default build/release/tessera, else build/dev/tessera); the ASan build
#           (build/asan/tessera) works too
# Environment: SOAK_SEED (default 1) seeds the game; SOAK_FROM (default 1) is the first level;
# SOAK_LOG names the file for the game's log (default: a temporary file, kept when the run fails).
set -euo pipefail
cd "$(dirname "$0")/.."

levels=${1:-2000}
binary=${2:-}
if [[ -z $binary ]]; then
    for candidate in build/release/tessera build/dev/tessera; do
        [[ -x $candidate ]] && binary=$candidate && break
    done
fi
[[ -n $binary && -x $binary ]] || { echo "soak: no game binary (build one, or pass it)" >&2; exit 2; }
[[ $levels =~ ^[0-9]+$ ]] || { echo "soak: LEVELS must be a whole number" >&2; exit 2; }

data=$(mktemp -d)
log=${SOAK_LOG:-$(mktemp)}
keep_log=0
cleanup() {
    rm -rf "$data"
    if [[ $keep_log == 0 && -z ${SOAK_LOG:-} ]]; then rm -f "$log"; fi
}
trap cleanup EXIT

# Short ads: a rewarded video has paid by the next look at the screen, 30 frames on.
coproc GAME {
    exec "$binary" --headless --data-dir "$data" --seed "${SOAK_SEED:-1}" --ad-latency 0.05 \
        --ad-seconds 0.25 2>"$log"
}
game_pid=$GAME_PID

reply=""
send() {
    printf '%s\n' "$1" >&"${GAME[1]}"
    IFS= read -r reply <&"${GAME[0]}" || fail "the game ended while answering '$1'"
}
fail() {
    keep_log=1
    echo "soak: $* (game log: $log)" >&2
    exit 1
}
# The first "state" value of an answer: the game state, for both `state` and `bot`.
state_of() { grep -o '"state":"[A-Za-z]*"' <<<"$1" | head -n 1 | cut -d'"' -f4; }
# Names of the buttons a tap would reach in a `state` answer (only buttons report
# "interactable").
buttons_of() {
    grep -o '"name":"[^"]*","interactable":true' <<<"$1" | cut -d'"' -f4 || true
}
# The first button of the list on stdin matching the extended regex $1 (case-insensitive).
pick_button() { grep -Ei -m 1 "$1" || true; }
# The first whole number named $2 in the answer $1 (a booster's stock, a count of `bot`).
number_of() { grep -o "\"$2\":[0-9]*" <<<"$1" | head -n 1 | cut -d: -f2; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status"; }

[[ ${SOAK_FROM:-1} =~ ^[0-9]+$ ]] || fail "SOAK_FROM must be a whole number"
send "prefs set cfs-level- int ${SOAK_FROM:-1}"

wins=0
losses=0
continues=0
resumed=0
untappable=0
boosters=0
videos=0
asked=""
played=0
rss100=""
polls=0
while ((played < levels)); do
    send state
    state=$(state_of "$reply")
    # A popup on top (an ad, the rate request, a notice) is closed or declined first: a player
    # cannot tap the board through an ad that is still up after its reward.
    button=$(buttons_of "$reply" | pick_button '^laterBtn$|later|close|nothanks|skip')
    # A notice (a booster's video offer, then its reward) is accepted.
    [[ -n $button ]] || button=$(buttons_of "$reply" | pick_button '^yesBtn$')
    if [[ -z $button && $state == Play ]]; then
        # An empty booster is refilled once a level through its video offer, as a player short
        # of help would, so the bot has boosters to use all through the run.
        for booster in undo refresh hint; do
            if [[ $asked != *$booster* && $(number_of "$reply" $booster) == 0 ]]; then
                asked+=" $booster"
                videos=$((videos + 1))
                button=${booster}Btn
                break
            fi
        done
    fi
    if [[ -z $button && $state == Play ]]; then
        send bot
        [[ $reply == '{"ok":true'* ]] || fail "bot: $reply"
        case $(state_of "$reply") in
            GameComplete) wins=$((wins + 1)) ;;
            GameOver) losses=$((losses + 1)) ;;
            *) fail "the bot stopped in Play without an end: $reply" ;;
        esac
        # A level continued after a loss is still the same level.
        ((resumed)) || played=$((played + 1))
        resumed=0
        untappable=$((untappable + $(number_of "$reply" untappable)))
        boosters=$((boosters + $(number_of "$reply" boosters)))
        asked=""
        ((played == 100)) && rss100=$(rss_kib)
        polls=0
        continue
    fi
    [[ -n $button ]] || case $state in
        MainMenu) button=$(buttons_of "$reply" | pick_button '^playBtn$') ;;
        GameComplete) button=$(buttons_of "$reply" | pick_button '^nextBtn$|next') ;;
        GameOver)
            button=$(buttons_of "$reply" | pick_button '^reviveBtn$')
            if [[ -n $button ]]; then
                continues=$((continues + 1))
                resumed=1
            else
                button=$(buttons_of "$reply" | pick_button 'restart|retry|again|replay')
            fi
            ;;
    esac
    polls=$((polls + 1))
    # Twenty seconds of game time without a level starting: the screens offer no way on.
    ((polls < 40)) || fail "stuck in $state; buttons: $(buttons_of "$reply" | tr '\n' ' ')"
    [[ -z $button ]] || send "press $button"
    send "step 30"
done

rss_end=$(rss_kib)
send quit
wait "$game_pid" 2>/dev/null || true
echo "levels played: $played"
echo "wins: $wins"
echo "losses: $losses (continued: $continues)"
echo "boosters used: $boosters (video offers taken: $videos)"
echo "picks not reachable by a tap: $untappable"
echo "RSS at level 100: ${rss100:-n/a} KiB"
echo "RSS at the end: $rss_end KiB"
