# colchart_edition(NAME TARGETS target... SUMMARY text NEEDS what-builds-it
#                  ARCHIVE file [PROGRAM member] MEMBERS member...
#                  [INSTALL dir:file...])
#
# An edition, declared once.  From this one declaration:
# - the configure summary (FeatureSummary) says whether this build makes it
#   (all its TARGETS exist) and, where it does not, what builds it (NEEDS);
# - make install puts each INSTALL file of the build in its dir (a target's
#   name: that target, as install(TARGETS) does, stripped by --strip);
# - scripts/make-dist makes its release ARCHIVE, and tests/release its
#   listing, from the line it gets in the build's editions.txt.
# A member is FILE (the build's file of that name) or NAME=FILE (the
# build's FILE under NAME); with a trailing "?", the archive has it only
# where the build does.  An ARCHIVE ending in .zip or .tar.gz holds the
# members (the .tar.gz in a folder of its name, the PROGRAM 755 and
# stripped); one ending in .gz only, its one member gzipped.
include(FeatureSummary)
file(WRITE ${CMAKE_BINARY_DIR}/editions.txt
  "# name\tarchive\twhat builds it\tprogram\tmembers: made by CMake, read by make-dist\n")
set_property(GLOBAL PROPERTY COLCHART_INSTALL_INPUTS)

function(colchart_edition name)
  cmake_parse_arguments(PARSE_ARGV 1 ed "" "SUMMARY;NEEDS;ARCHIVE;PROGRAM"
    "TARGETS;MEMBERS;INSTALL")
  set(built ON)
  foreach(target ${ed_TARGETS})
    if(NOT TARGET ${target})
      set(built OFF)
    endif()
  endforeach()
  if(built)
    set(description "${ed_SUMMARY}")
  else()
    set(description "${ed_SUMMARY}: needs ${ed_NEEDS}")
  endif()
  add_feature_info("${name}" built "${description}")
  list(JOIN ed_MEMBERS " " members)
  if(NOT ed_PROGRAM)
    set(ed_PROGRAM -)  # a field of its own: read splits at a run of tabs
  endif()
  file(APPEND ${CMAKE_BINARY_DIR}/editions.txt
    "${name}\t${ed_ARCHIVE}\t${ed_NEEDS}\t${ed_PROGRAM}\t${members}\n")
  if(NOT built)
    return()
  endif()
  foreach(entry ${ed_INSTALL})
    string(REGEX MATCH "^([^:]+):(.+)$" entry "${entry}")
    set(dir ${CMAKE_MATCH_1})
    set(file ${CMAKE_MATCH_2})
    if(TARGET ${file})
      install(TARGETS ${file} RUNTIME DESTINATION ${dir})
      set_property(GLOBAL APPEND PROPERTY COLCHART_INSTALL_INPUTS $<TARGET_FILE:${file}>)
    else()
      install(FILES ${CMAKE_BINARY_DIR}/${file} DESTINATION ${dir})
      set_property(GLOBAL APPEND PROPERTY COLCHART_INSTALL_INPUTS ${CMAKE_BINARY_DIR}/${file})
    endif()
  endforeach()
endfunction()
