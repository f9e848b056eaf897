# The core's sources, shared by the native build (CMakeLists.txt) and the
# browser build (web/CMakeLists.txt): bytes in memory only, no file or stream.
set(ZIREL_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/output.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/char_table.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/cp932.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/table_text.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/rom_check.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/decoder.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/control_codes.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/run.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/env.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/utf8.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/census.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/relative_search.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/marked_text.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/file_kind.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/session.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/session_view.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/lang_model.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/solver.cc
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/proposal_report.cc
)
