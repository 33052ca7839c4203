# Fuzz targets: one per reader of outside input (fuzz/) and one per page
# (kvt_page_fuzz). Under KVT_FUZZ (clang) a target is the libFuzzer program
# bin/fuzz_<name>; in every other build it is bin/fuzz_<name>_replay, which
# the test suite runs over the target's seed corpus and its saved crash inputs
# (fuzz/crashes/<name>/), so they stay fixed without the fuzzer's build.
# Seed corpora are made from the files the build generates by
# fuzz/make-seeds.sh, into build*/fuzz/seeds/<name>/.

set(KVT_FUZZ_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../fuzz)
set(KVT_FUZZ_SEED_DIR ${CMAKE_BINARY_DIR}/fuzz/seeds)
if(KVT_FUZZ)
  # Every fuzz program and the modules it loads, without the rest of the tree.
  add_custom_target(kvt_fuzz)
endif()

# kvt_fuzz_target(<name> <sources>... [SEEDS <seed folder>] [LIBS <libraries>...]
#                 [DEPENDS <modules it loads>...])
function(kvt_fuzz_target name)
  cmake_parse_arguments(FUZZ "" "SEEDS" "LIBS;DEPENDS" ${ARGN})
  if(NOT FUZZ_SEEDS)
    set(FUZZ_SEEDS ${name})
  endif()
  if(KVT_FUZZ)
    set(target fuzz_${name})
    add_executable(${target} ${FUZZ_UNPARSED_ARGUMENTS})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    add_dependencies(kvt_fuzz ${target})
  else()
    set(target fuzz_${name}_replay)
    add_executable(${target} ${FUZZ_UNPARSED_ARGUMENTS} ${KVT_FUZZ_SOURCE_DIR}/ReplayMain.cpp)
  endif()
  target_link_libraries(${target} PRIVATE kvtfuzzworld ${FUZZ_LIBS})
  if(FUZZ_DEPENDS)
    add_dependencies(${target} ${FUZZ_DEPENDS})
  endif()
  set(KVT_FUZZ_TARGET ${target} PARENT_SCOPE)
  if(NOT KVT_FUZZ)
    add_test(NAME Fuzz.${name}
             COMMAND fuzz_${name}_replay ${KVT_FUZZ_SEED_DIR}/${FUZZ_SEEDS} ${KVT_FUZZ_SOURCE_DIR}/crashes/${name})
    set_tests_properties(Fuzz.${name} PROPERTIES
      FIXTURES_REQUIRED kvt_fuzz_seeds
      ENVIRONMENT "KVT_MODULE_DIR=${KVT_MODULE_DIR}"
      TIMEOUT 180)  # the image replays take tens of seconds on a busy machine
  endif()
endfunction()

# A page's target: its parser messages into the page built from the files the
# build made for the plug-ins (fuzz/PageFuzz.h). messages: a source defining FuzzPageMessages();
# SUBPAGES: the sub pages a container page shows, among which the input picks
# and switches (default: sub page 1 only).
# kvt_page_fuzz(<plugin> <messages> [SUBPAGES <id>...])
function(kvt_page_fuzz plugin messages)
  cmake_parse_arguments(PAGE "" "" "SUBPAGES" ${ARGN})
  if(NOT PAGE_SUBPAGES)
    set(PAGE_SUBPAGES 1)
  endif()
  list(JOIN PAGE_SUBPAGES "," subpages)
  kvt_fuzz_target(${plugin} ${KVT_FUZZ_SOURCE_DIR}/PageFuzz.cpp ${messages} SEEDS page
                  LIBS kvtpagekit DEPENDS ${plugin} CoreWidgets ExtraWidgets KVTSkinManger)
  target_compile_definitions(${KVT_FUZZ_TARGET} PRIVATE KVT_FUZZ_PAGE_PLUGIN=u"${plugin}.dll"
                             KVT_FUZZ_PAGE_SUBPAGES=${subpages} KVT_FUZZ_PROGRAM_DIR="${KVT_PROGRAM_DIR}")
endfunction()
