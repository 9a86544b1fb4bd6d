# Run at build time (cmake -P): fonts, the saves/ link, and the test folder.
file(MAKE_DIRECTORY ${GAME_DIR})
file(COPY_FILE ${DISPLAY_FONT} "${GAME_DIR}/Cornerstone Regular.ttf" ONLY_IF_DIFFERENT)
file(COPY_FILE ${BOOK_FONT} "${GAME_DIR}/Bembo.ttf" ONLY_IF_DIFFERENT)

# Saved games live in the player's data folder so that they survive a rebuild or a deleted build folder.
if(DEFINED ENV{XDG_DATA_HOME} AND NOT "$ENV{XDG_DATA_HOME}" STREQUAL "")
    set(data_home "$ENV{XDG_DATA_HOME}")
else()
    set(data_home "$ENV{HOME}/.local/share")
endif()
set(saves_dir "${data_home}/velkorum/saves")
file(MAKE_DIRECTORY ${saves_dir})
if(NOT EXISTS "${GAME_DIR}/saves" AND NOT IS_SYMLINK "${GAME_DIR}/saves")
    file(CREATE_LINK ${saves_dir} "${GAME_DIR}/saves" SYMBOLIC)
endif()

# The tests see the same pictures, maps and fonts, but never the player's saves.
file(MAKE_DIRECTORY ${TEST_DIR})
file(MAKE_DIRECTORY ${TEST_DIR}/saves)
foreach(item images maps "Cornerstone Regular.ttf" "Bembo.ttf")
    if(NOT EXISTS "${TEST_DIR}/${item}" AND NOT IS_SYMLINK "${TEST_DIR}/${item}")
        file(CREATE_LINK "${GAME_DIR}/${item}" "${TEST_DIR}/${item}" SYMBOLIC)
    endif()
endforeach()
