#!/usr/bin/env bash
# How long the real game takes from its start to its first presented frame (the start menu), run RUNS
# times (default 10) under SDL's dummy driver and under one Xvfb server, each run from a new process.
#   bench/first-frame.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-10}"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j2 --target velkorum_scripted_run >/dev/null
program=./build-release/bench/velkorum_scripted_run
# The program's own start is the moment just before it is started, by the calendar clock.
script='for ((i = 0; i < '"$runs"'; i++)); do
    VELKORUM_STARTED_AT=$(date +%s.%N) "$0" --first-frame >/dev/null
done'
echo "dummy driver:" >&2
SDL_VIDEODRIVER=dummy bash -c "$script" "$program"
echo "Xvfb:" >&2
SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1600x1000x24" bash -c "$script" "$program"
