# Linux on another CPU, for cmake/cross/: clang for CROSS_TRIPLE, with
# Debian's -cross libraries (found by clang under /usr/CROSS_TRIPLE) and
# that triple's GNU linker (lld 14 cannot link RISC-V's libc, whose code
# needs the linker's relaxation).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CROSS_PROCESSOR})
set(CMAKE_CXX_COMPILER ${CROSS_CXX})
set(CMAKE_CXX_COMPILER_TARGET ${CROSS_TRIPLE})
set(CMAKE_EXE_LINKER_FLAGS_INIT -fuse-ld=bfd)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CROSS_CXX CROSS_TRIPLE CROSS_PROCESSOR)
