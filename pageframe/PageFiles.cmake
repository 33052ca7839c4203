# The unit root the build prepares (build*/unit) and its program folder, where
# the pages' layout, language and skin files lie (docs/formats.md).
set(KVT_UNIT_DIR ${CMAKE_BINARY_DIR}/unit CACHE INTERNAL "unit root prepared by the build")
set(KVT_PROGRAM_DIR ${KVT_UNIT_DIR}/Windows CACHE INTERNAL "program folder of the unit root")

# kvt_page_files(<target> [LAYOUTS <file.xml>...] [LANGUAGES <Name.txt>...])
#
# Puts a plug-in's files into the program folder at build time: layouts as
# they are, language texts written as UTF-8 "Name.txt" become UTF-16LE
# "Name.lng". <target> (the plug-in) depends on them. Skins: kvt_skin with an
# output in ${KVT_PROGRAM_DIR}.
function(kvt_page_files target)
  cmake_parse_arguments(ARG "" "" "LAYOUTS;LANGUAGES" ${ARGN})
  set(outputs)
  foreach(file ${ARG_LAYOUTS})
    get_filename_component(src ${file} ABSOLUTE)
    get_filename_component(name ${file} NAME)
    add_custom_command(
      OUTPUT ${KVT_PROGRAM_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KVT_PROGRAM_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy ${src} ${KVT_PROGRAM_DIR}/${name}
      DEPENDS ${src}
      VERBATIM)
    list(APPEND outputs ${KVT_PROGRAM_DIR}/${name})
  endforeach()
  foreach(file ${ARG_LANGUAGES})
    get_filename_component(src ${file} ABSOLUTE)
    get_filename_component(stem ${file} NAME_WE)
    add_custom_command(
      OUTPUT ${KVT_PROGRAM_DIR}/${stem}.lng
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KVT_PROGRAM_DIR}
      COMMAND iconv -f UTF-8 -t UTF-16LE -o ${KVT_PROGRAM_DIR}/${stem}.lng ${src}
      DEPENDS ${src}
      VERBATIM)
    list(APPEND outputs ${KVT_PROGRAM_DIR}/${stem}.lng)
  endforeach()
  add_custom_target(${target}_page_files ALL DEPENDS ${outputs})
  add_dependencies(${target} ${target}_page_files)
endfunction()
