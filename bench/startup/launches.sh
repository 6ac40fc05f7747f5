# shellcheck shell=bash
# Shared by the start-up measurements: launching each program in turn and reading the medians.
# Inputs, named: names (the programs' names, by index), work (a scratch folder) and a function
# launch INDEX that starts one program and prints its line of figures ("key=value ...").
# shellcheck disable=SC2154 # names and work are the sourcing script's, as said above

# time_launches RUNS: one untimed start of each program first, so every one meets warm caches, then
# RUNS rounds of one start each; every line goes to $work/INDEX.txt.
time_launches() {
  local run i line
  for i in "${!names[@]}"; do launch "$i" >/dev/null || true; done
  for run in $(seq "$1"); do
    for i in "${!names[@]}"; do
      line=$(launch "$i") || echo "run $run ${names[$i]}: no window or no drawn frame" >&2
      echo "run $run ${names[$i]}: $line"
      echo "$line" >>"$work/$i.txt"
    done
  done
}

# field NAME FILE: every value of NAME in FILE's lines.
field() { sed -nE "s/.*$1=([-0-9.]+).*/\1/p" "$2"; }
# median: the median of the numbers on standard input.
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
