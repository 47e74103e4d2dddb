# SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installing the game as Debian's policy lays out a game: the commands in games/, the help
# viewer the game starts in libexec/zafrena, the architecture-independent files (skins,
# sounds, help, the first-run stored files) in share/games/zafrena, the menu entry, icons,
# AppStream data, manual pages and the documentation under share/. `cpack -G DEB` makes a
# Debian package of the same.
include(GNUInstallDirs)

set(ZAFRENA_APP_ID org.example.zafrena)
# The maker's page, as the About box shows it (src/vista/dialogos/Ajustes.h).
set(ZAFRENA_HOMEPAGE "https://zafrena.example.org/")
set(ZAFRENA_BIN_DIR games)
set(ZAFRENA_HELPER_DIR ${CMAKE_INSTALL_LIBEXECDIR}/zafrena)
set(ZAFRENA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/zafrena)
set(ZAFRENA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zafrena)

# An installed game finds its files from its own folder through these relative paths; a
# build folder, where they lead nowhere, keeps everything beside the program.
file(RELATIVE_PATH zafrena_data_rel /${ZAFRENA_BIN_DIR} /${ZAFRENA_DATA_DIR})
file(RELATIVE_PATH zafrena_helper_rel /${ZAFRENA_BIN_DIR} /${ZAFRENA_HELPER_DIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/plataforma/StoredFolder.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             ZAFRENA_DATOS_INSTALADOS="${zafrena_data_rel}" ZAFRENA_AUXILIARES_INSTALADOS="${zafrena_helper_rel}")

install(TARGETS zafrena zafrena-rival zafrena-contra-ordenador RUNTIME DESTINATION ${ZAFRENA_BIN_DIR})
if(TARGET zafrena-ayuda)
  install(TARGETS zafrena-ayuda RUNTIME DESTINATION ${ZAFRENA_HELPER_DIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${ZAFRENA_DATA_DIR})
# A stripped install (the package's) also drops the compiler's notes, as Debian strips.
foreach(p ${ZAFRENA_BIN_DIR}/zafrena ${ZAFRENA_BIN_DIR}/zafrena-rival ${ZAFRENA_BIN_DIR}/zafrena-contra-ordenador
          ${ZAFRENA_HELPER_DIR}/zafrena-ayuda)
  install(CODE "
    set(f \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${p}\")
    if(CMAKE_INSTALL_DO_STRIP AND EXISTS \"\${f}\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note \"\${f}\")
    endif()")
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZAFRENA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${ZAFRENA_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ZAFRENA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZAFRENA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Made by tools/make_assets.py.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Manual pages and changelogs go compressed, as Debian ships them: gzip -9n, so the same
# sources give the same bytes.
set(zafrena_gz)
function(zafrena_gzip src dst)
  add_custom_command(OUTPUT ${dst}
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${src} ${dst}
    DEPENDS ${src} VERBATIM)
  set(zafrena_gz ${zafrena_gz} ${dst} PARENT_SCOPE)
endfunction()
foreach(page zafrena zafrena-rival zafrena-contra-ordenador)
  zafrena_gzip(${CMAKE_SOURCE_DIR}/packaging/man/${page}.6 ${CMAKE_BINARY_DIR}/packaging/man/${page}.6.gz)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/man/${page}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
zafrena_gzip(${CMAKE_SOURCE_DIR}/CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
zafrena_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog.Debian ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging/man)
add_custom_target(zafrena_docs ALL DEPENDS ${zafrena_gz})
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
              ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${ZAFRENA_DOC_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zafrena)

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
# The package's own revision of the game's version: its changes are in changelog.Debian.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR "Zafrena")
set(CPACK_PACKAGE_CONTACT "Los desarrolladores de Zafrena <autor@example.org>")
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
# The windows are laid out for Liberation Sans; a wider fallback font cuts their texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${ZAFRENA_SDL_DEPENDS}, fonts-liberation2")
include(CPack)
