#!/usr/bin/env bash
# One whole scripted play-through of the real engine and screens under valgrind's memcheck, in a game
# folder of its own: fails on any memory error and on any definite or indirect leak.
# Usage: memcheck-play-through.sh DRIVER TEST_FOLDER
set -euo pipefail
driver=$1
tests=$2
folder=$tests/test-files/memcheck-$$
rm -rf "$folder"
mkdir -p "$folder/saves"
trap 'rm -rf "$folder"' EXIT
for item in images maps "Cornerstone Regular.ttf" "Bembo.ttf"; do
    ln -s "$(readlink -f "$tests/$item")" "$folder/$item"
done
cd "$folder"
status=0
SDL_VIDEODRIVER=dummy XDG_DATA_HOME="$folder/player" valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
    --errors-for-leak-kinds=definite,indirect --error-exitcode=99 --track-origins=yes \
    --log-file=memcheck.log "$driver" play-through >console.log 2>&1 || status=$?
grep -E "ERROR SUMMARY|definitely lost|indirectly lost" memcheck.log || true
if [ "$status" -ne 0 ] || ! grep -q "^Ended normally$" console.log; then
    cat memcheck.log
    tail -n 20 console.log
    echo "The play-through under memcheck failed with status $status"
    exit 1
fi
