# The DOS build: .COM programs linked with the machine's g++ and binutils at
# offset 0x100 into a flat file.
#
#   add_dos_string_program(target FILE.COM symbol sources...)
#       FILE.COM writes the attributed string `symbol` through the 8086
#       start and loop of com_program.S; the sources (C++, compiled in
#       16-bit mode) define the string and must hold data only.
#   add_dos_boot_sector(target sectors)
#       boot_sector.bin, the boot disks' first sector (boot_sector.S),
#       which runs the program of at most `sectors` of 512 bytes that
#       follows it.
#   add_dos_cd_boot(target sectors)
#       cd_boot.bin, the CD's boot image (cd_boot.S), which runs the program
#       of at most `sectors` of 512 bytes in the CD sector after it.
#   add_dos_linux_image(target FILE com_target sectors protected_target PROTECTED)
#       FILE, a Linux x86 boot-protocol image whose real-mode setup runs
#       the build's COLCHART.COM, which it holds, its protected-mode part
#       the build's file PROTECTED.
#   add_dos_floppy_image(target IMAGE sector_target com_target FILE.COM TEXT LICENSE
#       sectors)
#       IMAGE, a 1.44 MB FAT12 floppy that a PC BIOS boots into FILE.COM
#       and that holds FILE.COM, TEXT and LICENSE as files
#       (scripts/floppy-image, mtools).

set(DOS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(DOS_COMPILE_OPTIONS
  -m16 -march=i386 -mno-sse -mno-mmx     # real mode on a 386: no SSE, no x87 code
  -ffreestanding
  -fno-pie -fno-pic -fno-exceptions -fno-rtti -fno-threadsafe-statics
  -fno-asynchronous-unwind-tables -fno-stack-protector -fcf-protection=none
  -Os -malign-data=abi -mregparm=3 -mpreferred-stack-boundary=2
  -ffunction-sections -fdata-sections
  -fno-tree-loop-distribute-patterns     # or a loop may become a call to memset
  -fno-sanitize=all)                     # whatever the native build uses
set(DOS_LINK_OPTIONS
  -m16 -nostdlib -static -no-pie -T ${DOS_DIR}/colchart.ld
  -Wl,--gc-sections -Wl,--build-id=none -Wl,--no-warn-rwx-segments -fno-sanitize=all)

# colchart_dos_machine(NAME START dos|qemu|bochs FILL 07|cursor
#                      TAB glyph|to-stop|off-stop MACHINE...)
# A machine the DOS tests run the programs on, one row: colchart_machine
# with MACHINE, started under its own DOS (dos) or bare, by the tests' boot
# sector, through QEMU's -bios or Bochs's ROM images (its files: the BIOS,
# then the VGA BIOS); and its video BIOS's teletype, as the tests' probe
# measures it, for the screen model: a scrolled-in row filled with 07h or
# with the attribute under the cursor, a tab drawn as its glyph, as blanks
# to the next multiple of 8 columns, or as blanks while the cursor stands
# on one.
function(colchart_dos_machine name)
  cmake_parse_arguments(PARSE_ARGV 1 d "" "START;FILL;TAB" "")
  colchart_machine(${name} ${d_UNPARSED_ARGUMENTS} TRAITS start=${d_START} fill=${d_FILL} tab=${d_TAB})
  string(MAKE_C_IDENTIFIER "MACHINE_${name}" id)
  string(TOUPPER ${id} id)
  set(${id} ${${id}} PARENT_SCOPE)
  set_property(GLOBAL APPEND PROPERTY COLCHART_DOS_MACHINES ${id})
endfunction()
# DOSBox 0.74, its BIOS (written in C) and DOS.
colchart_dos_machine(dosbox START dos FILL 07 TAB to-stop EMULATOR dosbox dosbox)
# QEMU with SeaBIOS and SeaVGABIOS, which draws a tab as a glyph.
colchart_dos_machine(seabios START qemu FILL 07 TAB glyph
  EMULATOR qemu-system-x86 qemu-system-i386
  FILES seabios=/usr/share/seabios/bios-256k.bin ARGS -machine pc -vga std
  DEBUG -device isa-debugcon,iobase=0xe9,chardev=debug)
# Bochs with its BIOS and the LGPL VGA BIOS, which fills as IBM's does; its
# tab loop stops as soon as the cursor is off a multiple of 8 (IBM's BIOS
# draws the glyph).
colchart_dos_machine(bochs START bochs FILL cursor TAB off-stop EMULATOR bochs bochs
  FILES bochsbios=/usr/share/bochs/BIOS-bochs-latest vgabios=/usr/share/vgabios/vgabios.bin
    bochs-sdl=/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/bochs/plugins/libbx_sdl2_gui.so.0.0.0)

# Whether this compiler can build for DOS at all (GCC with -m16).
include(CheckCXXSourceCompiles)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(COLCHART_CAN_BUILD_DOS OFF)
  return()
endif()
# The same g++ assembles the start and loop (a .S file: the C preprocessor,
# then as).
if(NOT CMAKE_ASM_COMPILER)
  set(CMAKE_ASM_COMPILER ${CMAKE_CXX_COMPILER})
endif()
enable_language(ASM)
set(CMAKE_REQUIRED_FLAGS "-m16 -ffreestanding")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)  # compile only: there is no libc to link
# A failed check is made again at the next configure, which may come after
# g++-multilib is installed (make test installs it after a first one).
# COLCHART_CAN_BUILD_DOS given in the cache stands for the check.
if(NOT COLCHART_M16_COMPILES)
  unset(COLCHART_M16_COMPILES CACHE)
