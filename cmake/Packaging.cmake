# The desktop game as a Debian package: `cpack -G DEB` in a release build (scripts/package.sh) makes
# quiverline_<version>_amd64.deb with the command in /usr/games, the assets in /usr/share/quiverline
# (where the installed command looks, AssetFolder.h), a menu entry and its icon. The save stays in
# the user's data folder. The package depends on the Debian libraries the command links, as
# dpkg-shlibdeps finds them.
include(GNUInstallDirs)

install(TARGETS quiverline RUNTIME DESTINATION games COMPONENT game)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/quiverline
  COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quiverline.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quiverline.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quiverline COMPONENT game)

set(CPACK_PACKAGE_NAME quiverline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvra")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bow-and-arrow battles across 200 stages")
set(CPACK_PACKAGE_DESCRIPTION "Draw the bow, release, and watch the arrow fly: stage after stage of \
enemy waves, each ending with one of twenty bosses, with equipment, skills and chests between \
battles. Progress is kept in an encrypted save in the player's data folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quiverline developers <games@kelvra.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
