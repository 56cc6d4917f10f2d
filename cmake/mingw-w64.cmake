# Cross-building for Windows and UEFI for a MinGW-w64 target: cmake
# -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake [-DMINGW_TRIPLE=i686-w64-mingw32]
# (Debian's g++-mingw-w64-x86-64 and g++-mingw-w64-i686; x86-64 unless
# MINGW_TRIPLE says otherwise).  The native build's MinGW-w64 builds use it.
# The compiler is MINGW_CXX where given (the native build passes the one its
# configure found, by its absolute path), else found on PATH.  A clang
# (MINGW_CXX=clang++, as for aarch64-w64-mingw32, for which Debian has no
# MinGW-w64 g++) compiles for the target and links with lld; with no
# C library for the target, CMake's checks compile and do not link.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT MINGW_TRIPLE)
  set(MINGW_TRIPLE x86_64-w64-mingw32)
endif()
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${MINGW_TRIPLE})
if(NOT MINGW_CXX)
  # The POSIX thread model where Debian has both; the program starts no thread.
  find_program(MINGW_CXX NAMES ${MINGW_TRIPLE}-g++-posix ${MINGW_TRIPLE}-g++ REQUIRED)
endif()
set(CMAKE_CXX_COMPILER ${MINGW_CXX})
if(MINGW_CXX MATCHES "clang")
  set(CMAKE_CXX_COMPILER_TARGET ${MINGW_TRIPLE})
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  set(CMAKE_EXE_LINKER_FLAGS_INIT -fuse-ld=lld)
endif()
# CMake's check builds read this file again, with these set as here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_TRIPLE MINGW_CXX)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
