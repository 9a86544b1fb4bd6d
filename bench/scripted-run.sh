#!/usr/bin/env bash
# Processor time per screen, peak resident memory and the time to the first frame of the real game,
# played by a script on SDL's own loop (bench/ScriptedRun.cpp). Release build, like the benchmarks.
#   bench/scripted-run.sh [RUNS]        RUNS runs (default 1) under SDL's dummy video driver
#   bench/scripted-run.sh [RUNS] --x    the same, then under a real X server (Xvfb), where the
#                                       graphics driver adds its own memory and processor time
#   bench/scripted-run.sh RUNS --x-only [--window WIDTHxHEIGHT | --full-screen]
#                                       only under Xvfb, with the window that size (on a 2560 x 1600
#                                       screen) or the full screen (1920 x 1200)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-1}"
where="${2:-}"
shift $(($# < 2 ? $# : 2))
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j2 --target velkorum_scripted_run >/dev/null
if [[ "$where" != "--x-only" ]]; then
    for ((i = 1; i <= runs; i++)); do
        VELKORUM_STARTED_AT=$(date +%s.%N) SDL_VIDEODRIVER=dummy ./build-release/bench/velkorum_scripted_run >/dev/null
    done
fi
screen=1600x1000
if [[ "${1:-}" == "--window" ]]; then
    screen=2560x1600
elif [[ "${1:-}" == "--full-screen" ]]; then
    screen=1920x1200
fi
if [[ "$where" == "--x" || "$where" == "--x-only" ]]; then
    for ((i = 1; i <= runs; i++)); do
        # Started by a shell inside the server's session, so that the server's own start is not counted.
        SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 ${screen}x24" \
            sh -c 'VELKORUM_STARTED_AT=$(date +%s.%N) exec "$0" "$@" >/dev/null' \
            ./build-release/bench/velkorum_scripted_run "$@"
    done
fi