endif()
check_cxx_source_compiles("#include <cstddef>\nint main() { return 0; }" COLCHART_M16_COMPILES)
if(NOT DEFINED CACHE{COLCHART_CAN_BUILD_DOS})
  set(COLCHART_CAN_BUILD_DOS ${COLCHART_M16_COMPILES})
endif()
unset(CMAKE_TRY_COMPILE_TARGET_TYPE)
unset(CMAKE_REQUIRED_FLAGS)

function(dos_com target com)
  add_executable(${target} ${ARGN})
  target_compile_options(${target} PRIVATE ${DOS_COMPILE_OPTIONS})
  target_link_options(${target} PRIVATE ${DOS_LINK_OPTIONS})
  set_target_properties(${target} PROPERTIES SUFFIX .elf
    LINK_DEPENDS ${DOS_DIR}/colchart.ld)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} -O binary $<TARGET_FILE:${target}> ${CMAKE_BINARY_DIR}/${com}
    BYPRODUCTS ${CMAKE_BINARY_DIR}/${com}
    COMMENT "Making ${com}")
endfunction()

function(add_dos_string_program target com symbol)
  dos_com(${target} ${com} ${DOS_DIR}/com_program.S ${ARGN})
  target_link_options(${target} PRIVATE -Wl,--defsym=program_text=${symbol})
endfunction()


# dos_sector(target FILE source): FILE, boot code from the assembly
# `source` (its .text whole), linked to run at 0000:7C00 where a BIOS loads
# a boot sector; com_load.inc is on its include path.
function(dos_sector target file source)
  add_executable(${target} ${source})
  target_include_directories(${target} PRIVATE ${DOS_DIR})
  target_compile_options(${target} PRIVATE -m16)
  target_link_options(${target} PRIVATE -m16 -nostdlib -static -no-pie
    -Wl,-Ttext=0x7C00 -Wl,--build-id=none -Wl,--no-warn-rwx-segments -fno-sanitize=all)
  set_target_properties(${target} PROPERTIES SUFFIX .elf)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} -O binary -j .text $<TARGET_FILE:${target}> ${CMAKE_BINARY_DIR}/${file}
    BYPRODUCTS ${CMAKE_BINARY_DIR}/${file})
endfunction()

function(add_dos_boot_sector target sectors)
  dos_sector(${target} boot_sector.bin ${DOS_DIR}/boot_sector.S)
  target_compile_definitions(${target} PRIVATE COM_SECTORS=${sectors})
endfunction()

# add_dos_cd_boot(target sectors): cd_boot.bin, the CD's El Torito boot
# image (cd_boot.S, one CD sector), which runs the program of at most
# `sectors` of 512 bytes in the CD sector after it.
function(add_dos_cd_boot target sectors)
  dos_sector(${target} cd_boot.bin ${DOS_DIR}/cd_boot.S)
  target_compile_definitions(${target} PRIVATE COM_SECTORS=${sectors})
endfunction()

# add_dos_linux_image(target FILE com_target sectors protected_target PROTECTED):
# FILE, a Linux x86 boot-protocol image (linux_boot.S) whose real-mode
# setup runs the build's COLCHART.COM (of at most `sectors` of 512 bytes),
# which it holds, and whose protected-mode part is the build's file
# PROTECTED.
function(add_dos_linux_image target file com_target sectors protected_target protected)
  add_executable(${target} ${DOS_DIR}/linux_boot.S)
  target_include_directories(${target} PRIVATE ${DOS_DIR})
  target_compile_definitions(${target} PRIVATE COM_SECTORS=${sectors})
  target_compile_options(${target} PRIVATE -m16 -Wa,-I${CMAKE_BINARY_DIR})
  target_link_options(${target} PRIVATE -m16 -nostdlib -static -no-pie
    -Wl,-Ttext=0 -Wl,--build-id=none -Wl,--no-warn-rwx-segments -fno-sanitize=all)
  set_target_properties(${target} PROPERTIES SUFFIX .elf)
  target_compile_definitions(${target} PRIVATE PROTECTED_FILE="${protected}")
  set_source_files_properties(${DOS_DIR}/linux_boot.S PROPERTIES
    OBJECT_DEPENDS "${CMAKE_BINARY_DIR}/COLCHART.COM;${CMAKE_BINARY_DIR}/${protected}")
  add_dependencies(${target} ${com_target} ${protected_target})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} -O binary -j .text $<TARGET_FILE:${target}> ${CMAKE_BINARY_DIR}/${file}
    BYPRODUCTS ${CMAKE_BINARY_DIR}/${file})
endfunction()

function(add_dos_floppy_image target image sector_target com_target com text license sectors)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${image}
    COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/floppy-image ${CMAKE_BINARY_DIR}/${image}
      ${CMAKE_BINARY_DIR}/boot_sector.bin ${CMAKE_BINARY_DIR}/${com} ${text} ${license}
      ${sectors} ${PROJECT_SOURCE_DIR}
    DEPENDS ${sector_target} ${com_target} ${CMAKE_BINARY_DIR}/${com} ${text} ${license}
      ${PROJECT_SOURCE_DIR}/scripts/floppy-image colchart_source_date ${CMAKE_BINARY_DIR}/source-date
    COMMENT "Making ${image}" VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${CMAKE_BINARY_DIR}/${image})
endfunction()
