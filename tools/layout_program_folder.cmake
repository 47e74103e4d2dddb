# SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
#
# SPDX-License-Identifier: GPL-3.0-or-later

cmake_minimum_required(VERSION 3.25)
# Copies assets/ into the program folder. The stored files a player changes
# (nickname, ranking, settings) are copied only when absent.
set(STORED "Nick.dat" "Ranking.dat" "zafrena.cfg")
file(MAKE_DIRECTORY "${DST}")
file(GLOB_RECURSE FILES RELATIVE "${SRC}" "${SRC}/*")
foreach(f IN LISTS FILES)
  get_filename_component(name "${f}" NAME)
  if(name IN_LIST STORED)
    if(NOT EXISTS "${DST}/${f}")
      configure_file("${SRC}/${f}" "${DST}/${f}" COPYONLY)
    endif()
  else()
    configure_file("${SRC}/${f}" "${DST}/${f}" COPYONLY)
  endif()
endforeach()
