#!/usr/bin/env bash
# fuzz_run.sh BINARY NAME SECONDS FUZZ_DIR: runs a fuzz target on its seeds
# (FUZZ_DIR/seeds/NAME) and its kept corpus (FUZZ_DIR/corpus/NAME), then
# fuzzes for SECONDS. New inputs go to the corpus, crashing ones to
# FUZZ_DIR/findings/NAME-*. Fails on any finding.
set -euo pipefail
bin=$1 name=$2 seconds=$3 dir=$4
seeds=$dir/seeds/$name corpus=$dir/corpus/$name findings=$dir/findings
mkdir -p "$corpus" "$findings" "$seeds"
# Inputs may grow a quarter beyond the largest seed.
largest=$(find "$seeds" -type f -printf '%s\n' | sort -n | tail -n 1)
largest=${largest:-4096}
max_len=$((largest + largest / 4 + 64))
# The allocation and free stacks a report gives are 10 frames deep (not 30):
# recording them at every allocation was a tenth of a load's time. The
# faulting access's own stack stays whole; replay the input for more.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:malloc_context_size=10}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Leaks are not looked for (as in the tests): -detect_leaks=0 spares libFuzzer
# running again every input whose allocations do not balance.
exec "$bin" -max_len="$max_len" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -detect_leaks=0 \
  -artifact_prefix="$findings/$name-" -print_final_stats=1 "$corpus" "$seeds"
