# kvt_skin(<target> <output.KSkin> <description>)
#
# Builds a skin package at build time from a text description (see
# docs/formats.md, "Skin packages") with the kskin tool, so that default skins
# are generated rather than committed. A relative output is taken from the
# current binary folder, a relative description from the current source
# folder. <target> is built by default; make a page's target depend on it.
# Pictures that a description names with "png" are not tracked: touch the
# description when they change.
function(kvt_skin target output description)
  get_filename_component(out "${output}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(desc "${description}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND kskin make "${out}" "${desc}"
    DEPENDS kskin "${desc}"
    COMMENT "Skin package ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${out}")
endfunction()
