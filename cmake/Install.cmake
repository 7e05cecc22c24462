# The desktop install: the program, its pack, the desktop entry, the icons
# (drawn into the pack by the generator) and the AppStream metadata, each in
# its usual place under the prefix. The program finds the pack from its own
# folder (../share/pipfruit/pack), so the prefix may be anywhere.
include(GNUInstallDirs)
set(PIPFRUIT_ICON_SIZES 16 24 32 48 64 128 256)

install(TARGETS pipfruit RUNTIME DESTINATION bin)
install(DIRECTORY ${PIPFRUIT_PACK_DIR}/ DESTINATION share/pipfruit/pack)
install(FILES ${CMAKE_SOURCE_DIR}/host/desktop/pipfruit.desktop DESTINATION share/applications)
configure_file(${CMAKE_SOURCE_DIR}/host/desktop/pipfruit.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/pipfruit.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/pipfruit.metainfo.xml DESTINATION share/metainfo)
foreach(size IN LISTS PIPFRUIT_ICON_SIZES)
  install(FILES ${PIPFRUIT_PACK_DIR}/Icon_${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME pipfruit.png)
endforeach()

# `cpack -G DEB` in the build folder: a package for /usr.
set(CPACK_PACKAGE_NAME pipfruit)
set(CPACK_PACKAGE_VENDOR "The Pipfruit developers")
set(CPACK_PACKAGE_CONTACT "The Pipfruit developers <pipfruit@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
