# The numbered message files of the vehicle pages that list active messages
# ("WarningRec%d.lng", "StateRec%d.lng", ...): one per table index, texts 0
# to 399, made when the build is configured from a source naming the
# messages, in one folder every vehicle plug-in names them from (so one rule
# makes each).
#
#   include(${CMAKE_CURRENT_SOURCE_DIR}/../common/RecTexts.cmake)
#   kvt_rec_texts(<out_var> <Pattern> <source.txt>)
#     sets <out_var> to the sources "<Pattern>0.txt" and "<Pattern>1.txt"
#     (for kvt_plugin's LANGUAGES). The source is a language source whose
#     texts 0 to 399 name the messages (it may hold other texts after them).
#     Table 0 numbers them as the source does; table 1 is a car that numbers
#     the same messages from the middle of the list: its text n is the
#     source's text (n + 200) mod 400.

set(KVT_REC_TEXTS_DIR ${CMAKE_BINARY_DIR}/plugins/vehicle/rectexts)
set(KVT_REC_TEXT_COUNT 400)

function(kvt_rec_texts out_var pattern source)
  get_filename_component(source ${source} ABSOLUTE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(STRINGS ${source} lines ENCODING UTF-8)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([0-9]+)=(.*)$" AND CMAKE_MATCH_1 LESS KVT_REC_TEXT_COUNT)
      set(name_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  math(EXPR last "${KVT_REC_TEXT_COUNT} - 1")
  math(EXPR half "${KVT_REC_TEXT_COUNT} / 2")
  get_filename_component(source_name ${source} NAME)
  set(outputs)
  foreach(table 0 1)
    set(text "; ${pattern}${table}: the messages of table index ${table}, made from ${source_name}\n")
    foreach(n RANGE ${last})
      set(from ${n})
      if(table EQUAL 1)
        math(EXPR from "(${n} + ${half}) % ${KVT_REC_TEXT_COUNT}")
      endif()
      if(NOT DEFINED name_${from})
        message(FATAL_ERROR "${source} names no message ${from}")
      endif()
      string(APPEND text "${n}=${name_${from}}\n")
    endforeach()
    set(out ${KVT_REC_TEXTS_DIR}/${pattern}${table}.txt)
    file(WRITE ${out}.new "${text}")
    configure_file(${out}.new ${out} COPYONLY)
    list(APPEND outputs ${out})
  endforeach()
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()
