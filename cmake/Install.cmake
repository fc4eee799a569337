# `cmake --install`: the game, its data files and what a Linux desktop needs to list it.
include(GNUInstallDirs)

set(RIDGELINE_APP_ID com.quillfen.ridgeline)
set(RIDGELINE_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/ridgeline)

# The installed game finds its content from where its executable is, so a prefix can be moved.
file(RELATIVE_PATH ridgeline_content_from_bin "/${CMAKE_INSTALL_BINDIR}"
     "/${RIDGELINE_DATA_SUBDIR}/content")
target_compile_definitions(rl_content PRIVATE
                           RIDGELINE_INSTALLED_CONTENT_DIR="${ridgeline_content_from_bin}")

install(TARGETS ridgeline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The data files only: the content folder also holds the scene builders' sources.
install(DIRECTORY content/ DESTINATION ${RIDGELINE_DATA_SUBDIR}/content
        FILES_MATCHING PATTERN "*.json"
        PATTERN "desktop" EXCLUDE)
install(FILES content/desktop/${RIDGELINE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES content/desktop/${RIDGELINE_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES content/desktop/${RIDGELINE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
