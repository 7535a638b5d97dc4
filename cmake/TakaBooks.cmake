# Precompiled headers, one per kind of target (they must see the same Qt definitions):
# core libraries (Qt Core only), window libraries (Widgets) and tests (Widgets, QtTest, gtest).
add_library(tb_pch_core STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(tb_pch_core PUBLIC Qt6::Core)
target_precompile_headers(tb_pch_core PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)

add_library(tb_pch_ui STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(tb_pch_ui PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
target_precompile_headers(tb_pch_ui PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_ui.h)

# QtTest without its per-directory definitions, which would defeat one shared header for tests.
add_library(tb_qttest INTERFACE)
target_include_directories(tb_qttest INTERFACE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(tb_qttest INTERFACE $<TARGET_FILE:Qt6::Test> Qt6::Widgets)
target_compile_definitions(tb_qttest INTERFACE QT_TESTLIB_LIB)

add_library(tb_pch_test STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(tb_pch_test PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport tb_qttest
                      GTest::gtest GTest::gmock)
target_precompile_headers(tb_pch_test PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_test.h)

# Most of a file's compile time is the Qt and test headers it includes: compiling a folder's files
# in batches reads them once per batch. File-local names must therefore be unique in a folder.
option(TB_UNITY_BUILD "Compile the libraries and test programs in batches of files" ON)
set(TB_UNITY_BATCH_SIZE 16 CACHE STRING "Files per batch of the batched build")
# Test files share more headers (gtest, QtTest) and compile without optimisation: larger batches
# pay there (measured: 1.2 s of processor time a file at 16, 0.84 s at 32).
set(TB_UNITY_TEST_BATCH_SIZE 32 CACHE STRING "Files per batch of the batched test programs")
function(takabooks_batched name)
  cmake_parse_arguments(ARG "" "SIZE" "" ${ARGN})
  if(NOT ARG_SIZE)
    set(ARG_SIZE ${TB_UNITY_BATCH_SIZE})
  endif()
  if(TB_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ARG_SIZE})
  endif()
endfunction()

# takabooks_library(<name> [CORE] SOURCES ... DEPS ...).
# CORE libraries use no widgets (documents, database, rules): Qt Core and Gui only, so a widget
# header does not even compile there.
function(takabooks_library name)
  cmake_parse_arguments(ARG "CORE" "" "SOURCES;DEPS" ${ARGN})
  # A folder's core library exists once it has non-visual code; until then depending on it is
  # depending on nothing.
  set(deps)
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "^tb_.*_core$" AND NOT TARGET ${dep})
      continue()
    endif()
    list(APPEND deps ${dep})
  endforeach()
  add_library(${name} STATIC ${ARG_SOURCES})
  takabooks_batched(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${deps})
  if(ARG_CORE)
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui)
    target_precompile_headers(${name} REUSE_FROM tb_pch_core)
  else()
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport)
    target_precompile_headers(${name} REUSE_FROM tb_pch_ui)
  endif()
endfunction()

# takabooks_folder(<name> CORE_DEPS ... UI_DEPS ... [UI_SOURCES ...] [EXCLUDE ...]): the two
# libraries of one source folder. Windows (frm*, uc*, mdi*) and the files named in UI_SOURCES make
# <name>; every other source file makes <name>_core, which <name> links. A folder without windows
# makes only <name>_core.
function(takabooks_folder name)
  cmake_parse_arguments(ARG "" "" "UI_SOURCES;EXCLUDE;CORE_DEPS;UI_DEPS" ${ARGN})
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(core)
  set(ui)
  foreach(f ${all})
    get_filename_component(base ${f} NAME)
    if(base IN_LIST ARG_EXCLUDE)
      continue()
    elseif(base MATCHES "^(frm|uc|mdi)" OR base IN_LIST ARG_UI_SOURCES)
      list(APPEND ui ${f})
    else()
      list(APPEND core ${f})
    endif()
  endforeach()
  set(ui_deps ${ARG_UI_DEPS})
  if(core)
    takabooks_library(${name}_core CORE SOURCES ${core} DEPS ${ARG_CORE_DEPS})
    list(PREPEND ui_deps ${name}_core)
  endif()
  if(ui)
    takabooks_library(${name} SOURCES ${ui} DEPS ${ui_deps})
  endif()
endfunction()

# Test code is most of the build's compiling and little of its running: it is compiled without
# optimisation, the libraries it tests stay optimised.
set(TB_TEST_CODE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-O0>)

# takabooks_test(<name> SOURCES ... DEPS ...): one gtest binary per folder; ctest runs each of its
# suites as a test of its own, named <name>.<suite> (cmake/SuiteTests.cmake).
function(takabooks_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # Only a folder whose tests declare Qt objects of their own needs moc (tests/CMakeLists.txt
  # turns it off for the rest).
  file(GLOB own ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(file ${own})
    file(STRINGS ${file} declares REGEX "Q_OBJECT|Q_GADGET")
    if(declares)
      set_target_properties(${name} PROPERTIES AUTOMOC ON)
      break()
    endif()
  endforeach()
  takabooks_batched(${name} SIZE ${TB_UNITY_TEST_BATCH_SIZE})
  target_compile_options(${name} PRIVATE ${TB_TEST_CODE_OPTIONS})
  target_link_libraries(${name} PRIVATE tb_testsupport ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM tb_pch_test)
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  # A suite's time limit; the sanitizers make the tests that kill a program at every file step
  # (hundreds of runs of a billing or a save) many times slower.
  set(timeout 900)
  if(TB_SANITIZE)
    set(timeout 5400)
  endif()
  # On a virtual X server a test program runs through the script that gives it one.
  set(on_x "")
  if(TB_TESTS_ON_X)
    set(on_x "sh;${CMAKE_SOURCE_DIR}/tests/support/on-x-server.sh;${CMAKE_BINARY_DIR}/x-servers")
  endif()
  file(GENERATE OUTPUT ${suites} CONTENT
    "include(${CMAKE_SOURCE_DIR}/cmake/SuiteTests.cmake)
tb_add_suite_tests(${name} [==[$<TARGET_FILE:${name}>]==] ${timeout} [==[QT_QPA_PLATFORM=offscreen;TAKABOOKS_TEST=1]==] [==[${on_x}]==] [==[${CMAKE_BINARY_DIR}/shown-windows]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${suites})
endfunction()
