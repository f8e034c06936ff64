# `make install` and `make package`: the game in PREFIX/games, its content in
# PREFIX/share/loopline/content (where the installed game looks, ../share/loopline beside its
# folder), and what a desktop shows of it: the menu entry, the icons, the AppStream data, the man
# page and the copyright. CPack's DEB generator makes loopline_<version>_<arch>.deb of the same
# install, its dependencies computed by dpkg-shlibdeps from the libraries the game links.
set(LOOPLINE_APP_ID "org.loopline.loopline")
set(LOOPLINE_HOMEPAGE "https://loopline.org/" CACHE STRING
    "the home page, where the browser version and its screenshots are served")
set(PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

install(TARGETS loopline RUNTIME DESTINATION games)
install(DIRECTORY content/ DESTINATION share/loopline/content FILES_MATCHING PATTERN "*.json")
install(FILES ${PACKAGING}/${LOOPLINE_APP_ID}.desktop DESTINATION share/applications)
foreach(size 64 128 256)
  install(FILES ${PACKAGING}/icons/icon-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${LOOPLINE_APP_ID}.png)
endforeach()
configure_file(${PACKAGING}/${LOOPLINE_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${LOOPLINE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${LOOPLINE_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The man page and the changelog gzipped as Debian wants them: -n, so no time stamp in them and
# the same sources give the same package.
configure_file(${PACKAGING}/loopline.6.in ${CMAKE_BINARY_DIR}/loopline.6 @ONLY)
add_custom_command(OUTPUT loopline.6.gz changelog.gz
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/loopline.6 > loopline.6.gz
  COMMAND gzip -9nc ${PACKAGING}/changelog > changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/loopline.6 ${PACKAGING}/changelog
  VERBATIM)
add_custom_target(loopline_docs ALL DEPENDS loopline.6.gz changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/loopline.6.gz DESTINATION share/man/man6)
install(FILES ${PACKAGING}/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION share/doc/loopline)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME loopline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Loopline developers <developers@loopline.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle game about metro lines in twelve cities")
# Lines of at most 80 characters, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Trains run round your metro lines on their own and earn a fare at every"
  "station. Spend the takings on dearer tickets, faster trains, more trains,"
  "more stations and more lines, level up, reset a full line for a lasting"
  "bonus, and buy your way across the world map from city to city."
  ""
  "Tap trains for a boost, catch the golden train, and collect gems from the"
  "gem train that travels between the cities you own. The game keeps earning"
  "while it is closed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders as Debian wants them whatever the umask of the one who builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LOOPLINE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the game asks cairo for by name, which no library link brings.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
