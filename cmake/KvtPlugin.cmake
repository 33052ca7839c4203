# kvt_plugin: one rule per page plug-in.
#
# kvt_plugin(<Name>
#            SOURCES <file.cpp>...
#            [LAYOUTS <file.xml>...]      layout files, copied as they are
#            [LANGUAGES <Name.txt>...]    texts in UTF-8, written as UTF-16LE "Name.lng"
#            [SKIN <Name.txt>...]         skin descriptions, built into "Name.KSkin"
#            [UTF16 <Name.ext>...]        texts in UTF-8, written as UTF-16LE under their own name
#            [LIBRARIES <lib>...]         e.g. the static library of the plug-in's group
#            [TESTS <file.cpp>...])       the plug-in's tests, target <Name>_tests
#
# Builds the deliverable <Name>.so (kvt_deliverable) with the page framework,
# the foundation and the page kit (plugins/common), and puts its files into
# the program folder of the unit root the build prepares (build*/unit/Windows,
# docs/formats.md). Its tests drive it in the host with the page test kit
# (pagetest/) and the control libraries.
#
# A file of the program folder has exactly one rule: the first plug-in that
# names it owns the rule, every other one that names it (from the same
# source, e.g. a language file several plug-ins read) depends on the owner's.
# Names compare without case, as the unit looks them up.

set(KVT_UNIT_DIR ${CMAKE_BINARY_DIR}/unit CACHE INTERNAL "unit root prepared by the build")
set(KVT_PROGRAM_DIR ${KVT_UNIT_DIR}/Windows CACHE INTERNAL "program folder of the unit root")

# Which target makes program-folder file <name> from <source>: the owner's
# rule when another plug-in named it first (the same source, or an error),
# else <rule>, which the caller then adds. Sets <out_var> to that target and
# <own_var> to whether the caller owns the rule.
function(_kvt_program_file out_var own_var name source rule)
  string(TOLOWER "${name}" key)
  get_property(owner GLOBAL PROPERTY KVT_PROGRAM_FILE_${key})
  if(owner)
    list(GET owner 0 owner_source)
    list(GET owner 1 owner_rule)
    if(NOT owner_source STREQUAL source)
      message(FATAL_ERROR "${name} of the program folder is made by ${owner_rule} from ${owner_source}, "
                          "not from ${source}")
    endif()
    set(${out_var} ${owner_rule} PARENT_SCOPE)
    set(${own_var} FALSE PARENT_SCOPE)
  else()
    set_property(GLOBAL PROPERTY KVT_PROGRAM_FILE_${key} "${source};${rule}")
    set(${out_var} ${rule} PARENT_SCOPE)
    set(${own_var} TRUE PARENT_SCOPE)
  endif()
endfunction()

# kvt_program_files(<target> [LAYOUTS <file.xml>...] [LANGUAGES <Name.txt>...]
#                   [UTF16 <Name.ext>...])
#
# Puts layouts (copied) and language files ("Name.txt" in UTF-8 written as
# UTF-16LE "Name.lng"; other UTF-8 texts, such as ini files, as UTF-16LE
# under their own name) into the program folder: <target> makes those whose
# rule it owns and depends on the owners' rules of the others. Files several
# plug-ins read from one shared source name it from a folder configured
# before them, so that folder's target owns their rule (plugins/common/texts).
function(kvt_program_files target)
  cmake_parse_arguments(ARG "" "" "LAYOUTS;LANGUAGES;UTF16" ${ARGN})
  set(outputs)
  set(others)
  foreach(file ${ARG_LAYOUTS} ${ARG_LANGUAGES} ${ARG_UTF16})
    get_filename_component(src ${file} ABSOLUTE)
    if(file IN_LIST ARG_LAYOUTS)
      get_filename_component(out ${file} NAME)
      set(make ${CMAKE_COMMAND} -E copy ${src} ${KVT_PROGRAM_DIR}/${out})
    elseif(file IN_LIST ARG_UTF16)
      get_filename_component(out ${file} NAME)
      set(make iconv -f UTF-8 -t UTF-16LE -o ${KVT_PROGRAM_DIR}/${out} ${src})
    else()
      get_filename_component(stem ${file} NAME_WE)
      set(out ${stem}.lng)
      set(make iconv -f UTF-8 -t UTF-16LE -o ${KVT_PROGRAM_DIR}/${out} ${src})
    endif()
    _kvt_program_file(rule own ${out} ${src} ${target})
    if(own)
      add_custom_command(
        OUTPUT ${KVT_PROGRAM_DIR}/${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KVT_PROGRAM_DIR}
        COMMAND ${make}
        DEPENDS ${src}
        VERBATIM)
      list(APPEND outputs ${KVT_PROGRAM_DIR}/${out})
    else()
      list(APPEND others ${rule})
    endif()
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
  if(others)
    add_dependencies(${target} ${others})
  endif()
endfunction()

function(kvt_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LAYOUTS;LANGUAGES;SKIN;LIBRARIES;TESTS;UTF16" ${ARGN})
  kvt_deliverable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kvtpagecommon KVTPageFrame kvtfoundation ${ARG_LIBRARIES})

  # Layouts and language files: one target of the plug-in makes those it owns.
  kvt_program_files(${name}_page_files LAYOUTS ${ARG_LAYOUTS} LANGUAGES ${ARG_LANGUAGES} UTF16 ${ARG_UTF16})
  add_dependencies(${name} ${name}_page_files)

  # Skins: a kvt_skin target each.
  foreach(file ${ARG_SKIN})
    get_filename_component(src ${file} ABSOLUTE)
    get_filename_component(stem ${file} NAME_WE)
    _kvt_program_file(rule own ${stem}.KSkin ${src} ${name}_skin_${stem})
    if(own)
      kvt_skin(${rule} ${KVT_PROGRAM_DIR}/${stem}.KSkin ${src})
    endif()
    add_dependencies(${name} ${rule})
  endforeach()

  # The kit and the foundation stay inside: only the two page exports show.
  add_test(NAME ${name}.ExportsOnlyThePageEntries
    COMMAND sh -c "test \"$(nm -D --defined-only '$<TARGET_FILE:${name}>' | awk '{print $3}' | grep -v -x -E '_init|_fini|_edata|_end|__bss_start' | sort | tr '\\n' ' ')\" = 'CreatePage QueryPageId '")

  if(ARG_TESTS)
    kvt_test(${name}_tests ${ARG_TESTS})
    target_link_libraries(${name}_tests PRIVATE kvtpagekit)
    # The host loads the plug-in, the control libraries and the skin manager.
    add_dependencies(${name}_tests ${name} CoreWidgets KVTSkinManger)
    if(TARGET ExtraWidgets)
      add_dependencies(${name}_tests ExtraWidgets)
    endif()
  endif()
endfunction()
