# The VGA platform's program: colchart.cpp on the PC's text buffer
# (video_vga.cpp, vga_machine.cpp), a flat 32-bit image linked at 1 MiB
# (vga.ld) for a loader's 32-bit entry, by this g++ with -m32,
# freestanding (no C or C++ library but <cstddef> and <cstdint>).
#
#   add_vga_program(target FILE)
#       FILE, the image, in the build's folder.

set(VGA_DIR ${CMAKE_CURRENT_LIST_DIR})
function(add_vga_program target file)
  add_executable(${target} ${VGA_DIR}/vga_start.S ${COLCHART_ROOT}/colchart.cpp ${CORE_SOURCES}
    ${MODEL_SOURCES} ${VGA_DIR}/video_vga.cpp ${VGA_DIR}/vga_machine.cpp
    ${COLCHART_ROOT}/attr_text/freestanding/runtime.cpp)
  target_compile_options(${target} PRIVATE
    -m32 -march=i386 -mno-sse -mno-mmx -mno-80387   # a 386's integer code: no FPU state is set up
    -ffreestanding -fno-pie -fno-pic ${PROGRAM_COMPILE_OPTIONS} -fno-threadsafe-statics
    -fno-asynchronous-unwind-tables -fno-stack-protector -fcf-protection=none -Os
    -fno-tree-loop-distribute-patterns -fno-sanitize=all)
  target_link_options(${target} PRIVATE -m32 -nostdlib -static -no-pie -T ${VGA_DIR}/vga.ld
    -Wl,--build-id=none -Wl,--no-warn-rwx-segments -fno-sanitize=all)
  set_target_properties(${target} PROPERTIES SUFFIX .elf LINK_DEPENDS ${VGA_DIR}/vga.ld)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} -O binary $<TARGET_FILE:${target}> ${CMAKE_BINARY_DIR}/${file}
    BYPRODUCTS ${CMAKE_BINARY_DIR}/${file}
    COMMENT "Making ${file}")
endfunction()
