#!/usr/bin/env bash
# Walks the built-in slice as a player would, in a window under Xvfb: from the harbour through
# the interstitial to the cellar, up to the lighthouse, the parrot taken and the keeper asked
# about the lamp, and back through the lighthouse's door to the harbour. Each walk uses one way
# of playing only:
#   mouse  clicks and drags placed by xdotool
#   keys   the keyboard alone (xdotool key): Tab and the arrows focus, Enter uses, Left and
#          Right pan the view, F5 saves
#   pad    a gamepad alone: a virtual one the runner plugs in and plays from a script of pad
#          events (scripts/walk-pad.txt, --gamepad-script), which reaches the game through SDL
#          and the publisher's joypad layer as a real pad does; its cursor clicks
# Each walk is recorded, then the recording is replayed headless; the two traces must be the
# same, and the trace must show the whole walk, harbour to harbour. Past the walk the window is
# closed from the pause menu by keys (Escape, Up to Quit, Enter, Enter), the pad's by its end.
#
#   scripts/walk-slice.sh [mouse|keys|pad|all] [BUILD_DIR]   (default: all, build/default)
# Leaves, per walk, <walk>.png (the window at its end), <walk>-window.txt, <walk>-replay.txt
# and <walk>-record.txt in $WALK_OUT (default: a new temporary folder, printed at the end).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
walks=all
if [ $# -gt 0 ] && [[ "$1" =~ ^(mouse|keys|pad|all)$ ]]; then walks=$1; shift; fi
build=${1:-$here/build/default}
tidewater=$build/apps/tidewater/tidewater
out=${WALK_OUT:-$(mktemp -d)}
mkdir -p "$out"
[ "$walks" = all ] && walks="mouse keys pad"

command -v Xvfb >/dev/null && command -v xdotool >/dev/null || bash "$here/scripts/install-deps.sh" xvfb
[ -x "$tidewater" ] || { echo "no runner at $tidewater: build it first" >&2; exit 1; }

# A screen bigger than the window, so the pointer waits outside it (a walk without the mouse
# gets not even a move from it); the server is not reset as each xdotool call leaves, which would
# put the pointer back in the middle. Xvfb picks a free display itself and says which.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp -noreset 3>"$out/display" &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -1 "$out/display")
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool mousemove 1590 890

live=""  # the running walk's trace, written line by line as the game plays
# Waits until the live trace has a line matching $1 at least ${2:-1} times (in all), at most
# 20 seconds: a slow machine takes longer to get there, and the walk waits for it. A walk that
# never gets there ends the script.
wait_for() {
  local pattern=$1 times=${2:-1}
  for _ in $(seq 200); do
    [ "$(grep -cE -- "$pattern" "$live" || true)" -ge "$times" ] && return 0
    [ -n "$game" ] && ! kill -0 "$game" 2>/dev/null && break
    sleep 0.1
  done
  echo "the walk never saw: $pattern (x$times)" >&2
  tail -20 "$live" >&2
  exit 1
}

click() {  # x y: a press and a release where the player sees it
  xdotool mousemove --sync "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.2
}
drag_left() {  # x0 y x1: a drag to the left, quick and then slow, so the view does not coast on
  xdotool mousemove --sync "$1" "$2" mousedown 1
  for x in $(seq "$1" -40 $(($3 + 40))); do xdotool mousemove "$x" "$2"; sleep 0.016; done
  for x in $(seq $(($3 + 40)) -2 "$3"); do xdotool mousemove "$x" "$2"; sleep 0.016; done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
}
key() {  # a key pressed and let go, then a moment for the game to take it
  xdotool key --delay 0 "$@"
  sleep 0.15
}

walk_mouse() {
  wait_for 'Harbour opened alone'
  click 503 410          # the harbour's exit door, in the office wall: the interstitial goes up
  wait_for 'ShowAd'
  click 640 360          # the ad's full-screen button: the cellar opens
  wait_for 'Cellar opened alone'
  click 280 560          # the cellar's stairs: the lighthouse opens beside it
  wait_for 'Lighthouse opened beside'
  click 640 648          # the lighthouse's hatch, seen through its own view: the cellar closes
  wait_for 'Cellar closed'
  # The view opens on the tower; the keeper, the parrot and the door are a pan to the right.
  for _ in 1 2 3 4 5; do drag_left 1200 300 300; done
  click 890 485          # the parrot, taken into the inventory
  wait_for 'The inventory holds 1 of item 7'
  click 780 570          # the keeper: his conversation's options show as buttons
  wait_for 'Dialogue options'
  click 640 601          # "Ask about the lamp": he answers, then the options come back
  wait_for 'The lamp has burned'
  sleep 0.5
  click 640 685          # "Goodbye"
  wait_for 'The conversation is over'
  click 595 645          # the crate: pushed along the quay
  click 610 450          # the lighthouse's door: back to the harbour
  wait_for 'Harbour opened alone' 2
}

# Tab until the focus is on the object named $1 (the trace says where it is each time).
focus_on() {
  local n
  for _ in $(seq 16); do
    n=$(grep -c ' focus: ' "$live" || true)
    key Tab
    wait_for ' focus: ' $((n + 1))
    grep ' focus: ' "$live" | tail -1 | grep -qE " focus: $1\$" && return 0
  done
  echo "the focus never came to $1" >&2
  exit 1
}
# Down until the menu's pick is the button captioned $1.
pick() {
  local n
  for _ in $(seq 8); do
    n=$(grep -c ' choose: picks ' "$live" || true)
    key Down
    wait_for ' choose: picks ' $((n + 1))
    grep ' choose: picks ' "$live" | tail -1 | grep -qF "[$1]" && return 0
  done
  echo "the menu's pick never came to $1" >&2
  exit 1
}

walk_keys() {
  wait_for 'Harbour opened alone'
  focus_on ExitDoor
  key Return             # the interstitial goes up: its button is the menu now
  wait_for 'ShowAd'
  key Tab
  wait_for 'choose: picks'
  key Return             # the ad is finished: the cellar opens
  wait_for 'Cellar opened alone'
  focus_on Stairs
  key Return
  wait_for 'Lighthouse opened beside'
  focus_on CellarHatch
  key Return
  wait_for 'Cellar closed'
  # Right held pans the view towards the keeper, the parrot and the door, as far as it goes.
  xdotool keydown Right
  sleep 3
  xdotool keyup Right
  sleep 0.5
  focus_on Parrot
  key Return
  wait_for 'The inventory holds 1 of item 7'
  focus_on Keeper
  key Return
  wait_for 'Dialogue options'
  pick 'Ask about the lamp'
  key Return
  wait_for 'The lamp has burned'
  sleep 0.5
  pick Goodbye
  key Return
  wait_for 'The conversation is over'
  focus_on Quay/Crate
  key Return             # the crate: pushed along the quay
  key F5                 # the game saved to slot 1
  wait_for 'saved slot 1'
  focus_on LighthouseDoor
  key Return             # back to the harbour
  wait_for 'Harbour opened alone' 2
}

# The pad's walk is a script of pad events by frame (scripts/walk-pad.txt), which the runner
# plays on a virtual pad it plugs in; the walk only waits for the run to end after it.
pad_script=$here/scripts/walk-pad.txt
pad_frames=$(($(awk '$1 ~ /^[0-9]+$/ {f = $1} END {print f}' "$pad_script") + 1))
walk_pad() { :; }  # the runner plays the script and ends after its last frame

# The walk's trace holds each step of the way, in this order.
steps=(
  'scene +Cellar opened alone'
  'scene +Lighthouse opened beside the others'
  'scene +the active scene is now Lighthouse'
  'The inventory holds 1 of item 7'
  'Dialogue options \(3 of 3\)'
  'Keeper: The lamp has burned every night'
  'The conversation is over'
  'scene +Harbour opened alone'
  'scene +Lighthouse closed'
)
walked_whole() {  # trace
  local rest=("${steps[@]}") line
  while IFS= read -r line; do
    [ ${#rest[@]} -gt 0 ] && [[ "$line" =~ ${rest[0]} ]] && rest=("${rest[@]:1}")
  done <"$1"
  if [ ${#rest[@]} -gt 0 ]; then
    echo "the walk did not get as far as: ${rest[0]}" >&2
    return 1
  fi
}

failed=0
for walk in $walks; do
  started=$SECONDS
  live=$out/$walk-window.txt
  : >"$live"
  empty=$out/empty-timeline.txt
  echo "# nothing: the player walks the slice in the window" >"$empty"
  extra=()
  [ "$walk" = pad ] && extra=(--gamepad-script "$pad_script" --frames "$pad_frames")
  # The trace goes to standard output a line at a time, for the walk to follow.
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy stdbuf -oL "$tidewater" play --window --software --timeline "$empty" \
    --save-dir "$out/$walk-saves" --record "$out/$walk-record.txt" --screenshot "$out/$walk.png" \
    "${extra[@]}" >"$live" &
  game=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name Tidewater 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "$walk: the window did not open" >&2; exit 1; }
  xdotool windowmove --sync "$window" 0 0
  sleep 0.3
  ok=1
  "walk_$walk" || ok=0
  if [ "$walk" != pad ]; then
    # Escape pauses; the pause menu's last button, Quit, asks first, and Yes closes the window.
    key Escape
    wait_for ' input +pause'
    key Up
    wait_for 'choose: picks \[Quit\]'
    key Return
    sleep 0.3
    key Return
  fi
  wait "$game" || ok=0
  game=""
  played=$((SECONDS - started))
  "$tidewater" play --replay "$out/$walk-record.txt" --save-dir "$out/$walk-saves-replay" \
    --trace "$out/$walk-replay.txt"
  if ! diff -u "$live" "$out/$walk-replay.txt" >"$out/$walk-replay.diff"; then
    echo "$walk: the replay differs from the window's session ($out/$walk-replay.diff)" >&2
    ok=0
  fi
  walked_whole "$live" || ok=0
  if [ "$ok" = 1 ]; then
    echo "$walk: harbour to harbour in $played s, replayed to the same trace"
  else
    echo "$walk: FAILED (after $played s)" >&2
    failed=1
  fi
done
echo "walked: $out"
exit "$failed"
