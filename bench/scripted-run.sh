#!/usr/bin/env bash
# Processor time per screen and peak resident memory of the real game, played by a script on SDL's own
# loop (bench/ScriptedRun.cpp). Release build, like the benchmarks.
#   bench/scripted-run.sh [RUNS]        RUNS runs (default 1) under SDL's dummy video driver
#   bench/scripted-run.sh [RUNS] --x    the same, then under a real X server (Xvfb), where the
#                                       graphics driver adds its own memory and processor time
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-1}"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j2 --target velkorum_scripted_run >/dev/null
for ((i = 1; i <= runs; i++)); do
    SDL_VIDEODRIVER=dummy ./build-release/bench/velkorum_scripted_run >/dev/null
done
if [[ "${2:-}" == "--x" ]]; then
    for ((i = 1; i <= runs; i++)); do
        SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1600x1000x24" \
            ./build-release/bench/velkorum_scripted_run >/dev/null
    done
fi
