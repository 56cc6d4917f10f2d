# What the native build and the MinGW-w64 build (cmake/mingw/) share: the
# language, the warnings and each library's sources, from COLCHART_ROOT.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

option(COLCHART_WERROR "Treat warnings as errors" OFF)
option(COLCHART_LINT "Check every C++ file compiled with clang-tidy (.clang-tidy) and cppcheck" OFF)
if(COLCHART_LINT)
  find_program(CPPCHECK cppcheck REQUIRED)
  # --error-exitcode makes a finding stop the build, as clang-tidy's do.
  set(CMAKE_CXX_CPPCHECK ${CPPCHECK} --enable=warning,style,performance,portability --std=c++17
    --error-exitcode=1 --inline-suppr --suppress=useStlAlgorithm --quiet)
  find_program(CLANG_TIDY clang-tidy REQUIRED)
  set(CMAKE_CXX_CLANG_TIDY ${CLANG_TIDY} --quiet)
  if(CMAKE_CROSSCOMPILING)
    # clang-tidy parses as clang for the cross compiler's target, with that
    # compiler's C++ and system headers (not GCC's own intrinsics, which
    # clang has itself).
    list(APPEND CMAKE_CXX_CLANG_TIDY --extra-arg=--target=${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
    foreach(dir ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
      if(dir MATCHES "c\\+\\+|mingw32/include$")
        list(APPEND CMAKE_CXX_CLANG_TIDY --extra-arg=-isystem${dir})
      endif()
    endforeach()
  endif()
endif()
add_compile_options(-Wall -Wextra -Wshadow -Wconversion -Wsign-conversion)
if(COLCHART_WERROR)
  add_compile_options(-Werror)
endif()

# The programs throw nothing and ask no type at run time, so each is built
# without either: no unwinder's personality routine to link (armhf's would
# need libgcc_s.so.1, which a static program or a Debian package must not).
set(PROGRAM_COMPILE_OPTIONS -fno-exceptions -fno-rtti)

# Each library's sources, once.  The writer and the chart, as every C++
# program has them; the terminal encoding; its buffered output and the file
# form; the screen model.
set(CORE_SOURCES ${COLCHART_ROOT}/attr_text/attr_text.cpp ${COLCHART_ROOT}/chart/chart.cpp
  ${COLCHART_ROOT}/chart/chart_string.cpp)
set(VT_ENCODE_SOURCES ${COLCHART_ROOT}/attr_text/vt/vt_encode.cpp)
set(VT_OUTPUT_SOURCES ${COLCHART_ROOT}/attr_text/vt/vt_output.cpp
  ${COLCHART_ROOT}/attr_text/vt/vt_file_form.cpp)
set(MODEL_SOURCES ${COLCHART_ROOT}/attr_text/model/screen_model.cpp)
# The terminal and Windows programs: the entry point and all of them.
set(CHART_SOURCES ${COLCHART_ROOT}/colchart.cpp ${CORE_SOURCES})
set(VT_SOURCES ${VT_ENCODE_SOURCES} ${VT_OUTPUT_SOURCES} ${MODEL_SOURCES}
  ${COLCHART_ROOT}/attr_text/vt/vt_form.cpp)
