# The language model built into the programs: data/ja-model.bin (made by
# scripts/gen-model.py) as an array in the library zirel_model, so that
# zireltbl and the page need no file beside them.
set(ZIREL_MODEL_FILE ${CMAKE_CURRENT_LIST_DIR}/../data/ja-model.bin)
set(ZIREL_MODEL_INC ${CMAKE_CURRENT_BINARY_DIR}/generated/ja_model_data.inc)
add_custom_command(
  OUTPUT ${ZIREL_MODEL_INC}
  COMMAND ${CMAKE_COMMAND} -DIN=${ZIREL_MODEL_FILE} -DOUT=${ZIREL_MODEL_INC}
          -P ${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake
  DEPENDS ${ZIREL_MODEL_FILE} ${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake
  COMMENT "Embedding the language model")
add_library(zirel_model STATIC
  ${CMAKE_CURRENT_LIST_DIR}/../src/core/embedded_model.cc ${ZIREL_MODEL_INC})
target_include_directories(zirel_model PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(zirel_model PUBLIC zirel_core)
