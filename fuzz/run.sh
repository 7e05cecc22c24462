#!/usr/bin/env bash
# Runs every fuzzer for SECONDS on a corpus seeded with valid files (tests/data,
# the asset pack, fuzz/seeds) and prints what each did. Fails when one finds a
# crash, a hang or a broken property; the input is kept under
# BUILD/fuzz-crashes/<fuzzer>/ to replay with `BUILD/fuzz/fuzz_<fuzzer> FILE`.
#
#   fuzz/run.sh BUILD [SECONDS] [PACK] [FUZZER...]
set -uo pipefail

build=${1:?usage: fuzz/run.sh BUILD [SECONDS] [PACK] [FUZZER...]}
seconds=${2:-30}
pack=${3:-}
shift $(( $# < 3 ? $# : 3 ))
here=$(cd "$(dirname "$0")" && pwd)
data=$here/../tests/data

# fuzzer | seed files (globs in tests/data, the pack and fuzz/seeds/<fuzzer>) | dictionary
targets=(
  "particle_plist|*.plist|plist"
  "sprite_atlas|*.plist|plist"
  "skeleton|*.json|skeleton"
  "skeleton_atlas|*.atlas|skeleton"
  "store|*.store|"
  "store_file|*.store|"
  "picture_header|*.png *.jpg|"
  "picture_decoder|*.png *.jpg|"
  "sound_file|*.mp3|"
  "control_line||control_line"
  "options||options"
)
wanted=("$@")

# Copies the files matching the patterns in a folder into a corpus; only the
# head of a picture matters to the header reader.
seedFrom() {
  local folder=$1 corpus=$2 pattern file
  shift 2
  [ -d "$folder" ] || return 0
  for pattern in "$@"; do
    for file in "$folder"/$pattern; do
      [ -f "$file" ] || continue
      case $name:$file in
        picture_header:*.png|picture_header:*.jpg) head -c 4096 "$file" > "$corpus/$(basename "$file")" ;;
        # Whole pictures and sounds, as long as the fuzzer takes them.
        *.png|*.jpg|*.mp3) head -c 65536 "$file" > "$corpus/$(basename "$file")" ;;
        store_file:*) { printf '\001'; cat "$file"; } > "$corpus/$(basename "$file")" ;;
        *) cp "$file" "$corpus/" ;;
      esac
    done
  done
}

failed=0
printf '%-16s %12s %8s  %s\n' fuzzer executions crashes result
for entry in "${targets[@]}"; do
  IFS='|' read -r name globs dict <<< "$entry"
  if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " == *" $name "* ]]; then continue; fi
  binary=$build/fuzz/fuzz_$name
  if [ ! -x "$binary" ]; then
    echo "fuzz/run.sh: $binary is not built" >&2
    failed=1
    continue
  fi
  corpus=$build/fuzz-corpus/$name
  crashes=$build/fuzz-crashes/$name
  log=$build/fuzz-logs/$name.log
  rm -rf "$crashes"
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  read -ra patterns <<< "$globs"
  if [ ${#patterns[@]} -gt 0 ]; then
    seedFrom "$data" "$corpus" "${patterns[@]}"
    [ -n "$pack" ] && seedFrom "$pack" "$corpus" "${patterns[@]}"
  fi
  seedFrom "$here/seeds/$name" "$corpus" '*'
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536
           -print_final_stats=1 -artifact_prefix="$crashes/")
  [ -n "$dict" ] && options+=(-dict="$here/dicts/$dict.dict")
  "$binary" "${options[@]}" "$corpus" > "$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(find "$crashes" -type f | wc -l)
  if [ $status -eq 0 ] && [ "$found" -eq 0 ]; then
    result=clean
  else
    result="FAILED (status $status, see $log)"
    failed=1
  fi
  printf '%-16s %12s %8s  %s\n' "$name" "${runs:-?}" "$found" "$result"
done
exit $failed
