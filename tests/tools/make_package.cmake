# SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the Debian package of a build afresh, as OUT/zafrena.deb. An unoptimised build (Debug)
# cannot have its libc calls fortified, so the package comes from an optimised build of the same
# sources beside it, configured as README.md builds the package.
if(BUILD_TYPE STREQUAL "" OR BUILD_TYPE STREQUAL "Debug")
  set(release "${OUT}-build")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${release}" -G "${GENERATOR}"
                          -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAFRENA_TESTS=OFF RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring the optimised build failed (${rc})")
  endif()
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${release}" -j ${jobs} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the optimised build failed (${rc})")
  endif()
  set(CONFIG "${release}/CPackConfig.cmake")
endif()

file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${CONFIG}" -B "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc})")
endif()
file(GLOB debs "${OUT}/*.deb")
list(LENGTH debs n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "cpack made ${n} packages: ${debs}")
endif()
file(RENAME "${debs}" "${OUT}/zafrena.deb")
