# colchart_machine(NAME EMULATOR package [LEAN] program [FILES package=path...]
#                  [ARGS arg...] [DEBUG arg...] [TRAITS key=value...])
#
# A machine the tests boot, declared once: its emulator (PACKAGE's PROGRAM,
# LEAN as colchart_find has it), its files (firmware, plugins: each in the
# Debian package named before it), the emulator's arguments that make it that machine (ARGS; "{}" stands for a
# disk's file where the machine's own interface takes it), and those of
# its debug console (DEBUG, on a chardev "debug"), and what the tests
# must know of it (TRAITS: how a driver starts it, what its firmware does
# that the screen model must follow).  Configure finds each part once; a
# machine with all its parts becomes a row of the build's machines.tsv,
# which the test drivers read (tests/support/machines.h,
# tests/qemu/qemu_screens.py), one tab-separated line: the name, the
# emulator, each file, "--", each argument, "--", each debug argument,
# "--", each trait.
# MACHINE_<NAME> (NAME as a C identifier) tells whether it was found, for
# colchart_packages_missing, which then names what it lacks.
set(COLCHART_MACHINES ${CMAKE_BINARY_DIR}/machines.tsv)
file(WRITE ${COLCHART_MACHINES} "")

function(colchart_machine name)
  cmake_parse_arguments(PARSE_ARGV 1 m "" "" "EMULATOR;FILES;ARGS;DEBUG;TRAITS")
  string(MAKE_C_IDENTIFIER "MACHINE_${name}" id)
  string(TOUPPER ${id} id)
  colchart_find(${id}_EMULATOR ${m_EMULATOR})
  set(parts ${id}_EMULATOR)
  set(row "${name}\t${${id}_EMULATOR}")
  set(n 0)
  foreach(file ${m_FILES})
    if(NOT file MATCHES "^([^=]+)=(.*)/([^/]+)$")
      message(FATAL_ERROR "colchart_machine(${name}): ${file} is not package=path")
    endif()
    colchart_find(${id}_FILE${n} ${CMAKE_MATCH_1} FILE ${CMAKE_MATCH_3} PATHS ${CMAKE_MATCH_2}
      NO_DEFAULT_PATH)
    list(APPEND parts ${id}_FILE${n})
    string(APPEND row "\t${${id}_FILE${n}}")
    math(EXPR n "${n} + 1")
  endforeach()
  colchart_packages_missing(missing ${parts})
  if(missing)
    colchart_cause(${id} "${missing}")
    set(${id} OFF PARENT_SCOPE)
    return()
  endif()
  string(APPEND row "\t--")
  foreach(arg ${m_ARGS})
    string(APPEND row "\t${arg}")
  endforeach()
  string(APPEND row "\t--")
  foreach(arg ${m_DEBUG})
    string(APPEND row "\t${arg}")
  endforeach()
  string(APPEND row "\t--")
  foreach(trait ${m_TRAITS})
    string(APPEND row "\t${trait}")
  endforeach()
  file(APPEND ${COLCHART_MACHINES} "${row}\n")
  set(${id} ON PARENT_SCOPE)
endfunction()
