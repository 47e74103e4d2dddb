# SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The layer check. Included by the build, or run as a script on one file (the tests plant bad
# includes with it):
#   cmake -DNOMBRE=vista -DCAPAS=modelo,plataforma -DQT=Gui,Widgets -DCABECERAS_QT=<Qt's include folder>
#         -DFUENTES=file.h -P capas.cmake

# The Qt modules installed, by the folders of their headers: a bare <QTcpSocket> is known by
# the folder that holds it, so a module is caught however its header is named.
function(zafrena_modulos_qt cabeceras salida)
  file(GLOB carpetas LIST_DIRECTORIES true RELATIVE ${cabeceras} ${cabeceras}/Qt*)
  set(modulos)
  foreach(carpeta IN LISTS carpetas)
    if(IS_DIRECTORY ${cabeceras}/${carpeta})
      string(REGEX REPLACE "^Qt" "" modulo ${carpeta})
      list(APPEND modulos ${modulo})
    endif()
  endforeach()
  set(${salida} ${modulos} PARENT_SCOPE)
endfunction()

# Fails where one of the FUENTES includes a folder of src/ other than nombre's own and the
# CAPAS (or below them; a CAPAS entry may be one header), or a Qt module besides the QT named and Core (not even Core with SIN_QT).
function(zafrena_comprobar_includes nombre)
  cmake_parse_arguments(C "SIN_QT" "CABECERAS_QT" "FUENTES;CAPAS;QT" ${ARGN})
  if(NOT C_CABECERAS_QT)
    set(C_CABECERAS_QT ${ZAFRENA_CABECERAS_QT})
  endif()
  zafrena_modulos_qt(${C_CABECERAS_QT} prohibidos)
  if(NOT C_SIN_QT)
    list(APPEND C_QT Core)
  endif()
  list(REMOVE_ITEM prohibidos ${C_QT})
  set(permitidas ${nombre} ${C_CAPAS})
  foreach(f IN LISTS C_FUENTES)
    file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(cabecera ${CMAKE_MATCH_1})
      if(line MATCHES "\"(([a-z]+/)*[a-z]+)/[^/\"]+\"")
        set(carpeta ${CMAKE_MATCH_1})
        set(dentro FALSE)
        foreach(capa IN LISTS permitidas)
          if(carpeta STREQUAL capa OR carpeta MATCHES "^${capa}/" OR cabecera STREQUAL capa)
            set(dentro TRUE)
          endif()
        endforeach()
        if(NOT dentro)
          message(FATAL_ERROR "${f}: ${nombre} reaches the layer ${carpeta}: ${line}")
        endif()
      endif()
      if(NOT cabecera MATCHES "^[Qq]")
        continue()
      endif()
      foreach(modulo IN LISTS prohibidos)
        if(cabecera MATCHES "^Qt${modulo}(/|$)" OR EXISTS ${C_CABECERAS_QT}/Qt${modulo}/${cabecera})
          message(FATAL_ERROR "${f}: ${nombre} reaches Qt ${modulo}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  # What each layer was granted, for the tests that plant a bad include in it.
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(GLOBAL PROPERTY ZAFRENA_CAPA_${nombre} "CAPAS=${C_CAPAS}|QT=${C_QT}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  string(REPLACE "," ";" CAPAS "${CAPAS}")
  string(REPLACE "," ";" QT "${QT}")
  zafrena_comprobar_includes(${NOMBRE} SIN_QT FUENTES ${FUENTES} CAPAS ${CAPAS} QT ${QT} CABECERAS_QT ${CABECERAS_QT})
endif()
