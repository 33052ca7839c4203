# The numbered message files of the vehicle pages that list active messages
# ("WarningRec%d.lng", "StateRec%d.lng", ...): one per table index, texts 0
# to 399, made when the build is configured, in one folder every vehicle
# plug-in names them from (so one rule makes each).
#
#   include(${CMAKE_CURRENT_SOURCE_DIR}/../common/RecTexts.cmake)
#   kvt_rec_texts(<out_var> <Pattern> "<message text>")
#     sets <out_var> to the sources "<Pattern>0.txt" and "<Pattern>1.txt"
#     (for kvt_plugin's LANGUAGES); text n of table t reads
#     "<message text> n" (table 0) or "<message text> n (table t)".

set(KVT_REC_TEXTS_DIR ${CMAKE_BINARY_DIR}/plugins/vehicle/rectexts)

function(kvt_rec_texts out_var pattern message)
  set(outputs)
  foreach(table 0 1)
    set(suffix "")
    if(NOT table EQUAL 0)
      set(suffix " (table ${table})")
    endif()
    set(text "; ${pattern}${table}: the messages of table index ${table}\n")
    foreach(n RANGE 399)
      string(APPEND text "${n}=${message} ${n}${suffix}\n")
    endforeach()
    set(out ${KVT_REC_TEXTS_DIR}/${pattern}${table}.txt)
    file(WRITE ${out}.new "${text}")
    configure_file(${out}.new ${out} COPYONLY)
    list(APPEND outputs ${out})
  endforeach()
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()
