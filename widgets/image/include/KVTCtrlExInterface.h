// What the image control library adds to the control contract of
// KVTCtrlInterface.h: its own class ids and its notification. Its controls
// implement the same two interfaces behind the same factory export.
#pragma once

#include <cstddef>

#include "KVTCtrlInterface.h"

// The image control library's classes, in the order its factory compares
// them: X(name, class id). CLSID_<name> is each class's id constant.
#define KVT_IMAGE_CTRL_CLASSES(X)                                                                        \
    X(KVTTextCtrl, 0xC91C9DFA, 0x8B2C, 0x46A6, 0xBA, 0x7E, 0x21, 0xFB, 0x67, 0xDA, 0xAF, 0xBF)        \
    X(KVTImageSlider, 0xC1B993BF, 0x5B77, 0x4B92, 0xA0, 0x04, 0x64, 0xC8, 0x92, 0x7B, 0xF7, 0xBB)     \
    X(KVTImageList, 0xE0C1D2D2, 0x5B98, 0x40B3, 0xB6, 0x54, 0x56, 0xD9, 0x16, 0x93, 0x9F, 0x67)       \
    X(KVTFreqValue, 0x832C3E10, 0x6EE3, 0x4707, 0xB6, 0xC1, 0x8C, 0x31, 0x2F, 0xF1, 0xE4, 0x5B)       \
    X(KVTImageListEx, 0x2F0CC724, 0x9A02, 0x4035, 0xA2, 0x0A, 0x6E, 0x15, 0x52, 0xE0, 0xD7, 0x7E)     \
    X(KVTGridPad, 0xD3BC17E5, 0x6745, 0x4F3C, 0x80, 0x5E, 0xF4, 0xA2, 0x89, 0xB2, 0xFF, 0x0C)         \
    X(KVTPicture, 0x8468B0E9, 0x9688, 0x4400, 0xB8, 0xA1, 0x82, 0x1E, 0x3E, 0xB3, 0xA4, 0xB6)         \
    X(KVTAnimation, 0xAC07AD7E, 0x6BFF, 0x471F, 0x9F, 0xE5, 0x86, 0x27, 0x25, 0xF2, 0x05, 0x53)       \
    X(KVTStretchImage, 0xE57AA580, 0xF4E9, 0x4479, 0xAC, 0x24, 0xE0, 0x72, 0x46, 0x79, 0x71, 0xBF)

KVT_IMAGE_CTRL_CLASSES(KVT_CTRL_CLSID)
inline constexpr KVTCtrlClass kImageCtrlClasses[] = {KVT_IMAGE_CTRL_CLASSES(KVT_CTRL_CLASS_ROW)};

// The two-axis pad's report of a new point, sent to the parent window:
// wParam x, lParam y, in design coordinates from the pad's top-left.
#define WM_AREAPOINT 0x9A0E

// BaseMsgEx commands of this library's classes (CTRLCMD_ACTIVE serves every
// control; there is no CTRLCMD_TEXTDIRECTION here).

// Picture.
#define PICCMD_ANGLE 0x2F0     // wParam: const double* angle in degrees, clockwise; above 0.0 turns the image
#define PICCMD_SETIMAGE 0x2F1  // wParam IKVTImage* shown (the control adds its own reference); null with lParam 1 drops it
#define PICCMD_ENABLE 0x2F2    // wParam: EnableWindow

// Frame animation.
#define ANIMCMD_INTERVAL 0x2E0  // wParam: ms between two frames (the timer starts anew)

// Image slider: commands answer 0 unless they say otherwise; unknown ones
// SLDRES_UNKNOWN, LoadImage with fewer than two ids SLDRES_FEWIMAGES.
// Reports: WM_HSCROLL (WM_VSCROLL when vertical), posted, wParam
// (id << 16) | SB_THUMBTRACK on a touch and each dragged change, SB_THUMBPOSITION
// on a release at a position not yet reported; lParam the parent window.
#define ISLDCMD_SETPOS 0            // wParam: position (glides unless ISLDCMD_ANIMATE 0; ignored while dragged)
#define ISLDCMD_GETPOS 1            // wParam int* that receives the position, lParam 4
#define ISLDCMD_NOTHING_FIRST 2     // 2 to 5: answered, do nothing
#define ISLDCMD_NOTHING_LAST 5
#define ISLDCMD_SETRANGE 6          // wParam minimum, lParam maximum; minimum >= maximum gives 0, 0, position 0
#define ISLDCMD_GETRANGE 7          // wParam int* minimum, lParam int* maximum; 1 for a null pointer
#define ISLDCMD_SETSTYLE 8          // wParam 0 horizontal, other vertical (also the track copies' mode)
#define ISLDCMD_UNIT 0xA9           // wParam 1 or -1: a step up or down; posts WM_HSCROLL SB_LINEDOWN / SB_LINEUP
#define ISLDCMD_ANIMATE 0xAA        // wParam: ISLDCMD_SETPOS glides
#define ISLDCMD_SETPOSNOW 0xAB      // wParam: position, placed at once (ignored while dragged)

