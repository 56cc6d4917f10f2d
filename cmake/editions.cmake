# colchart_edition(NAME TARGETS target... SUMMARY text NEEDS var...
#                  ARCHIVE file [PROGRAM member [STRIP tool]] MEMBERS member...
#                  [INSTALL dir:file...])
#
# An edition, declared once.  From this one declaration:
# - the configure summary (FeatureSummary) says whether this build makes it
#   (all its TARGETS exist) and, where it does not, what builds it (NEEDS);
# - make install puts each INSTALL file of the build in its dir (a target's
#   name: that target's program, stripped), through colchart_install;
# - scripts/make-dist makes its release ARCHIVE, and tests/release its
#   listing, from its edition row of the build's facts.
# A member is FILE (the build's file of that name) or NAME=FILE (the
# build's FILE under NAME); with a trailing "?", the archive has it only
# where the build does.  An ARCHIVE ending in .zip or .tar.gz holds the
# members (the .tar.gz in a folder of its name, the PROGRAM 755 and
# stripped); one ending in .gz only, its one member gzipped; one ending in
# .iso or .lkrn, its one member as it is.
include(FeatureSummary)

function(colchart_edition name)
  cmake_parse_arguments(PARSE_ARGV 1 ed "" "SUMMARY;ARCHIVE;PROGRAM;STRIP"
    "TARGETS;NEEDS;MEMBERS;INSTALL")
  # Where this build lacks a target, the summary names what it lacks here
  # (colchart_not_built); NEEDS, the colchart_find results that build the
  # edition anywhere, by their packages.
  colchart_packages_of(ed_NEEDS ${ed_NEEDS})
  set(built ON)
  set(description "${ed_SUMMARY}")
  colchart_packages_missing(causes ${ed_TARGETS})
  foreach(target ${ed_TARGETS})
    if(NOT TARGET ${target})
      set(built OFF)
    endif()
  endforeach()
  if(NOT built AND causes)
    set(description "${ed_SUMMARY}: needs ${causes}")
  elseif(NOT built)
    set(description "${ed_SUMMARY}: needs ${ed_NEEDS}")
  endif()
  add_feature_info("${name}" built "${description}")
  list(JOIN ed_MEMBERS " " members)
  # The strip of the program's CPU: the host's by default.
  if(ed_PROGRAM AND NOT ed_STRIP)
    set(ed_STRIP strip)
  endif()
  if(NOT ed_PROGRAM)
    set(ed_PROGRAM -)  # a field of its own: read splits at a run of tabs
    set(ed_STRIP -)
  endif()
  colchart_fact(edition ${name} ${ed_ARCHIVE} "${ed_NEEDS}" ${ed_PROGRAM} ${ed_STRIP} "${members}")
  if(NOT built)
    return()
  endif()
  foreach(entry ${ed_INSTALL})
    string(REGEX MATCH "^([^:]+):(.+)$" entry "${entry}")
    if(TARGET ${CMAKE_MATCH_2})
      colchart_install(${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    else()
      colchart_install(${CMAKE_MATCH_1} ${CMAKE_BINARY_DIR}/${CMAKE_MATCH_2})
    endif()
  endforeach()
endfunction()

# colchart_install(DIR FILE [RENAME NAME]): FILE (a path, or a target's
# name: its program, 755 and stripped) installed in DIR, under NAME where
# given.  Both cmake --install and make install (scripts/installed, from the
# build's install facts) take it from here.
function(colchart_install dir file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "RENAME" "")
  if(IS_ABSOLUTE "${dir}")
    message(FATAL_ERROR "colchart_install: ${dir}: the install's folders are under the prefix")
  endif()
  if(TARGET ${file})
    install(TARGETS ${file} RUNTIME DESTINATION ${dir})
    set(strip ${CMAKE_STRIP})
    if(NOT strip)
      set(strip -)
    endif()
    colchart_fact(install ${dir}/$<TARGET_FILE_NAME:${file}> 755 ${strip} $<TARGET_FILE:${file}>)
  else()
    get_filename_component(name ${file} NAME)
    if(arg_RENAME)
      install(FILES ${file} DESTINATION ${dir} RENAME ${arg_RENAME})
      set(name ${arg_RENAME})
    else()
      install(FILES ${file} DESTINATION ${dir})
    endif()
    colchart_fact(install ${dir}/${name} 644 - ${file})
  endif()
endfunction()
