#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/: libFuzzer with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz preset into build/fuzz) and runs each in turn.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS is each target's run (default 300); TARGETs are names such as saved_game (default:
# every fuzz_* target built). Seeds are what make_fuzz_seeds writes into build/fuzz/corpus plus
# fuzz/seeds/<target>; the corpus grows from run to run. A finding is kept as
# build/fuzz/findings/<target>-crash-..., the run goes on with the other targets and the script
# exits 1 at the end; replay one with `build/fuzz/fuzz/fuzz_<target> <file>`.
#
# The readers of long outside inputs (content, saved games and their records, the save tool, the
# timeline, the preference file, a save slot's info with its picture) are fuzzed with inputs up
# to 256 KB: their faults of depth and length need room to show. The others keep libFuzzer's own
# choice of length.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
shift || true
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "fuzz.sh: the run time is a whole number of seconds, not '$seconds'" >&2
  exit 2
fi

bash scripts/install-deps.sh
# clang and its libFuzzer runtime are needed here only.
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
jobs="$(nproc)"
if [ "$jobs" -gt 4 ]; then jobs=4; fi
cmake --preset fuzz "${launcher[@]}" > /dev/null
cmake --build --preset fuzz -j "$jobs"

bin=build/fuzz/fuzz
corpus=build/fuzz/corpus
findings=build/fuzz/findings
mkdir -p "$corpus" "$findings"
"$bin/make_fuzz_seeds" "$corpus"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$bin"/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
failed=()
for target in "${targets[@]}"; do
  exe="$bin/fuzz_$target"
  if [ ! -x "$exe" ]; then
    echo "fuzz.sh: no fuzz target '$target' in $bin" >&2
    failed+=("$target")
    continue
  fi
  mkdir -p "$corpus/$target"
  seeds=()
  if [ -d "fuzz/seeds/$target" ]; then seeds=("fuzz/seeds/$target"); fi
  length=()
  case "$target" in content | saved_game | record | save_tool | timeline | preferences | slot_info) length=(-max_len=262144) ;; esac
  echo "== fuzz_$target for ${seconds}s ${length[*]}"
  log="$findings/$target.log"
  # One worker: CI has two cores, and the targets run one after another.
  if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${length[@]}" \
      -artifact_prefix="$findings/$target-" "$corpus/$target" "${seeds[@]}" > "$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units)' "$log" || true
  else
    echo "fuzz_$target found a fault; its output is in $log:" >&2
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" >&2 || tail -20 "$log" >&2
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz.sh: ${#targets[@]} targets, ${seconds}s each, nothing found"
