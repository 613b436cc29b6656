#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time from its seeds (fuzz/corpus/<name>); new inputs
# go to a scratch folder, so the seeds stay as they are. On a finding, prints the tail of its log
# and fails.
set -u
f=$1
name=$(basename "$f")
seeds=fuzz/corpus/${name#fuzz_}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "fuzzing $name"
if ! "$f" -max_total_time="${FUZZ_SECONDS:-30}" -rss_limit_mb=2048 -timeout=10 \
    "$scratch" $([ -d "$seeds" ] && echo "$seeds") >/dev/null 2>"$f.log"; then
  echo "$name found a fault:"
  tail -n 40 "$f.log"
  exit 1
fi
