# make package: one Debian package of everything the install rules install;
# its Maintainer line is SELVATRIX_MAINTAINER (packaging/CMakeLists.txt).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME selvatrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SELVATRIX_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "die Projektwoche einer Schule planen: Projekte, Wünsche, Plätze, Listen")
file(READ ${CMAKE_CURRENT_LIST_DIR}/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/description.txt)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The printed lists are drawn in this font; fontconfig finds it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Descriptions of less common terminals; bash-completion loads the
# completions; lp sends lists to a printer.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ncurses-term, bash-completion")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
include(CPack)
