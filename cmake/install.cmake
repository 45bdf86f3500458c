# What `cmake --install` puts where (GNUInstallDirs), and the Debian package
# that `cpack -G DEB` makes from the same rules.
#
# The programs go to bin/ (on every user's PATH, ~/.local/bin included);
# the Debian package puts them in /usr/games, as Debian's policy wants games.
# Both are one folder below the prefix, so the programs find the shipped data
# (share/zank-kestrin) the same way from either.
set(ZK_HOMEPAGE "https://zankkestrin.org" CACHE STRING "The games' home page (desktop metadata)")
set(ZK_SCREENSHOTS_URL "${ZK_HOMEPAGE}/screens" CACHE STRING
    "Where the pictures of docs/screens/ are published (desktop metadata)")
set(ZK_MAINTAINER "The zank and kestrin developers <games@zankkestrin.org>" CACHE STRING
    "The package's maintainer")
set(ZK_RELEASE_DATE_RFC2822 "")
execute_process(COMMAND date -u -R -d "${ZK_RELEASE_DATE} 12:00:00"
                OUTPUT_VARIABLE ZK_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)

set(zk_share ${CMAKE_INSTALL_DATADIR})
set(zk_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/zank-kestrin)
set(zk_out ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS zank kestrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
install(TARGETS zank kestrin RUNTIME DESTINATION games COMPONENT debian_programs EXCLUDE_FROM_ALL)

# The window module, which the programs load only when they open a window
# (in a folder of its own below lib/zank-kestrin: a module, not a library
# for the linker, so the package needs no ldconfig call)
# (cmake/window_module.cmake says where they look for it).
install(TARGETS zk_window LIBRARY DESTINATION ${ZK_WINDOW_MODULE_DIR} COMPONENT window)

install(FILES zank/Zank.Doc DESTINATION ${zk_share}/zank-kestrin COMPONENT data)
foreach(app Zank Kestrin)
  string(TOLOWER ${app} program)
  install(FILES packaging/org.zankkestrin.${app}.desktop DESTINATION ${zk_share}/applications COMPONENT data)
  configure_file(packaging/org.zankkestrin.${app}.metainfo.xml.in ${zk_out}/org.zankkestrin.${app}.metainfo.xml @ONLY)
  install(FILES ${zk_out}/org.zankkestrin.${app}.metainfo.xml DESTINATION ${zk_share}/metainfo COMPONENT data)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES packaging/icons/${program}-${size}.png DESTINATION ${zk_share}/icons/hicolor/${size}x${size}/apps
            RENAME org.zankkestrin.${app}.png COMPONENT data)
  endforeach()
endforeach()

# The manual pages and the changelog, compressed as Debian wants them (man
# reads them so too).
find_program(ZK_GZIP gzip REQUIRED)
set(zk_compressed)
foreach(page zank.6 kestrin.6 changelog)
  configure_file(packaging/${page}.in ${zk_out}/${page} @ONLY)
  add_custom_command(OUTPUT ${zk_out}/${page}.gz
    COMMAND ${ZK_GZIP} -9n -c ${zk_out}/${page} > ${zk_out}/${page}.gz
    DEPENDS ${zk_out}/${page} VERBATIM)
  list(APPEND zk_compressed ${zk_out}/${page}.gz)
endforeach()
add_custom_target(zk_packaging ALL DEPENDS ${zk_compressed})
install(FILES ${zk_out}/zank.6.gz ${zk_out}/kestrin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT data)
install(FILES packaging/copyright ${zk_out}/changelog.gz DESTINATION ${zk_doc} COMPONENT data)

# One package for both games.  dpkg's triggers update the desktop's menus and
# icon caches, so the package has no maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zank-kestrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "climbing card game and tile-matching solitaire")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL debian_programs window data)
set(CPACK_DEBIAN_PACKAGE_NAME zank-kestrin)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZK_HOMEPAGE}")
# The long description: CPack puts the summary above it and one space before
# each line ("." is an empty line, a further space keeps a line as it is).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Two graphics games in the style of the PC of the late eighties:
.
 * zank, a four-player climbing card game: you play one seat against
   three computer players; every deal is reproducible from its game
   number; automatic play, a game log and background music;
 * kestrin, a tile-matching solitaire of 144 tiles stacked in a
   five-layer pyramid, with undo, hints, an automatic search for a
   clearing, saved games and a log.
.
Both draw a 640 x 350 sixteen-colour screen (or 720 x 348 monochrome) in
a window, scaled to the desktop.")
# Debian ships programs without their debugging symbols.
set(CPACK_STRIP_FILES ON)
include(CPack)
