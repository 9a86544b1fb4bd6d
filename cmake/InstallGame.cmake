# The installed game is one folder, share/velkorum, laid out as the build's game folder but without
# saves/: an installed game keeps its saved games in the player's data folder.
set(VELKORUM_INSTALL_DIR share/velkorum)

install(TARGETS velkorum RUNTIME DESTINATION ${VELKORUM_INSTALL_DIR})
install(DIRECTORY ${VELKORUM_GAME_DIR}/images ${VELKORUM_GAME_DIR}/maps DESTINATION ${VELKORUM_INSTALL_DIR})
install(FILES "${VELKORUM_GAME_DIR}/Cornerstone Regular.ttf" "${VELKORUM_GAME_DIR}/Bembo.ttf"
    DESTINATION ${VELKORUM_INSTALL_DIR})

foreach(size 48 128 256)
    install(FILES ${VELKORUM_ICON_DIR}/velkorum-${size}.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME velkorum.png)
endforeach()

# The link and the desktop entry name the prefix given at install time, which may differ from the one
# the build was configured with.
install(CODE [[
    set(prefix "${CMAKE_INSTALL_PREFIX}")
    set(root "$ENV{DESTDIR}${prefix}")
    file(MAKE_DIRECTORY "${root}/bin")
    file(REMOVE "${root}/bin/velkorum")
    file(CREATE_LINK ../share/velkorum/velkorum "${root}/bin/velkorum" SYMBOLIC)
    message(STATUS "Installing: ${root}/bin/velkorum")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${root}/bin/velkorum")

    # A quoted Exec argument escapes ", `, $ and \ with a backslash, and the file's own string
    # escaping doubles every backslash again.
    set(program "${prefix}/bin/velkorum")
    string(REPLACE "\\" "\\\\\\\\" program "${program}")
    string(REGEX REPLACE "([\"`$])" "\\\\\\\\\\1" program "${program}")
    set(entry "[Desktop Entry]
Type=Application
Name=Velkorum
GenericName=Turn-based war game
Comment=Two armies of infantry and tanks, two players at one computer
Exec=\"${program}\"
Icon=velkorum
Terminal=false
Categories=Game;StrategyGame;
Keywords=war;strategy;tanks;hot-seat;
StartupWMClass=velkorum
")
    file(MAKE_DIRECTORY "${root}/share/applications")
    file(WRITE "${root}/share/applications/velkorum.desktop" "${entry}")
    message(STATUS "Installing: ${root}/share/applications/velkorum.desktop")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${root}/share/applications/velkorum.desktop")
]])
