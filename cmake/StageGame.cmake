# Stages the fonts and the saves/ link into the game folder, and the test folder beside it.
# Debian's fonts stand under the file names the game opens.
find_file(VELKORUM_DISPLAY_FONT BebasNeue-Bold.otf
    PATHS /usr/share/fonts/opentype/bebas-neue /usr/share/fonts NO_DEFAULT_PATH REQUIRED)
find_file(VELKORUM_BOOK_FONT LinLibertine_R.otf
    PATHS /usr/share/fonts/opentype/linux-libertine /usr/share/fonts NO_DEFAULT_PATH REQUIRED)

add_custom_target(stage_game
    COMMAND ${CMAKE_COMMAND}
        -DGAME_DIR=${VELKORUM_GAME_DIR}
        -DTEST_DIR=${VELKORUM_TEST_DIR}
        -DDISPLAY_FONT=${VELKORUM_DISPLAY_FONT}
        -DBOOK_FONT=${VELKORUM_BOOK_FONT}
        -P ${CMAKE_SOURCE_DIR}/cmake/stage.cmake
    COMMENT "Staging the game folder"
    VERBATIM)
add_dependencies(stage_game game_data)
