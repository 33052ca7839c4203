# kvt_skin(<target> <output.KSkin> <description>)
#
# Builds a skin package at build time from a text description (see
# docs/formats.md, "Skin packages") with the kskin tool, so that default skins
# are generated rather than committed. A relative output is taken from the
# current binary folder, a relative description from the current source
# folder. <target> is built by default; make a page's target depend on it.
# Pictures that a description names with "png" are not tracked: touch the
# description when they change. Each package and its description are kept
# for kvt_write_skin_sources().
function(kvt_skin target output description)
  get_filename_component(out "${output}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(desc "${description}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY KVT_SKIN_SOURCES "${out}\t${desc}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND kskin make "${out}" "${desc}"
    DEPENDS kskin "${desc}"
    COMMENT "Skin package ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${out}")
endfunction()

# kvt_write_skin_sources(<file>)
#
# Writes, once the whole project is configured, a line "<package>\t<description>"
# for every package kvt_skin() makes: how the build made each package, for the
# tests that read a package's images together with what drew them.
function(kvt_write_skin_sources file)
  # A deferred call reads its arguments' variables when it runs: the file's
  # name goes in as it is now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _kvt_write_skin_sources [[${file}]])")
endfunction()

function(_kvt_write_skin_sources file)
  get_property(lines GLOBAL PROPERTY KVT_SKIN_SOURCES)
  list(JOIN lines "\n" text)
  file(GENERATE OUTPUT "${file}" CONTENT "${text}\n")
endfunction()
