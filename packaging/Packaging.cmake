# SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installing the game as Debian's policy lays out a game: the commands in games/, the help
# viewer the game starts in libexec/zafrena, the architecture-independent files (skins,
# sounds, help, the first-run stored files) in share/games/zafrena, and the menu entry, icons,
# AppStream data and manual pages under share/. The Debian package (debian/) is made from these
# rules; debhelper adds what only a package has (copyright, changelogs, compression, stripping).
include(GNUInstallDirs)

set(ZAFRENA_APP_ID org.example.zafrena)
# The maker's page, as the About box shows it (src/vista/dialogos/Ajustes.h).
set(ZAFRENA_HOMEPAGE "https://zafrena.example.org/")
set(ZAFRENA_BIN_DIR games)
set(ZAFRENA_HELPER_DIR ${CMAKE_INSTALL_LIBEXECDIR}/zafrena)
set(ZAFRENA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/zafrena)

# An installed game finds its files from its own folder through these relative paths; a
# build folder, where they lead nowhere, keeps everything beside the program.
file(RELATIVE_PATH zafrena_data_rel /${ZAFRENA_BIN_DIR} /${ZAFRENA_DATA_DIR})
file(RELATIVE_PATH zafrena_helper_rel /${ZAFRENA_BIN_DIR} /${ZAFRENA_HELPER_DIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/plataforma/CarpetaGuardada.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             ZAFRENA_DATOS_INSTALADOS="${zafrena_data_rel}" ZAFRENA_AUXILIARES_INSTALADOS="${zafrena_helper_rel}")

install(TARGETS zafrena zafrena-rival zafrena-contra-ordenador RUNTIME DESTINATION ${ZAFRENA_BIN_DIR})
if(TARGET zafrena-ayuda)
  install(TARGETS zafrena-ayuda RUNTIME DESTINATION ${ZAFRENA_HELPER_DIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${ZAFRENA_DATA_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZAFRENA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${ZAFRENA_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ZAFRENA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZAFRENA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Made by tools/make_assets.py.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

foreach(page zafrena zafrena-rival zafrena-contra-ordenador)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/man/${page}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
