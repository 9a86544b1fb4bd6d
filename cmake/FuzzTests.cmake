# The fuzz targets are built with clang in a build of their own under build/fuzz, as part of this
# build, and each runs for a short while as a test. fuzz/run.sh runs them for longer by hand.
find_program(VELKORUM_CLANGXX NAMES clang++ clang++-14)
if(NOT VELKORUM_CLANGXX)
    message(FATAL_ERROR "The fuzz tests need clang++ and libFuzzer: run ./setup.sh, "
        "or configure with -DVELKORUM_FUZZ_TESTS=OFF")
endif()
include(ExternalProject)
set(VELKORUM_FUZZ_BUILD ${CMAKE_BINARY_DIR}/fuzz)
ExternalProject_Add(fuzz_targets
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${VELKORUM_FUZZ_BUILD}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${VELKORUM_CLANGXX} -DVELKORUM_FUZZ=ON -DVELKORUM_WERROR=${VELKORUM_WERROR}
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
add_dependencies(fuzz_targets stage_game)

# All targets side by side, each for about 30 seconds; stopped as hung after five minutes.
add_test(NAME fuzz.AllTargets COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run.sh 30)
set_tests_properties(fuzz.AllTargets PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "VELKORUM_FUZZ_BUILD=${VELKORUM_FUZZ_BUILD};VELKORUM_GAME_DIR=${VELKORUM_GAME_DIR};VELKORUM_FUZZ_NO_BUILD=1")
