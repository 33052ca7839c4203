# Shared build rules for deliverables and tests.

set(KVT_DELIVERABLE_MAP ${CMAKE_CURRENT_LIST_DIR}/deliverable.map)

# A deliverable: a shared object named as on the unit ("<Name>.so"), with hidden
# symbols; only what its sources mark KVT_EXPORT is visible. It is one of the
# unit's modules, which kvt_unit builds.
function(kvt_deliverable name)
  _kvt_module(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY KVT_DELIVERABLES ${name})
endfunction()

# A shared object built as a deliverable is.
function(_kvt_module name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL
    -Wl,--version-script=${KVT_DELIVERABLE_MAP})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${KVT_DELIVERABLE_MAP})
endfunction()

# A module only tests load (a fixture plug-in or control library, a stand-in
# COM server): built as a deliverable, but into the test module folder (or a
# SUBDIR of it), never beside the deliverables. A copy an older build left in
# the module folder is removed.
function(kvt_test_module name)
  cmake_parse_arguments(ARG "" "SUBDIR" "" ${ARGN})
  _kvt_module(${name} ${ARG_UNPARSED_ARGUMENTS})
  set(dir ${KVT_TEST_MODULE_DIR})
  if(ARG_SUBDIR)
    set(dir ${dir}/${ARG_SUBDIR})
    file(REMOVE ${KVT_MODULE_DIR}/${ARG_SUBDIR}/${name}.so)
  endif()
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${dir})
  file(REMOVE ${KVT_MODULE_DIR}/${name}.so)
endfunction()

# A test executable registered with CTest. Tests get a fresh unit root per
# test from the test main, and a test that hangs ends after a minute (or
# after TIMEOUT seconds: the demo session plays every page). Their module
# folder (KVT_MODULE_DIR) is the test module folder; LoadLibraryW finds the
# deliverables after it, in the module folder beside the platform library.
# The TIMEOUT is also the tests' cost: CTest starts the costliest first, so a
# first run (no times kept from an earlier one) starts the crawl at once.
#   kvt_test(name [OPTIMIZED] [TIMEOUT seconds] sources...)
function(kvt_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OPTIMIZED" "TIMEOUT" "")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 60)
  endif()
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE kvt_testmain)
  # Under the sanitizers a test program's own sources compile at -O0, in a
  # third to a half of the time (the code under test keeps -O1); one whose
  # own code is the work (OPTIMIZED: the crawl's screen checks) keeps -O1.
  if(KVT_SANITIZE AND NOT arg_OPTIMIZED)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  target_compile_definitions(${name} PRIVATE KVT_MODULE_DIR="${KVT_TEST_MODULE_DIR}")
  # A parameterised case is named by its index or its own short name, never
  # by its value (a whole layout text).
  gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "KVT_MODULE_DIR=${KVT_TEST_MODULE_DIR}" TIMEOUT ${arg_TIMEOUT}
                       COST ${arg_TIMEOUT}
                       DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# Adds every direct subfolder that has a CMakeLists.txt, in name order.
function(kvt_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
