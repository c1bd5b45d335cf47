#!/usr/bin/env bash
# Speaks the default slice's lines with espeak-ng once and keeps them as small WAV files (mono,
# 8 kHz, 8-bit) in src/play/slice/sounds. Run it again after changing a line.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$here/src/play/slice/sounds
mkdir -p "$out"
if ! command -v espeak-ng >/dev/null; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get install -y espeak-ng
fi
speak() {  # name, voice, text
  local full
  full=$(mktemp --suffix=.wav)
  espeak-ng -v "$2" -s 150 -w "$full" "$3"
  python3 - "$full" "$out/$1.wav" <<'PY'
import audioop, sys, wave
with wave.open(sys.argv[1]) as w:
    rate, width, frames = w.getframerate(), w.getsampwidth(), w.readframes(w.getnframes())
frames, _ = audioop.ratecv(frames, width, 1, rate, 8000, None)
frames = audioop.bias(audioop.lin2lin(frames, width, 1), 1, 128)  # 8-bit WAV is unsigned
with wave.open(sys.argv[2], "wb") as w:
    w.setnchannels(1); w.setsampwidth(1); w.setframerate(8000); w.writeframes(frames)
PY
  rm -f "$full"
}
speak keeper_lamp en-gb+m3 "The lamp has burned every night since my grandfather's day."
echo "speech written to $out" >&2
