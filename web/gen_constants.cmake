cmake_minimum_required(VERSION 3.16)
# Writes the page's module of the core's numbers, core-constants.mjs, from
# the core's headers, so that the page never copies them by hand: the
# region's bounds, the header's size, the table file's size, and the enums
# whose numbers cross the module boundary.
#   cmake -DCORE_DIR=src/core -DOUT=core-constants.mjs -P gen_constants.cmake

set(out "// Made by web/gen_constants.cmake from the core's headers at build time:\n")
string(APPEND out "// do not edit. The numbers the core hands over, and its bounds.\n\n")

# `constexpr TYPE NAME = VALUE;` from a header.
function(zirel_constant header name)
  file(READ ${CORE_DIR}/${header} text)
  if(NOT text MATCHES "constexpr [a-z_0-9]+ ${name} = ([0-9A-Fa-fx]+);")
    message(FATAL_ERROR "${header}: no constant ${name}")
  endif()
  string(APPEND out "export const ${name} = ${CMAKE_MATCH_1};\n")
  set(out "${out}" PARENT_SCOPE)
endfunction()

# `enum class NAME ... { A = 0, B, ... };` from a header, as a frozen
# object of its names and numbers (a name without a number follows the one
# before it).
function(zirel_enum header name js_name)
  file(READ ${CORE_DIR}/${header} text)
  if(NOT text MATCHES "enum class ${name}[^{]*{([^}]*)}")
    message(FATAL_ERROR "${header}: no enum ${name}")
  endif()
  set(body "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "//[^\n]*" "" body "${body}")
  string(REGEX REPLACE "[ \t\n]" "" body "${body}")
  string(REPLACE "," ";" entries "${body}")
  set(next 0)
  set(js "export const ${js_name} = Object.freeze({")
  foreach(entry IN LISTS entries)
    if(entry STREQUAL "")
      continue()
    endif()
    if(entry MATCHES "^([A-Z_0-9]+)=([0-9]+)$")
      set(entry_name ${CMAKE_MATCH_1})
      set(next ${CMAKE_MATCH_2})
    elseif(entry MATCHES "^([A-Z_0-9]+)$")
      set(entry_name ${CMAKE_MATCH_1})
    else()
      message(FATAL_ERROR "${header}: enum ${name}: cannot read '${entry}'")
    endif()
    string(APPEND js " ${entry_name}: ${next},")
    math(EXPR next "${next} + 1")
  endforeach()
  string(APPEND js " });\n")
  string(APPEND out "${js}")
  set(out "${out}" PARENT_SCOPE)
endfunction()

zirel_constant(region.h REGION_FIRST)
zirel_constant(region.h REGION_LAST)
string(APPEND out "export const REGION_SIZE = REGION_LAST - REGION_FIRST + 1;\n")
string(APPEND out "export const REGION_READ_BYTES = REGION_SIZE + 1;\n")
zirel_constant(rom_check.h HEADER_BYTES)
zirel_constant(char_table.h TABLE_FILE_BYTES)
zirel_enum(run.h RunOutcome RUN_OUTCOME)
zirel_enum(rom_check.h RomCheck ROM_CHECK)
zirel_enum(session.h ItemKind ITEM_KIND)
zirel_enum(relative_search.h SearchOrder SEARCH_ORDER)
zirel_enum(relative_search.h Implied IMPLIED)
zirel_enum(relative_search.h SearchRefusalKind SEARCH_REFUSAL)
zirel_enum(table_text.h TableTextKind TABLE_TEXT_KIND)
zirel_enum(table_text.h CellForm CELL_FORM)
zirel_enum(file_kind.h FileKind FILE_KIND)
zirel_constant(file_kind.h BINARY_TABLE_LARGEST)

file(WRITE ${OUT}.tmp "${out}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
file(REMOVE ${OUT}.tmp)
