# Installing the game: the program folder under lib/zafrena, the command `zafrena` on the PATH,
# the menu entry with its icon and the AppStream data. `cpack -G DEB` makes a Debian package of
# the same.
include(GNUInstallDirs)

set(ZAFRENA_APP_ID org.example.zafrena)
# The maker's page, as the About box shows it (src/vista/dialogos/Ajustes.h).
set(ZAFRENA_HOMEPAGE "https://zafrena.example.org/")
set(ZAFRENA_INSTALL_DIR lib/zafrena)

install(TARGETS zafrena RUNTIME DESTINATION ${ZAFRENA_INSTALL_DIR})
if(TARGET zafrena-ayuda)
  install(TARGETS zafrena-ayuda RUNTIME DESTINATION ${ZAFRENA_INSTALL_DIR})
endif()
# The computer opponent and the desktop action's program that starts it beside the game.
install(TARGETS zafrena-rival zafrena-contra-ordenador RUNTIME DESTINATION ${ZAFRENA_INSTALL_DIR})
# Skins, sounds, help and the first-run stored files, which an installed copy gives each player
# to keep in their own folder.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${ZAFRENA_INSTALL_DIR})

# The command is a link to the program: the program finds its folder through the link.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
# The same for the desktop action "Jugar contra el ordenador".
foreach(cmd IN ITEMS zafrena zafrena-contra-ordenador)
  file(CREATE_LINK ../${ZAFRENA_INSTALL_DIR}/${cmd} ${CMAKE_BINARY_DIR}/packaging/${cmd} SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${cmd} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZAFRENA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${ZAFRENA_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ZAFRENA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZAFRENA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Made by tools/make_assets.py.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# SDL2 is opened at the first sound rather than linked, so the package's own look at the
# program's libraries cannot see it: its dependency is taken from the package that holds the
# library this build found, as that package's shared-library file states it.
set(ZAFRENA_SDL_DEPENDS libsdl2-2.0-0)
find_program(ZAFRENA_DPKG_QUERY dpkg-query)
if(ZAFRENA_DPKG_QUERY AND EXISTS "${SDL2_LIBDIR}/libSDL2-2.0.so.0")
  file(REAL_PATH "${SDL2_LIBDIR}/libSDL2-2.0.so.0" sdl_runtime)
  execute_process(COMMAND ${ZAFRENA_DPKG_QUERY} -S ${sdl_runtime}
                  OUTPUT_VARIABLE sdl_owner RESULT_VARIABLE sdl_rc ERROR_QUIET)
  if(sdl_rc EQUAL 0 AND sdl_owner MATCHES "^([^:, ]+)")
    set(sdl_package ${CMAKE_MATCH_1})
    set(ZAFRENA_SDL_DEPENDS ${sdl_package})
    execute_process(COMMAND ${ZAFRENA_DPKG_QUERY} --control-show ${sdl_package} shlibs
                    OUTPUT_VARIABLE sdl_shlibs RESULT_VARIABLE sdl_rc ERROR_QUIET)
    if(sdl_rc EQUAL 0 AND sdl_shlibs MATCHES "(^|\n)libSDL2-2\\.0 0 ([^\n]+)")
      string(STRIP "${CMAKE_MATCH_2}" ZAFRENA_SDL_DEPENDS)
    endif()
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zafrena)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zafrena")
set(CPACK_PACKAGE_CONTACT "Zafrena <autor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cuatro en raya para dos jugadores en red")
# Lines of the long description stay within 80 columns, as Debian asks.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Zafrena es el cuatro en raya para dos jugadores, cada uno en su ordenador:"
  "una copia espera la conexión y la otra se conecta a ella por TCP. Junto al"
  "tablero los jugadores charlan con sus apodos, ven el ranking de partidas de"
  "reto de cada uno, piden anular una jugada o rehacer la partida, y cambian la"
  "apariencia del tablero y los sonidos.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZAFRENA_HOMEPAGE})
# Qt 6 and the other linked libraries, found by dpkg-shlibdeps in the packaged program.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${ZAFRENA_SDL_DEPENDS}")
include(CPack)
