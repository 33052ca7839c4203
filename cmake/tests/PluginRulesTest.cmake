# cmake -DKVT_CMAKE_DIR=<cmake/> -DWORK_DIR=<scratch> -P PluginRulesTest.cmake
#
# A program-folder file several plug-ins name has one rule, owned by the
# first; the others depend on it. Another source for the same name (compared
# without case) stops the configuration.
file(REMOVE_RECURSE ${WORK_DIR})
set(source ${CMAKE_CURRENT_LIST_DIR}/plugin_rules)

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${source} -B ${WORK_DIR}/shared -G Ninja -DKVT_CMAKE_DIR=${KVT_CMAKE_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "two plug-ins sharing a language file do not configure:\n${out}")
endif()
file(STRINGS ${WORK_DIR}/shared/build.ninja rules REGEX "^build [^:]*Shared\\.lng")
list(LENGTH rules count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "Shared.lng has ${count} rules:\n${rules}")
endif()
# A plug-in's files wait for the owners' rules of those it does not own, and
# the plug-in waits for its files: the shared texts' rule of a folder
# configured first (kvt_program_files) owns their file in the same way.
foreach(wait "SecondView_page_files: phony .*FirstView_page_files" "SecondView\\.so: .*\\|\\| .*SecondView_page_files"
             "FirstView_page_files: phony .*SharedTexts")
  file(STRINGS ${WORK_DIR}/shared/build.ninja found REGEX "^build ${wait}")
  if(NOT found)
    message(FATAL_ERROR "no dependency '${wait}' in build.ninja")
  endif()
endforeach()
file(STRINGS ${WORK_DIR}/shared/build.ninja rules REGEX "^build [^:]*Common\\.lng")
list(LENGTH rules count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "Common.lng has ${count} rules:\n${rules}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${source} -B ${WORK_DIR}/conflict -G Ninja -DKVT_CMAKE_DIR=${KVT_CMAKE_DIR}
          -DKVT_CONFLICT=ON
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result EQUAL 0 OR NOT out MATCHES "shared.lng of the program folder is made by FirstView_page_files")
  message(FATAL_ERROR "another source for Shared.lng is taken:\n${out}")
endif()
