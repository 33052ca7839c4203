# The vehicle pages' layouts made at build time from a short description
# each (docs/formats.md, "Setting-list row descriptions"): the setting-list
# pages' rows and the function menu. Their parser and host keys come from the
# one key scheme of framework/KVTCanBusSetParser.h (KEY_CANBUS_MINUS,
# KEY_CANBUS_PLUS, KEY_CANBUS_MENU), which the pages and the simulated car
# read as well; a description whose controls would send one key twice, or a
# page key in the scheme's ranges, fails the build.
#
# In a CMakeLists.txt (included from plugins/vehicle/common):
#   kvt_setting_layouts(<out_var> <Name.rows>...)
#     each "<Name>.rows" becomes "<Name>.Xml" in the current binary folder;
#     <out_var> lists them, for kvt_plugin's LAYOUTS.
#   kvt_vehicle_menu_layout(<out_var>)
#     the function menu's layout "CanBusPageBass.Xml" (common/data), which
#     every vehicle plug-in names: made once, by target
#     kvt_vehicle_menu_layout, which a plug-in's files target depends on.
# As a script:
#   cmake -DROWS=<Name.rows> -DOUT=<Name.Xml> -DKEYS=<KVTCanBusSetParser.h> -P SettingLayout.cmake

set(KVT_SETTING_LAYOUT_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
set(KVT_VEHICLE_COMMON_DIR ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(KVT_VEHICLE_KEY_SCHEME ${CMAKE_CURRENT_LIST_DIR}/../../../framework/KVTCanBusSetParser.h ABSOLUTE)

function(_kvt_setting_layout src out)
  get_filename_component(stem ${src} NAME_WE)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DROWS=${src} -DOUT=${out} -DKEYS=${KVT_VEHICLE_KEY_SCHEME}
            -P ${KVT_SETTING_LAYOUT_SCRIPT}
    DEPENDS ${src} ${KVT_SETTING_LAYOUT_SCRIPT} ${KVT_VEHICLE_KEY_SCHEME}
    COMMENT "Setting layout ${stem}.Xml"
    VERBATIM)
endfunction()

function(kvt_setting_layouts out_var)
  set(outputs)
  foreach(rows ${ARGN})
    get_filename_component(src ${rows} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(stem ${rows} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/layouts/${stem}.Xml)
    _kvt_setting_layout(${src} ${out})
    list(APPEND outputs ${out})
  endforeach()
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()

function(kvt_vehicle_menu_layout out_var)
  set(out ${CMAKE_BINARY_DIR}/plugins/vehicle/layouts/CanBusPageBass.Xml)
  if(NOT TARGET kvt_vehicle_menu_layout)
    _kvt_setting_layout(${KVT_VEHICLE_COMMON_DIR}/data/CanBusPageBass.rows ${out})
    add_custom_target(kvt_vehicle_menu_layout DEPENDS ${out})
  endif()
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE OR NOT ROWS)
  return()
endif()

# The slots of a tab (x, y of slot 0; a row lower by 83).
set(LABEL_X 179)
set(MINUS_X 400)
set(VALUE_X 485)
set(PLUS_X 632)
set(SLOT_Y 74)
set(SLOT_STEP 83)
set(TEXT_COLOR 0xF0F0F0)
set(HEADING_COLOR 0x40C0F0)
set(FONT_HEIGHT 24)
# The function menu's buttons: all at its first place, below the status
# bar's strip (the menus move those offered), their texts in a smaller font.
set(MENU_COLORS "0xE0E0E0,0xFFFFFF,0xE0E0E0,0xFFFFFF")
set(MENU_FONT_HEIGHT 18)

# The key scheme: KEY_CANBUS_MINUS, KEY_CANBUS_PLUS, KEY_CANBUS_MENU as
# numbers. A row's value offset lies below the distance between two ranges.
if(NOT KEYS)
  message(FATAL_ERROR "${ROWS}: no key scheme given (-DKEYS=KVTCanBusSetParser.h)")
endif()
file(STRINGS ${KEYS} defines REGEX "^#define KEY_CANBUS_[A-Z]+ ")
foreach(define IN LISTS defines)
  if(define MATCHES "^#define (KEY_CANBUS_[A-Z]+) (0x[0-9A-Fa-f]+|[0-9]+)")
    math(EXPR ${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
foreach(name KEY_CANBUS_MINUS KEY_CANBUS_PLUS KEY_CANBUS_MENU)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "${KEYS}: ${name} is not defined")
  endif()
endforeach()
math(EXPR OFFSET_LIMIT "${KEY_CANBUS_PLUS} - ${KEY_CANBUS_MINUS}")

# The keys sent so far ("comm:key"): no two controls of one layout send the
# same key.
set(sent "")
macro(_send comm key id)
  list(FIND sent "${comm}:${key}" _at)
  if(NOT _at EQUAL -1)
    message(FATAL_ERROR "${ROWS}: control ${id} sends key ${key}, which another control of the page sends")
  endif()
  list(APPEND sent "${comm}:${key}")
endmacro()
# A page's own key (key pages, the older menu's buttons): below the scheme's
# ranges.
macro(_page_key key id)
  if(${key} LESS 1 OR NOT ${key} LESS KEY_CANBUS_MINUS)
    message(FATAL_ERROR "${ROWS}: control ${id}'s key ${key} is not a page key (1 to ${KEY_CANBUS_MINUS} - 1)")
  endif()
endmacro()

set(xml "")
set(slot 0)
set(keys 0)
# The button images of the skin: minus 1, 2; plus 3, 4; value box 5;
# previous 6, 7; next 8, 9; indicator 10; a wide button 11, 12; tip 13.
function(_ctrl var id class x y w h)
  cmake_parse_arguments(C "" "IMAGES;TEXTS;COLOR;FORMAT;SKIN;KEY;COMM;VISIBLE;TEXTRECT;FONTHEIGHT" "" ${ARGN})
  set(line "  <Ctrl id=\"${id}\" class=\"${class}\" rect=\"${x},${y},${w},${h}\"")
  if(C_TEXTRECT)
    string(APPEND line " textrect=\"${C_TEXTRECT}\"")
  endif()
  foreach(attr SKIN IMAGES TEXTS FORMAT VISIBLE)
    if(DEFINED C_${attr})
      string(TOLOWER ${attr} name)
      string(APPEND line " ${name}=\"${C_${attr}}\"")
    endif()
  endforeach()
  if(C_COLOR)
    string(APPEND line " colors=\"${C_COLOR}\"")
  endif()
  string(APPEND line ">\n")
  if(DEFINED C_TEXTS OR C_COLOR)
    if(NOT C_FONTHEIGHT)
      set(C_FONTHEIGHT ${FONT_HEIGHT})
    endif()
    string(APPEND line "    <Font face=\"Tahoma\" height=\"${C_FONTHEIGHT}\" weight=\"400\" charset=\"1\" quality=\"5\"/>\n")
  endif()
  if(C_KEY)
    if(NOT C_COMM)
      set(C_COMM 0)
    endif()
    math(EXPR key "${C_KEY}" OUTPUT_FORMAT HEXADECIMAL)
    string(APPEND line "    <Key id=\"${key}\" comm=\"${C_COMM}\"/>\n")
  endif()
  string(APPEND line "  </Ctrl>\n")
  set(${var} "${${var}}${line}" PARENT_SCOPE)
endfunction()

file(STRINGS ${ROWS} lines)
set(skin "")
set(language "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" f "${line}")
  list(GET f 0 what)
  list(LENGTH f n)
  math(EXPR y "${SLOT_Y} + ${SLOT_STEP} * (${slot} % 4)")
  math(EXPR by "${y} + 10")
  if(what STREQUAL "files")
    list(GET f 1 skin)
    list(GET f 2 language)
  elseif(what STREQUAL "row" OR what STREQUAL "heading" OR what STREQUAL "button")
    list(GET f 1 first)
    list(GET f 2 text)
    math(EXPR id1 "${first} + 1" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR id2 "${first} + 2" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR id3 "${first} + 3" OUTPUT_FORMAT HEXADECIMAL)
    if(what STREQUAL "heading")
      _ctrl(xml ${first} KVTLable ${LABEL_X} ${y} 400 75 TEXTRECT "${LABEL_X},${y},400,75" TEXTS ${text}
            COLOR ${HEADING_COLOR} FORMAT 36 VISIBLE 0)
    else()
      _ctrl(xml ${first} KVTLable ${LABEL_X} ${y} 200 75 TEXTRECT "${LABEL_X},${y},200,75" TEXTS ${text}
            COLOR ${TEXT_COLOR} FORMAT 36 VISIBLE 0)
    endif()
    if(what STREQUAL "row")
      # row ID TEXT OFFSET [PLUSOFFSET]: minus steps the value at OFFSET of
      # the page's record, plus the one at PLUSOFFSET (OFFSET when absent).
      list(GET f 3 minus_offset)
      set(plus_offset ${minus_offset})
      if(n GREATER 4)
        list(GET f 4 plus_offset)
      endif()
      foreach(offset ${minus_offset} ${plus_offset})
        if(offset LESS 0 OR NOT offset LESS OFFSET_LIMIT)
          message(FATAL_ERROR "${ROWS}: row ${first}'s offset ${offset} lies outside 0 to ${OFFSET_LIMIT} - 1")
        endif()
      endforeach()
      math(EXPR minus_key "${KEY_CANBUS_MINUS} + ${minus_offset}")
      math(EXPR plus_key "${KEY_CANBUS_PLUS} + ${plus_offset}")
      _send(0 ${minus_key} ${id1})
      _send(0 ${plus_key} ${id3})
      _ctrl(xml ${id1} KVTButton ${MINUS_X} ${by} 85 55 IMAGES "1,2,1,1" VISIBLE 0 KEY ${minus_key})
      _ctrl(xml ${id2} KVTButton ${VALUE_X} ${by} 147 55 TEXTRECT "${VALUE_X},${by},147,55" IMAGES "5,5,5,5"
            COLOR "${TEXT_COLOR},${TEXT_COLOR},${TEXT_COLOR},${TEXT_COLOR}" FORMAT 37 VISIBLE 0)
      _ctrl(xml ${id3} KVTButton ${PLUS_X} ${by} 85 55 IMAGES "3,4,3,3" VISIBLE 0 KEY ${plus_key})
    elseif(what STREQUAL "button")
      # button ID TEXT BUTTONTEXT [KEY]: the button sends the page's own
      # parser key KEY when there is one (else the page acts on it alone).
      list(GET f 3 button_text)
      set(button_key "")
      if(n GREATER 4)
        list(GET f 4 button_key)
        math(EXPR button_key "${button_key}")
        _page_key(${button_key} ${id2})
        _send(0 ${button_key} ${id2})
      endif()
      _ctrl(xml ${id2} KVTButton ${VALUE_X} ${by} 147 55 TEXTRECT "${VALUE_X},${by},147,55" IMAGES "11,12,11,11"
            TEXTS ${button_text} COLOR "${TEXT_COLOR},${TEXT_COLOR},${TEXT_COLOR},${TEXT_COLOR}" FORMAT 37
            VISIBLE 0 KEY "${button_key}")
    endif()
    math(EXPR slot "${slot} + 1")
  elseif(what STREQUAL "display")
    # display ID: a value display alone in the next slot (a row's second
    # value, beside a label another row has).
    list(GET f 1 id)
    _ctrl(xml ${id} KVTButton ${VALUE_X} ${by} 147 55 TEXTRECT "${VALUE_X},${by},147,55" IMAGES "5,5,5,5"
          COLOR "${TEXT_COLOR},${TEXT_COLOR},${TEXT_COLOR},${TEXT_COLOR}" FORMAT 37 VISIBLE 0)
    math(EXPR slot "${slot} + 1")
  elseif(what STREQUAL "slider")
    # slider ID X Y WIDTH HEIGHT: a level bar (track image 14, thumb 15).
    list(GET f 1 id)
    list(GET f 2 x)
    list(GET f 3 sy)
    list(GET f 4 w)
    list(GET f 5 h)
    _ctrl(xml ${id} KVTSlider ${x} ${sy} ${w} ${h} IMAGES "14,14,14,15,15,15")
  elseif(what STREQUAL "key")
    # key ID TEXT KEY: a button sending parser key KEY, the next place of a
    # grid of three columns and four lines.
    list(GET f 1 id)
    list(GET f 2 text)
    list(GET f 3 key_id)
    math(EXPR key_id "${key_id}")
    _page_key(${key_id} ${id})
    _send(0 ${key_id} ${id})
    math(EXPR kx "${LABEL_X} + 185 * (${keys} % 3)")
    math(EXPR ky "${SLOT_Y} + 10 + ${SLOT_STEP} * (${keys} / 3)")
    _ctrl(xml ${id} KVTButton ${kx} ${ky} 170 55 TEXTRECT "${kx},${ky},170,55" IMAGES "11,12,11,11" TEXTS ${text}
          COLOR "${TEXT_COLOR},${TEXT_COLOR},${TEXT_COLOR},${TEXT_COLOR}" FORMAT 37 KEY ${key_id})
    math(EXPR keys "${keys} + 1")
  elseif(what STREQUAL "paging")
    list(GET f 1 prev)
    list(GET f 2 next)
    list(GET f 3 indicator)
    _ctrl(xml ${prev} KVTButton 728 84 62 100 IMAGES "6,7,6,6" VISIBLE 0)
    _ctrl(xml ${indicator} KVTButton 728 196 62 100 IMAGES "10,10,10,10" VISIBLE 0)
    _ctrl(xml ${next} KVTButton 728 308 62 100 IMAGES "8,9,8,8" VISIBLE 0)
  elseif(what STREQUAL "tip")
    # tip <background> <text id> <text>: a timed tip over the list, its
    # panel as large as the panel's image (a smaller one would leave the
    # image's edge on the rows when the tip hides).
    list(GET f 1 background)
    list(GET f 2 tip_text)
    list(GET f 3 text)
    _ctrl(xml ${background} KVTButton 230 130 420 190 IMAGES "13,13,13,13" VISIBLE 0)
    _ctrl(xml ${tip_text} KVTLable 240 140 400 170 TEXTRECT "240,140,400,170" TEXTS ${text} COLOR ${TEXT_COLOR}
          FORMAT 37 VISIBLE 0)
  elseif(what STREQUAL "confirm")
    # confirm <text id> <confirm> <cancel> <confirm text> <cancel text>:
    # a question on its panel (a button with no key) with its two buttons
    # over the list.
    list(GET f 1 tip_text)
    list(GET f 2 yes)
    list(GET f 3 no)
    list(GET f 4 yes_text)
    list(GET f 5 no_text)
    _ctrl(xml ${tip_text} KVTButton 230 130 420 190 TEXTRECT "240,140,400,100" IMAGES "13,13,13,13"
          COLOR ${TEXT_COLOR} FORMAT 37 VISIBLE 0)
    _ctrl(xml ${yes} KVTButton 270 250 150 55 TEXTRECT "270,250,150,55" IMAGES "11,12,11,11" TEXTS ${yes_text}
          COLOR "${TEXT_COLOR},${TEXT_COLOR},${TEXT_COLOR},${TEXT_COLOR}" FORMAT 37 VISIBLE 0)
    _ctrl(xml ${no} KVTButton 460 250 150 55 TEXTRECT "460,250,150,55" IMAGES "11,12,11,11" TEXTS ${no_text}
          COLOR "${TEXT_COLOR},${TEXT_COLOR},${TEXT_COLOR},${TEXT_COLOR}" FORMAT 37 VISIBLE 0)
  elseif(what STREQUAL "menu" OR what STREQUAL "menukey")
    # menu ID TEXT SUBPAGE: a function menu button showing sub page SUBPAGE
    # (host key KEY_CANBUS_MENU + SUBPAGE); menukey ID TEXT KEY: one sending
    # the page's own parser key KEY.
    list(GET f 1 id)
    list(GET f 2 text)
    list(GET f 3 target)
    if(what STREQUAL "menu")
      set(comm 1)
      math(EXPR key_id "${KEY_CANBUS_MENU} + ${target}")
    else()
      set(comm 0)
      math(EXPR key_id "${target}")
      _page_key(${key_id} ${id})
    endif()
    _send(${comm} ${key_id} ${id})
    _ctrl(xml ${id} KVTButton 2 65 135 56 TEXTRECT "42,65,110,56" IMAGES "1,2,1,3" VISIBLE 0 TEXTS ${text}
          COLOR ${MENU_COLORS} FORMAT 37 FONTHEIGHT ${MENU_FONT_HEIGHT} KEY ${key_id} COMM ${comm})
  elseif(what STREQUAL "menupaging")
    # menupaging UP DOWN: the menu's paging buttons in its sixth place.
    list(GET f 1 up)
    list(GET f 2 down)
    _ctrl(xml ${up} KVTButton 5 355 135 56 IMAGES "4,5,4,4" VISIBLE 0)
    _ctrl(xml ${down} KVTButton 5 355 135 56 IMAGES "6,7,6,6" VISIBLE 0)
  else()
    message(FATAL_ERROR "${ROWS}: unknown line \"${line}\"")
  endif()
endforeach()

get_filename_component(name ${ROWS} NAME)
file(WRITE ${OUT} "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!-- Made from ${name}: the rows start hidden, the page lists those the car
     offers. -->
<Layout skin=\"${skin}\" language=\"${language}\">
${xml}</Layout>
")
