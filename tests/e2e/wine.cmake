# The Windows programs under wine, against this (Linux) build. Only when
# ZIREL_WINDOWS_EXE names the cross-built n64zirelcnv.exe (see
# cmake/mingw-w64.cmake); zireltbl.exe is taken from beside it. Label "wine".
# The wine prefix is made by the first test (wine.prefix), which the others
# require. Included by e2e/CMakeLists.txt: the end-to-end programs defined
# there are run again with ZIREL_TOOL starting the .exe under wine.
set(ZIREL_WINDOWS_EXE "" CACHE FILEPATH
    "Cross-built n64zirelcnv.exe to test under wine against this build")
if(NOT ZIREL_WINDOWS_EXE)
  return()
endif()

find_program(ZIREL_WINE wine)
if(NOT ZIREL_WINE)
  message(FATAL_ERROR "ZIREL_WINDOWS_EXE is set but wine was not found "
                      "(Debian: apt-get install wine wine64)")
endif()
set(ZIREL_WINEPREFIX "${PROJECT_BINARY_DIR}/tests/wine-prefix" CACHE PATH
    "Wine prefix for the tests of the Windows program")
set(ZIREL_WINE_RUN_TIMEOUT 120 CACHE STRING
    "Seconds one run of the Windows program under wine may take")
# Quiet wine, its own prefix, no downloads of .NET or HTML engines.
set(wine_env env "WINEPREFIX=${ZIREL_WINEPREFIX}" WINEDEBUG=-all
    "WINEDLLOVERRIDES=mscoree,mshtml=")
list(JOIN wine_env " " wine_env_line)
# The command the harness starts for a program: every run bounded in time.
function(zirel_wine_command out exe)
  set(${out} "${wine_env_line} timeout -k 10 ${ZIREL_WINE_RUN_TIMEOUT} '${ZIREL_WINE}' '${exe}'"
      PARENT_SCOPE)
endfunction()

# Made, then left to settle: wineserver -w waits until the server and the
# processes the set-up started have ended.
find_program(ZIREL_WINESERVER wineserver PATHS /usr/lib/wine)
add_test(NAME wine.prefix
  COMMAND ${wine_env} timeout -k 10 600 sh -c "\"$0\" wineboot -i && \"$1\" -w"
          ${ZIREL_WINE} ${ZIREL_WINESERVER})
set_tests_properties(wine.prefix PROPERTIES
  FIXTURES_SETUP wine_prefix LABELS wine TIMEOUT 660)

# A plain Windows has the DLLs the programs need (wine could hide a missing
# one).
find_program(ZIREL_PE_OBJDUMP NAMES x86_64-w64-mingw32-objdump objdump)
get_filename_component(zirel_windows_dir "${ZIREL_WINDOWS_EXE}" DIRECTORY)
set(ZIREL_WINDOWS_ZIRELTBL_EXE "${zirel_windows_dir}/zireltbl.exe" CACHE FILEPATH
    "Cross-built zireltbl.exe to test under wine")
add_test(NAME wine.imports_only_system_dlls
  COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/check-windows-imports.sh
          ${ZIREL_WINDOWS_EXE} ${ZIREL_PE_OBJDUMP})
add_test(NAME wine.zireltbl_imports_only_system_dlls
  COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/check-windows-imports.sh
          ${ZIREL_WINDOWS_ZIRELTBL_EXE} ${ZIREL_PE_OBJDUMP})
set_tests_properties(wine.imports_only_system_dlls wine.zireltbl_imports_only_system_dlls
  PROPERTIES LABELS wine)

zirel_wine_command(wine_tool "${ZIREL_WINDOWS_EXE}")
zirel_wine_command(wine_zireltbl "${ZIREL_WINDOWS_ZIRELTBL_EXE}")

# Both n64zirelcnv programs on the same inputs, output and status compared.
add_executable(windows_build_tests windows_build_e2e_test.cc)
target_link_libraries(windows_build_tests PRIVATE zirel_core GTest::gtest GTest::gtest_main)
target_include_directories(windows_build_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(windows_build_tests PRIVATE
  "ZIREL_LINUX_TOOL_BUILT=\"$<TARGET_FILE:n64zirelcnv>\"")
add_dependencies(windows_build_tests n64zirelcnv)
gtest_discover_tests(windows_build_tests DISCOVERY_TIMEOUT 60 TEST_PREFIX wine.
  PROPERTIES ENVIRONMENT "ZIREL_TOOL=${wine_tool}"
             FIXTURES_REQUIRED wine_prefix LABELS wine TIMEOUT 600)

# The end-to-end tests on the .exe files, but for what Windows cannot do:
# run the tool as another user here (wine would need a prefix of that user's
# own), take a 100,000-character command line (the limit is 32767), name a
# file with a line feed in it, write to /dev/full (which wine's standard
# output does not always reach). A run
# that wrote nothing at all is wine's failure to start it, and is tried again
# (ZIREL_TOOL_RETRIES).
add_test(NAME wine.e2e_tests
  COMMAND e2e_tests --gtest_filter=-E2eTest.AnUnreadableRomImageCannotBeOpened)
add_test(NAME wine.e2e_bad_inputs_tests
  COMMAND e2e_bad_inputs_tests
    --gtest_filter=-BadInputTest.AVeryLongNameIsNotFound:BadInputTest.ANameWithALineFeedAndPercentSigns)
set_tests_properties(wine.e2e_tests wine.e2e_bad_inputs_tests PROPERTIES
  ENVIRONMENT "ZIREL_TOOL=${wine_tool};ZIREL_TOOL_RETRIES=2"
  FIXTURES_REQUIRED wine_prefix LABELS wine TIMEOUT 900)
add_test(NAME wine.zireltbl_e2e_tests
  COMMAND zireltbl_e2e_tests
    --gtest_filter=-ZireltblE2eTest.AFailedStandardOutputIsReported)
set_tests_properties(wine.zireltbl_e2e_tests PROPERTIES
  ENVIRONMENT "ZIREL_TOOL=${wine_zireltbl};ZIREL_TOOL_RETRIES=2"
  FIXTURES_REQUIRED wine_prefix LABELS wine TIMEOUT 900)
