#!/bin/sh
# Runs a libFuzzer target for a bounded time on a scratch copy of its seed corpus (the fuzzer adds
# what it finds to the first corpus folder; the seeds in the source tree stay as they are).
# usage: run-fuzz.sh FUZZER SEED_FOLDER SECONDS
set -eu
fuzzer=$1 seeds=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$seeds"/* "$work/corpus/"
cd "$work"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 corpus
