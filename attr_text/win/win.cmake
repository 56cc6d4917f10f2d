# The Windows console program, cross-compiled with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64): add_windows_program(target FILE.EXE sources...)
# builds FILE.EXE in the build directory, linked statically so that it
# needs no DLL but the system's own.  COLCHART_CAN_BUILD_WINDOWS says
# whether the cross compiler is there.
find_program(MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
if(MINGW_CXX)
  set(COLCHART_CAN_BUILD_WINDOWS ON)
else()
  set(COLCHART_CAN_BUILD_WINDOWS OFF)
endif()

set(WINDOWS_CXX_FLAGS -std=c++17 -Os -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion
  -fno-exceptions -fno-rtti -static -s)
if(COLCHART_WERROR)
  list(APPEND WINDOWS_CXX_FLAGS -Werror)
endif()

function(add_windows_program target exe)
  set(sources)
  foreach(source ${ARGN})
    if(NOT IS_ABSOLUTE ${source})
      set(source ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endif()
    list(APPEND sources ${source})
  endforeach()
  # Every header of the tree, so that a change to one rebuilds it.
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/attr_text/*.h
    ${PROJECT_SOURCE_DIR}/chart/*.h)
  # Made in win/ and copied up: a dependency on a path ending in .exe would
  # be taken for the target of the same name without it.
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/win/${exe}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/win
    COMMAND ${MINGW_CXX} ${WINDOWS_CXX_FLAGS} -o ${CMAKE_BINARY_DIR}/win/${exe} ${sources}
    DEPENDS ${sources} ${headers}
    COMMENT "Making ${exe}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${CMAKE_BINARY_DIR}/win/${exe})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_BINARY_DIR}/win/${exe}
      ${CMAKE_BINARY_DIR}/${exe}
    BYPRODUCTS ${CMAKE_BINARY_DIR}/${exe})
endfunction()