// Image lists: every command answers 0 unless it says otherwise (unknown
// ones 1); none redraws. A tap on another row posts WM_LISTITEMCLICK (id, 0):
// the page reads the selection with ILSTCMD_GETSEL.
// The text record of ILSTCMD_SETITEMTEXT and ILSTCMD_GETITEMTEXT (lParam
// KVT_IMAGELISTITEM_SIZE, the unit's 32-bit layout whatever its size here).
struct KVTIMAGELISTITEM {
    int nRow;
    int nColumn;    // the column's number
    WCHAR* pText;   // the text set; for ILSTCMD_GETITEMTEXT the buffer handed back
    int nReserved;  // not read
};
#define KVT_IMAGELISTITEM_SIZE 16
static_assert(offsetof(KVTIMAGELISTITEM, nRow) == 0 && offsetof(KVTIMAGELISTITEM, nColumn) == 4 &&
                  offsetof(KVTIMAGELISTITEM, pText) == 8 && offsetof(KVTIMAGELISTITEM, nReserved) == 16,
              "the text record's layout");
static_assert(offsetof(KVTLISTCOLUMN, nIndex) == 0 && offsetof(KVTLISTCOLUMN, nWidth) == 4 &&
                  offsetof(KVTLISTCOLUMN, nFormat) == 8,
              "the column record's layout");
#define ILSTCMD_INSERTCOLUMN 0x100  // wParam KVTLISTCOLUMN* (nIndex: before the column at that place), lParam KVT_LISTCOLUMN_SIZE
#define ILSTCMD_ADDCOLUMN 0x101     // wParam KVTLISTCOLUMN* (nIndex ignored), lParam KVT_LISTCOLUMN_SIZE
#define ILSTCMD_INSERTITEM 0x102    // wParam const WCHAR* text of the first column, lParam the row (outside: the end)
#define ILSTCMD_ADDITEM 0x103       // wParam const WCHAR* text of the first column
#define ILSTCMD_SETITEMTEXT 0x1A0   // wParam KVTIMAGELISTITEM* (pText null: an empty text)
#define ILSTCMD_GETITEMTEXT 0x1A1   // wParam KVTIMAGELISTITEM*: pText receives a new[] copy the caller frees with
                                    // delete[] or passes back (a buffer this library handed out is freed then,
                                    // any other left alone); 1 for no such row or column
#define ILSTCMD_GETSEL 0x1A2        // wParam int* that receives the selected row, -1 for none
#define ILSTCMD_GETCOUNT 0x1A3      // wParam int* that receives the number of rows
#define ILSTCMD_SETSEL 0x1A4        // wParam the row to select (ignored outside the list)

// Bar spectrum; every command answers 1.
#define FREQCMD_BANDS 0x1200   // wParam: the number of bars (another number clears the levels)
#define FREQCMD_LEVELS 0x1202  // wParam const int* levels 0-250, lParam their count (must be the number of bars)

// Two-axis pad; unknown commands answer 0.
#define PADCMD_ADDPRESET 0x1300      // wParam const POINT* (control-relative), lParam sizeof(POINT) = 8; 1 when malformed
#define PADCMD_SELECTPRESET 0x1301   // wParam: index of the preset the point moves to (no report)
#define PADCMD_SELECTPRESET2 0x1302  // the same
#define PADCMD_CROSSWIDTH 0x1303     // wParam: width of the horizontal line, centred (0 or less: the whole pad)
#define PADCMD_CROSSHEIGHT 0x1304    // wParam: height of the vertical line, centred (0 or less: the whole pad)
#define PADCMD_MARGINS 0x1305        // wParam const int[4] left, right, top, bottom; lParam 16
#define PADCMD_STEPS 0x1306          // wParam x step, lParam y step of the grid; 0 no snapping
#define PADCMD_LINECOLOR 0x1307      // wParam: COLORREF of cross-hair and marker

// Stretched image.
#define STRETCHCMD_MODE 0x1400  // wParam stretch mode, lParam 1 draw a resized copy, 0 stretch at every drawing
