#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for SECONDS each, 30 by default, and fails on any crash,
# hang, sanitizer report or leak. Run by hand for as long as wanted, after the usual build:
#     fuzz/run.sh 3600                  every target for an hour
#     fuzz/run.sh 600 SavedGameFuzz     one target for ten minutes
# What a target finds is kept in build/fuzz/found/; rerun one input with build/fuzz/TARGET FILE
# inside build/fuzz/game-TARGET.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(MapFileFuzz SavedGameFuzz SavedBattleFuzz TextEntryFuzz)
build=${VELKORUM_FUZZ_BUILD:-$source_dir/build/fuzz}
game=${VELKORUM_GAME_DIR:-$source_dir/build/game}

if [ ! -d "$game/images" ] || [ ! -d "$game/maps" ]; then
    echo "No game folder at $game: build the game first (cmake -S . -B build && cmake --build build)"
    exit 1
fi
# The tests run this after the build has made the targets, several at once: they do not build.
if [ -z "${VELKORUM_FUZZ_NO_BUILD:-}" ]; then
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$source_dir" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DVELKORUM_FUZZ=ON
    fi
    cmake --build "$build" -j"$(nproc)"
fi

# Each input's allocations must all be returned; the engine that the targets share stays reachable.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The targets' game folders have a saves/ of their own; were it gone, nothing would reach the player's.
export XDG_DATA_HOME=$build/player
failed=0
for target in "${targets[@]}"; do
    # A game folder of the target's own: the shipped pictures, maps and fonts, and an empty saves/.
    folder=$build/game-$target
    rm -rf "$folder"
    mkdir -p "$folder/saves" "$build/corpus/$target" "$build/found"
    for item in images maps "Cornerstone Regular.ttf" "Bembo.ttf"; do
        ln -s "$(readlink -f "$game/$item")" "$folder/$item"
    done
    # Loading and playing starts from the saved-game reader's seeds.
    seeds=("$source_dir/fuzz/corpus/${target/SavedBattleFuzz/SavedGameFuzz}")
    # The map reader also starts from the shipped maps as the build made them.
    [ "$target" != MapFileFuzz ] || seeds+=("$game/maps")
    echo "Fuzzing $target for $seconds s"
    if ! (cd "$folder" && "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=16384 -print_final_stats=1 -artifact_prefix="$build/found/$target-" \
        "$build/corpus/$target" "${seeds[@]}" 2>"$build/$target.log"); then
        tail -n 60 "$build/$target.log"
        echo "$target failed: see $build/$target.log and the input in $build/found/"
        failed=1
    else
        grep -E "^(stat::number_of_executed_units|#[0-9]+ +DONE)" "$build/$target.log" || true
    fi
done
exit $failed
