# The build's facts for its scripts, in one table, build/facts.tsv: a row
# a fact, its kind, then its fields, tab-separated, read through
# scripts/facts alone (make-dist, make install, make sign, make bench, the
# tests):
#   version  VERSION
#   uefi     NAME FILE                        each UEFI architecture's COLCHART.EFI
#   cpu      NAME FILE DEBIAN TRIPLE CXX      each other CPU's program (colchart_cpu)
#   edition  NAME ARCHIVE NEEDS PROGRAM STRIP MEMBERS  (cmake/editions.cmake)
#   install  PLACE MODE STRIP FILE            each file make install puts in place
#   img      INPUT...                         colchart.img's, as scripts/disk-image takes them
# colchart_fact(KIND FIELD...) adds a row where the fact is declared; the
# table is written when the build is generated, so no declaration has to
# come before or after another.
add_custom_target(colchart_facts)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/facts.tsv CONTENT
  "$<JOIN:$<TARGET_GENEX_EVAL:colchart_facts,$<TARGET_PROPERTY:colchart_facts,COLCHART_FACTS>>,\n>\n")
function(colchart_fact kind)
  string(ASCII 9 tab)
  list(JOIN ARGN "${tab}" fields)
  set_property(TARGET colchart_facts APPEND PROPERTY COLCHART_FACTS "${kind}${tab}${fields}")
endfunction()
