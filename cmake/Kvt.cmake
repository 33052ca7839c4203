# Shared build rules for deliverables and tests.

set(KVT_DELIVERABLE_MAP ${CMAKE_CURRENT_LIST_DIR}/deliverable.map)

# A deliverable: a shared object named as on the unit ("<Name>.so"), with hidden
# symbols; only what its sources mark KVT_EXPORT is visible.
function(kvt_deliverable name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL
    -Wl,--version-script=${KVT_DELIVERABLE_MAP})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${KVT_DELIVERABLE_MAP})
endfunction()

# A test executable registered with CTest. Tests find modules through
# KVT_MODULE_DIR and get a fresh unit root per test from the test kit.
function(kvt_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE kvt_testmain)
  target_compile_definitions(${name} PRIVATE KVT_MODULE_DIR="${KVT_MODULE_DIR}")
  gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "KVT_MODULE_DIR=${KVT_MODULE_DIR}" DISCOVERY_TIMEOUT 60)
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
