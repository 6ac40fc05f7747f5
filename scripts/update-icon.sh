#!/usr/bin/env bash
# Regenerates data/rpn-calculator.ico, the Windows program icon, from data/rpn-calculator.svg:
# 16, 24, 32, 48, 64 and 256 px. Needs rsvg-convert (librsvg2-bin) and icotool
# (icoutils). The .ico is committed so a Windows build needs neither.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sizes=(16 24 32 48 64)
for s in "${sizes[@]}"; do
  rsvg-convert -w "$s" -h "$s" data/rpn-calculator.svg -o "$tmp/$s.png"
done
rsvg-convert -w 256 -h 256 data/rpn-calculator.svg -o "$tmp/256.png"
pngs=()
for s in "${sizes[@]}"; do pngs+=("$tmp/$s.png"); done
# The 256 px image stays PNG inside the .ico (-r), as Windows reads it, to keep the file small.
icotool -c -o data/rpn-calculator.ico "${pngs[@]}" -r "$tmp/256.png"
echo "wrote data/rpn-calculator.ico"
