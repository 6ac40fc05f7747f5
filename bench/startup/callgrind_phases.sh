#!/usr/bin/env bash
# Prints where a program's main thread spent its instructions while starting, from one callgrind
# profile of that thread (bench/startup.sh --callgrind): the whole thread, what ran before main,
# QApplication, building the screen, showing the window and the paints (all of them: the first
# frame is most of it). Functions that a program does not have (the bare window) are left out.
# Usage: bench/startup/callgrind_phases.sh PROFILE
set -euo pipefail
profile=$1
annotated=$(callgrind_annotate --inclusive=yes --threshold=100 "$profile")
inclusive() { # function name as callgrind_annotate prints it -> its inclusive count
  grep -F ":$1 [" <<<"$annotated" | head -n1 | awk '{gsub(",", "", $1); print $1}'
}
total=$(grep 'PROGRAM TOTALS' <<<"$annotated" | awk '{gsub(",", "", $1); print $1}')
row() { [ -n "$2" ] && awk -v n="$1" -v v="$2" 'BEGIN { printf "  %-32s %8.1f M\n", n, v / 1e6 }'; return 0; }
main=$(inclusive 'main')
row "main thread, total" "$total"
row "before main" "$((total - ${main:-0}))"
row "QApplication" "$(inclusive 'QApplication::QApplication(int&, char**, int)')"
row "building the screen" "$(inclusive 'makeCalculatorWindow(BinaryMessenger&)')"
row "showing the window" "$(inclusive 'WindowHost::show()')"
row "painting (repaint manager)" "$(inclusive 'QWidgetRepaintManager::paintAndFlush()')"
row "  of which shadows" "$(inclusive 'paintBoxShadow(QPainter&, QRectF const&, double, BoxShadow const&)')"
row "fontconfig substitution" "$(inclusive 'FcConfigSubstituteWithPat')"
row "fontconfig matching" "$(inclusive 'FcFontSetSort')"
