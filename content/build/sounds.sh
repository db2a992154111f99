#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the three sound effects of the game with sox.
# All are 16-bit PCM, mono, 22050 Hz, short, and normalised to -3 dBFS so
# that they never clip. -R -D (repeatable, no dither) make a rebuild give the
# same bytes.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../game/Sounds}"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fmt=(-r 22050 -b 16 -c 1 -e signed-integer)

# Whistle.Wav: right answer. Two quick rising chirps, the second higher.
sox -R -D -n "${fmt[@]}" "$tmp/c1.wav" synth 0.11 sine 900:1700 fade q 0.005 0.11 0.03
sox -R -D -n "${fmt[@]}" "$tmp/gap.wav" trim 0 0.03
sox -R -D -n "${fmt[@]}" "$tmp/c2.wav" synth 0.18 sine 1200:2600 fade q 0.005 0.18 0.07
sox -R -D "$tmp/c1.wav" "$tmp/gap.wav" "$tmp/c2.wav" "${fmt[@]}" "$out/Whistle.Wav" norm -3

# No2.Wav: wrong answer. A low, short buzz (square wave, softened).
sox -R -D -n "${fmt[@]}" "$out/No2.Wav" synth 0.28 square 98 square 104 vol 0.4 \
    lowpass 1400 fade q 0.01 0.28 0.06 norm -3

# Sound10.Wav: game over. A falling four-note motif, the last note longer.
notes=(G4 E4 C4 G3)
lens=(0.16 0.16 0.16 0.60)
parts=()
for i in "${!notes[@]}"; do
  sox -R -D -n "${fmt[@]}" "$tmp/n$i.wav" synth "${lens[$i]}" triangle "${notes[$i]}" \
      synth "${lens[$i]}" sine mix "${notes[$i]}" fade q 0.005 "${lens[$i]}" 0.06
  parts+=("$tmp/n$i.wav")
done
sox -R -D "${parts[@]}" "${fmt[@]}" "$out/Sound10.Wav" norm -3

for f in Whistle No2 Sound10; do
  printf '%s: ' "$f.Wav"; soxi -D "$out/$f.Wav"
done
