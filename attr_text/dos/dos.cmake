# The DOS build: .COM programs compiled from the same sources with the
# machine's g++ in 16-bit mode, freestanding, linked at offset 0x100 into a
# flat file.  add_dos_program(target FILE.COM sources...) builds FILE.COM
# in the build directory.

set(DOS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(DOS_COMPILE_OPTIONS
  -m16 -march=i386 -mno-sse -mno-mmx     # real mode on a 386: no SSE, no x87 code
  -ffreestanding -nostdinc++             # the C++ headers are the platform's own
  -fno-pie -fno-pic -fno-exceptions -fno-rtti -fno-threadsafe-statics
  -fno-asynchronous-unwind-tables -fno-stack-protector -fcf-protection=none
  -Os -malign-data=abi -mregparm=3 -mpreferred-stack-boundary=2
  -ffunction-sections -fdata-sections
  -fno-tree-loop-distribute-patterns     # or memset may be made to call itself
  -fno-sanitize=all)                     # whatever the native build uses
set(DOS_LINK_OPTIONS
  -m16 -nostdlib -static -no-pie -T ${DOS_DIR}/colchart.ld
  -Wl,--gc-sections -Wl,--build-id=none -Wl,--no-warn-rwx-segments -fno-sanitize=all)
set(DOS_PLATFORM_SOURCES
  ${DOS_DIR}/start.cpp ${DOS_DIR}/video_bios.cpp ${DOS_DIR}/libc.cpp)

# Whether this compiler can build for DOS at all (GCC with -m16).
include(CheckCXXSourceCompiles)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(COLCHART_CAN_BUILD_DOS OFF)
  return()
endif()
set(CMAKE_REQUIRED_FLAGS "-m16 -ffreestanding -nostdinc++ -isystem ${DOS_DIR}/include")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)  # compile only: there is no libc to link
check_cxx_source_compiles("#include <charconv>\nint main() { return 0; }" COLCHART_CAN_BUILD_DOS)
unset(CMAKE_TRY_COMPILE_TARGET_TYPE)
unset(CMAKE_REQUIRED_FLAGS)

function(add_dos_program target com)
  add_executable(${target} ${ARGN})
  target_compile_options(${target} PRIVATE ${DOS_COMPILE_OPTIONS})
  target_include_directories(${target} SYSTEM PRIVATE ${DOS_DIR}/include)
  target_link_options(${target} PRIVATE ${DOS_LINK_OPTIONS})
  set_target_properties(${target} PROPERTIES SUFFIX .elf
    LINK_DEPENDS ${DOS_DIR}/colchart.ld)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} -O binary $<TARGET_FILE:${target}> ${CMAKE_BINARY_DIR}/${com}
    BYPRODUCTS ${CMAKE_BINARY_DIR}/${com}
    COMMENT "Making ${com}")
endfunction()
