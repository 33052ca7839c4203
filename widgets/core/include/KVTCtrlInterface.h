// The contract between the control libraries, the page framework and the pages.
//
// Every control is a reference-counted COM object with two interfaces sharing
// one reference count. Pages hold a control through IKVTCtrlBase and command
// it; the page framework alone uses IKVTCtrlEvent to draw it, feed it touches,
// focus and keys, and tell it the screen scaling. A control reports user
// actions by sending or posting the messages below to its parent window.
//
// The operations of both interfaces are declared in their fixed slot order;
// never reorder or insert (overloads included: each is its own slot).
#pragma once

#include <vector>

#include "Platform.h"

struct IKVTImage;  // the skin manager's image (the page's back buffer in Draw)

PLAT_GUID(IID_IKVTCtrlBase, 0x5D4971A3, 0x0102, 0x4A77, 0x86, 0xEB, 0xD5, 0x8C, 0x24, 0x16, 0x1B, 0x6F);
PLAT_GUID(IID_IKVTCtrlEvent, 0x2BEA5D16, 0x9FA0, 0x4245, 0xBA, 0x7C, 0x7D, 0x17, 0x45, 0x6C, 0x38, 0x2B);
PLAT_GUID(IID_IKVTCtrlCover, 0xCB995D6A, 0x3AA0, 0x48F5, 0xB4, 0x23, 0x4A, 0x3E, 0x2E, 0xBE, 0xC2, 0xDD);

// The classes of a control library, one row each: the name a layout gives
// the class (also written with the class's leading "C") and its class id.
struct KVTCtrlClass {
    const WCHAR* pszName;
    const GUID* pClsid;
};

// The core control library's classes, in the order its factory compares them:
// X(name, class id). CLSID_<name> is each class's id constant.
#define KVT_CORE_CTRL_CLASSES(X)                                                                         \
    X(KVTListCtrl, 0xCDFA2746, 0x0F38, 0x4402, 0x9A, 0xB5, 0xDF, 0x1E, 0x6E, 0x00, 0x02, 0x29)        \
    X(KVTSlider, 0x2A5FBAA8, 0x709F, 0x4189, 0x88, 0x08, 0x3A, 0xBF, 0x38, 0x9A, 0xC9, 0x90)          \
    X(KVTButton, 0xDC3FA1AB, 0xB2D9, 0x4581, 0x96, 0x27, 0xDB, 0x2A, 0xBB, 0x03, 0xB4, 0xA7)          \
    X(KVTLable, 0x6DE15342, 0x28DC, 0x4644, 0x8D, 0x75, 0x69, 0xF5, 0xD2, 0x63, 0x3E, 0xD0)           \
    X(KVTCheckBox, 0x4D749FF9, 0xF444, 0x44AB, 0xB9, 0xCF, 0x2B, 0xC6, 0x76, 0x7B, 0x82, 0xEF)        \
    X(KVTLcdLable, 0xEC65AEB9, 0x0037, 0x4D0E, 0x84, 0xC5, 0x96, 0x20, 0xD1, 0x4F, 0x44, 0xE3)        \
    X(KVTListOne, 0x44F44D74, 0xD1DF, 0x4156, 0x83, 0xB0, 0xC6, 0xB5, 0xAE, 0x34, 0xCA, 0x38)         \
    X(KVTFileList, 0x00383C75, 0xADA9, 0x41EB, 0xBE, 0x78, 0x44, 0x10, 0x66, 0x6A, 0xC7, 0xA1)        \
    X(KVTCalendar, 0xBFB54995, 0x2D7F, 0x4F2F, 0x95, 0x25, 0x1C, 0x5E, 0xD3, 0x28, 0x5A, 0x5D)        \
    X(KVTClock, 0x093E6500, 0xDC7F, 0x4F31, 0xAC, 0x4C, 0x78, 0x53, 0xA4, 0x21, 0xDF, 0x49)           \
    X(KVTScrollLable, 0x9B6454A6, 0x87B1, 0x49A6, 0xA7, 0xAC, 0x46, 0x0B, 0x9F, 0x68, 0xB4, 0x7A)     \
    X(KVTArea, 0x39A49655, 0x740E, 0x4EDD, 0xB9, 0x2F, 0xCF, 0x60, 0xDF, 0x76, 0xCA, 0x82)            \
    X(KVTHistogram, 0x3C6C92E6, 0x5304, 0x405E, 0xA9, 0x78, 0x7B, 0x55, 0xAC, 0x32, 0x41, 0xA5)       \
    X(KVTButtonEx, 0xAE3F485E, 0x7267, 0x49B3, 0xB9, 0x55, 0x41, 0x73, 0x0A, 0x24, 0x56, 0xCF)        \
    X(KVTScrollList, 0xD21ACDDC, 0xAA59, 0x430F, 0x8B, 0xA0, 0xC1, 0x4A, 0x32, 0x5E, 0x8A, 0x03)      \
    X(KVTImageLable, 0x1FCA4CBC, 0xA68E, 0x430A, 0xBA, 0x74, 0x70, 0x09, 0xB1, 0x8E, 0x23, 0xA9)      \
    X(KVTRadioSlider, 0x92CD9C72, 0x1C37, 0x4088, 0x8C, 0x81, 0x05, 0x03, 0xF7, 0xFE, 0xA9, 0x46)     \
    X(KVTHandWrite, 0xA731D179, 0xE230, 0x45FE, 0x9F, 0x89, 0x69, 0x85, 0xE8, 0x12, 0xBB, 0x4E)       \
    X(KVTItemBar, 0x5B444529, 0x855A, 0x46C7, 0xBA, 0x4B, 0xE0, 0xEB, 0xA3, 0xC0, 0x02, 0x1B)

// Expanded over a class list: the id constants, and the list's rows.
#define KVT_CTRL_CLSID(name, ...) PLAT_GUID(CLSID_##name, __VA_ARGS__);
#define KVT_CTRL_CLASS_ROW(name, ...) {u"" #name, &CLSID_##name},

KVT_CORE_CTRL_CLASSES(KVT_CTRL_CLSID)
inline constexpr KVTCtrlClass kCoreCtrlClasses[] = {KVT_CORE_CTRL_CLASSES(KVT_CTRL_CLASS_ROW)};

// Notifications to the control's parent window (the HWND given to Create).
#define WM_ITEMSTRIPSELECT 0x9A06  // sent: wParam the chosen item record, lParam 0
#define WM_HANDWRITESTATE 0x9A07   // sent: wParam 1 a stroke started, 0 the pad was cleared
#define WM_SLIDERMOVED 0x9A08      // sent: wParam control id, lParam position
#define WM_LISTITEMCLICK 0x9A09    // wParam control id, lParam row or -1
#define WM_LISTITEMDOWN 0x9A0A     // posted: wParam control id, lParam row
#define WM_BTNUP 0x9A0B            // posted: wParam control id, lParam 0, on a quick second release
#define WM_BTNSTATE 0x9A0C         // wParam control id, lParam BTNSTATE_*
#define WM_FRESLIDER 0x9A0D        // sent: wParam scale value, lParam control id
#define WM_BTNFOCUS 0xA53A         // sent: wParam control id, lParam the parent window

// lParam of WM_BTNSTATE.
#define BTNSTATE_RELEASED 0
#define BTNSTATE_PRESSED 1
#define BTNSTATE_HELD 2  // repeated every 500 ms while pressed

// Text formats of SetTextFormat that pages give by name (DrawText flags).
#define KVT_TEXT_CENTRED (DT_CENTER | DT_VCENTER | DT_SINGLELINE)  // 37: centred on one line
#define KVT_TEXT_LEFT (DT_LEFT | DT_VCENTER | DT_SINGLELINE)       // 36: from the left, on one line
#define KVT_TEXT_RIGHT (DT_RIGHT | DT_VCENTER | DT_SINGLELINE)     // 38: to the right, on one line

// BaseMsgEx commands. Numbers are grouped by class: buttons 0x200-0x2FF, the
// check box 0x300-0x3FF, labels 0x400-0x4FE; the last two serve every control.
#define CTRLCMD_TEXTDIRECTION 0x4FF  // lParam: 0 none, 1 left-aligned drawn right, 2 right-aligned drawn left
#define CTRLCMD_ACTIVE 0xFFFF        // wParam 0 or 1, lParam must be CTRLCMD_ACTIVE_KEY
#define CTRLCMD_ACTIVE_KEY 9999

// Buttons (and the classes built on the button).
#define BTNCMD_REPEAT 0x200          // wParam: WM_COMMAND every 200 ms while pressed
#define BTNCMD_LONGPRESS 0x201       // wParam long-press mode, lParam the WM_COMMAND wParam of a long press
#define BTNCMD_LONGPRESSDELAY 0x202  // wParam: ms before a long press
#define BTNCMD_HITMODE 0x203         // wParam: 0 control rectangle, 1 image pixels, 2 image rectangle
#define BTNCMD_DRAWMODE 0x204        // wParam: 0 plain, 1 composite, 2 overlay
#define BTNCMD_CMDGAP 0x205          // wParam: least ms between two release commands
#define BTNCMD_KEEPPRESSED 0x206     // wParam: drawn pressed whatever the state
#define BTNCMD_LEVEL 0x207           // wParam 0-100: level of the image drawing
#define BTNCMD_TEXTFOLLOW 0x208      // wParam: the text rectangle moves with the control
#define BTNCMD_GETTEXTRECT 0x209     // wParam: RECT* that receives the text rectangle
#define BTNCMD_OVERLAY 0x20A         // wParam: overlay images drawn
#define BTNCMD_OVERLAYOFFSET 0x20B   // (wParam, lParam): overlay offset from the top-left
#define BTNCMD_SETIMAGE 0x2F1        // wParam IKVTImage* shown, lParam: fit a larger image
#define BTNEXCMD_PULSE 0x2F1         // animated button: low byte of wParam on/off, lParam interval ms
#define BTNCMD_STATEREPORT 0x2FF     // wParam: WM_BTNSTATE reporting on

// Check box.
#define CHKCMD_TOGGLE 0x300      // wParam: a click toggles the check state
#define CHKCMD_SETCHECK 0x301    // wParam: the check state
#define CHKCMD_GETCHECK 0x302    // wParam: int* that receives the check state
#define CHKCMD_FOCUSFRAME 0x303  // wParam: focus rectangle round the text while pressed or focused
#define CHKCMD_HITMODE 0x304     // wParam: the button's hit mode

// Labels; the first and the last also serve buttons.
#define CTRLCMD_TEXTMODE 0x400       // wParam: how a text that does not fit is drawn
#define LBLCMD_REDRAW 0x401          // redraw
#define LBLCMD_MARQUEESTEP 0x403     // wParam: ms between two marquee steps
#define LCDCMD_DIGITHEIGHT 0x404     // LCD label: wParam the digit height in pixels
#define LBLCMD_HUETEXT 0x405         // wParam: the text colour turns with the hue
#define LBLCMD_PAGE 0x410            // wParam -1 a page up, 1 a page down (paged mode)
#define LBLCMD_GETPAGECOUNT 0x411    // wParam: int* that receives the page count
#define LBLCMD_NOTHING 0x4FD         // answered, does nothing
#define CTRLCMD_USETEXTDIRECTION 0x4FE  // wParam: apply the library text direction

// Slider: every command below answers 0 unless it says otherwise.
#define SLDCMD_SETPOS 0             // wParam: position (ignored while dragged or outside the range)
#define SLDCMD_GETPOS 1             // wParam: int* that receives the position
#define SLDCMD_SETPAGESTEP 2        // wParam: step of SLDCMD_PAGE
#define SLDCMD_GETPAGESTEP 3        // wParam: int*
#define SLDCMD_SETLINESTEP 4        // wParam: step of SLDCMD_LINE
#define SLDCMD_GETLINESTEP 5        // wParam: int*
#define SLDCMD_SETRANGE 6           // wParam minimum, lParam maximum; minimum >= maximum gives [0, 0]
#define SLDCMD_GETRANGE 7           // wParam int* minimum, lParam int* maximum; 1 for a null pointer
#define SLDCMD_SETSTYLE 8           // wParam 0 horizontal, other vertical; lParam: minimum at the right or bottom
#define SLDCMD_NOTHING 9            // answered, does nothing
#define SLDCMD_PAGE 10              // wParam 0 a page toward the maximum (unless reversed), other the other way
#define SLDCMD_LINE 11              // wParam 0 a line toward the maximum (vertical, not reversed), other the other way
#define SLDCMD_BINDLIST 12          // wParam: IKVTCtrlBase* of a list that follows the slider; 1 for null
#define SLDCMD_CLICKMODE 13         // wParam: the slider acts as a button (WM_COMMAND on release)
#define SLDCMD_LISTONRELEASE 14     // wParam: a bound list follows only on release
#define SLDCMD_UNIT 0xA9            // wParam 1 or -1: moves by exactly one, as SLDCMD_LINE's direction 0 or other
#define SLDCMD_ANIMATE 0xAA         // wParam: commanded moves glide
#define SLDCMD_SETPOSNOW 0xAB       // wParam: position, placed at once (ignored while dragged)
#define SLDCMD_NOTIFYEVERYMOVE 0xAC // wParam: scroll messages on every dragged change
#define SLDRES_UNKNOWN 0x1000       // result of a command the slider does not know
#define SLDRES_FEWIMAGES 0x1001     // result of LoadImage with fewer than two images

// The column record of LSTCMD_INSERTCOLUMN and LSTCMD_ADDCOLUMN (lParam KVT_LISTCOLUMN_SIZE).
struct KVTLISTCOLUMN {
    int nIndex;   // the position of an inserted column
    int nWidth;   // pixels; 0 or less: the row is shared evenly
    int nFormat;  // DrawTextW format of the column's texts
};
#define KVT_LISTCOLUMN_SIZE 12
static_assert(sizeof(KVTLISTCOLUMN) == KVT_LISTCOLUMN_SIZE, "the column record crosses the page boundary");

// List controls. Row records are CKVTListItem* with lParam KVT_LISTITEM_SIZE.
#define LSTCMD_INSERTCOLUMN 0x100   // wParam KVTLISTCOLUMN*; 1 when refused
#define LSTCMD_ADDCOLUMN 0x101      // wParam KVTLISTCOLUMN*; 1 when refused
#define LSTCMD_INSERTITEM 0x102     // wParam CKVTListItem* (nRow: the place, outside the list: the end)
#define LSTCMD_ADDITEM 0x103        // wParam CKVTListItem*; nRow receives the new row
#define LSTCMD_ICONSIDES 0x104      // wParam mark icon side, lParam row icon side: each 0 left or 2 right
#define LSTCMD_SETMARK 0x105        // wParam row marked by the page; lParam: scroll it into view
#define LSTCMD_GETSEL 0x106         // wParam: int* that receives the selected row
#define LSTCMD_GETMARK 0x107        // wParam: int* that receives the marked row, -1 for none
#define LSTCMD_SETSEL 0x108         // wParam row; lParam: scroll it into view
#define LSTCMD_DELETEITEM 0x109     // wParam row, or -1 for all rows
#define LSTCMD_SETDATA 0x10A        // wParam row, lParam its data word; 1 for no such row
#define LSTCMD_GETDATA 0x10B        // wParam row, lParam int*; 1 for no such row
#define LSTCMD_GETSCROLLBAR 0x10C   // wParam: IKVTCtrlBase** that receives the scroll bar (no reference)
#define LSTCMD_PAGE 0x10D           // wParam 0 a page up, other a page down; answers 1
#define LSTCMD_SETTOP 0x10E         // wParam: first visible row (sent by a bound slider); 1 when unmoved
#define LSTCMD_SCROLLBARMODE 0x10F  // wParam 1 shown, 0 hidden, 2 shown while touched
#define LSTCMD_SETITEM 0x110        // wParam CKVTListItem*: a cell's text and data
#define LSTCMD_GETITEM 0x111        // wParam CKVTListItem*: receives a cell's text (array new) and data
#define LSTCMD_GETCOUNT 0x112       // wParam: int* that receives the row count
#define LSTCMD_BLINK 0x113          // wParam: the marked row's icon blinks; answers 1
#define LSTCMD_ITEMHEIGHT 0x114     // wParam row height; lParam 0 also empties the list; answers 1
#define LSTCMD_ITEMSRECT 0x115      // wParam: RECT* of the rows area; answers 1
#define LSTCMD_MARKLIKEFOCUS 0x116  // wParam: the marked row, not the selected one, looks focused; answers 1
#define LSTCMD_GETTOP 0x117         // wParam: int* that receives the first visible row; answers 1
#define LSTCMD_DRAG 0x118           // wParam touch scrolling, lParam settle on whole rows; answers 1
#define LSTCMD_MARQUEE 0x119        // wParam: long text scrolls in 0 no row, 1 the selected, 2 the marked; answers 1
#define LSTCMD_GETSELRANGE 0x122    // wParam int* first, lParam int* last row of the selection range; answers 1
#define LSTCMD_BINDSCROLLBAR 0x1FF  // wParam: IKVTCtrlBase* of the scroll bar to use (sent by SLDCMD_BINDLIST)
// Analogue clock.
#define CLKCMD_RUN 0x701         // wParam: non-zero runs on local time, 0 stops at the time shown
#define CLKCMD_SETTIME 0x702     // wParam CLKPART_*, lParam the value shown
#define CLKCMD_SHOWSECOND 0x703  // wParam: the second hand drawn
#define CLKPART_HOUR 1
#define CLKPART_MINUTE 2
#define CLKPART_SECOND 3

// Month calendar.
#define CALCMD_TODAY 0x601      // shows today's local date
#define CALCMD_GETDATE 0x602    // wParam: SYSTEMTIME* that receives year, month and day
#define CALCMD_SETDATE 0x603    // wParam: SYSTEMTIME* whose year, month and day are shown
#define CALCMD_MARGINSTB 0x604  // (wParam, lParam): grid inset from the top and the bottom
#define CALCMD_MARGINSLR 0x605  // (wParam, lParam): grid inset from the left and the right

// Point-set marker.
#define AREACMD_ADDPOINT 0x801     // wParam POINT*, lParam sizeof(POINT)
#define AREACMD_SELECT 0x802       // wParam: index of the point the mark jumps to
#define AREACMD_GETMARKED 0x803    // wParam: int* that receives the index of the marked point
#define AREACMD_REMOVEPOINT 0x804  // wParam: index of the point removed, -1 all

// Animated bar graph. Codes it does not know answer HISTRESULT_UNKNOWN.
#define HISTCMD_COUNT 0xA01       // wParam: number of bars, 1 to 800
#define HISTCMD_RANDOMFEED 0xA02  // wParam: bars fed with random values
#define HISTCMD_RANGE 0xA03       // (wParam, lParam): minimum and maximum value
#define HISTCMD_VALUE 0xA04       // accepted, no effect
#define HISTCMD_SETVALUES 0xA05   // wParam: std::vector<int>* one value per bar, clamped in place
#define HISTCMD_SETTEXTS 0xA06    // wParam: std::vector<CKVTString>* texts kept with the bars
#define HISTCMD_IMAGE 0xA07       // wParam: index of the loaded image drawn
#define HISTCMD_PEAKSTYLE 0xA08   // wParam: only each bar's cap drawn
#define HISTCMD_TICKREDRAW 0xA09  // wParam: the animation asks for redraws
#define HISTRESULT_UNKNOWN 0x1000

// Tuner scale. Every code answers 1.
#define RSCMD_SETFREQ 0xB01     // wParam: frequency (kHz) the pointer marks
#define RSCMD_MARGINS 0xB02     // (wParam, lParam): pixels from the sides to the scale's ends
#define RSCMD_LABELTOP 0xB03    // wParam: offset of the label row below the top
#define RSCMD_FMRANGE 0xB04     // (wParam, lParam): band 0 minimum and maximum
#define RSCMD_AMRANGE 0xB05     // (wParam, lParam): band 1 minimum and maximum
#define RSCMD_BAND2RANGE 0xB06  // (wParam, lParam): band 2 minimum and maximum
#define RSCMD_RASTER 0xB07      // wParam raster, lParam band 0, 1 or 2
#define RSCMD_BAND 0xB08        // wParam: band whose labels are shown
#define RSCMD_LABELMODE 0xB09   // wParam: 0 no labels, 1 "%.02f", 2 "%.01f", 3 "%f"
#define RSCMD_DIVISIONS 0xB0A   // wParam: label intervals, 1 to 1000

// Item strip.
#define ITEMCMD_SETITEMS 0xC01  // wParam std::vector<CKVTString>*, lParam above 0
#define ITEMCMD_CLEAR 0xC02     // empties the strip
#define ITEMCMD_PAGE 0xC03      // wParam: non-zero the next window of items, 0 the previous

// Scrolling label (its other commands are the label's).
#define SCRLBLCMD_APPEND 0x405  // wParam: const WCHAR* text appended (older lines leave at the top)

// One-item list.
#define LSTONECMD_GET 0x501       // wParam int* the current index, lParam CKVTString* its text (each when given)
#define LSTONECMD_SELECT 0x502    // wParam index, lParam const WCHAR* text found instead (or null)
#define LSTONECMD_INSERT 0x503    // wParam const WCHAR* text, lParam position (-1 appends)
#define LSTONECMD_DELETE 0x504    // wParam index (-1 deletes all)
#define LSTONECMD_STEP 0x505      // wParam non-zero the next item, 0 the previous one (wrapping)
#define LSTONECMD_GETCOUNT 0x506  // wParam: int* that receives the item count
// The file grid (besides the list commands).
#define FLCMD_GRID 0x120            // wParam columns, lParam rows of a page; 1 unless both are positive
#define FLCMD_SELECTALL 0x121       // wParam 0 selects every file from the first one, other clears the selection
#define FLCMD_MULTISEL 0x123        // wParam: taps toggle items
#define FLCMD_GETSELITEMS 0x124     // wParam int** receives a new[] array of the selected items (the caller
                                    // frees it), lParam int* their count
#define FLCMD_SELANYKIND 0x125      // wParam: items of every kind can be toggled (0: only files); answers 1

// The strip list (besides the list commands; LSTCMD_SETMARK with lParam
// moves the visible window to the item).
#define SLCMD_VISIBLECOUNT 0x11A    // wParam: items in view; answers 1

// SetDrawState values from this one up set the library-wide hue (value - 500).
#define CTRL_DRAWSTATE_HUE 500

// IKVTCtrlBase: what pages use. Results are 32-bit integers; 0 means done and
// 1 not handled or failed unless the operation says otherwise.
struct IKVTCtrlBase : IUnknown {
    virtual BOOL HitTest(POINT pt) = 0;
    virtual BOOL EnableWindow(BOOL bEnable) = 0;
    // Pages pass 5 to show and 0 to hide; the value is stored unchanged.
    virtual int ShowWindow(int nShow) = 0;
    // 0 when hWnd or prc is null; else places the control and returns 1.
    virtual BOOL Create(HWND hWndParent, UINT uID, const RECT* prc) = 0;
    virtual BOOL IsWindowEnabled() = 0;
    virtual BOOL IsWindowVisible() = 0;
    virtual BOOL GetClientRect(RECT* prc) = 0;
    virtual BOOL GetWindowRect(RECT* prc) = 0;
    virtual UINT GetDlgCtrlID() = 0;  // 0xFFFFFFFF before Create
    // Copies the text when size exceeds its length; size -1: the caller
    // guarantees room. Returns the text length in characters.
    virtual int GetWindowText(WCHAR* pBuffer, int nSize) = 0;
    virtual int SetWindowText(const WCHAR* pText) = 0;
    virtual int MoveWindow(const RECT* prc) = 0;
    virtual int MoveWindow(int x, int y, int nWidth, int nHeight) = 0;
    virtual int LoadImage(const WCHAR* lpstrKSkin, int iImageNum, ...) = 0;
    virtual int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) = 0;
    virtual int LoadBkImage(const WCHAR* lpstrKSkin, int iImageNum, ...) = 0;
    virtual int LoadBkImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) = 0;
    virtual int SetTextColor(int nCount, ...) = 0;  // COLORREF values
    virtual int SetTextColor(const std::vector<COLORREF>& vtColors) = 0;
    virtual int SetWindowTexts(int nCount, ...) = 0;  // const WCHAR* values
    virtual int SetWindowTexts(const std::vector<const WCHAR*>& vtTexts) = 0;
    virtual int SetFonts(int nCount, ...) = 0;  // const LOGFONTW* values
    virtual int SetFonts(const std::vector<const LOGFONTW*>& vtFonts) = 0;
    virtual int SetTextRect(const RECT* prc) = 0;
    virtual int SetTextRect(int x, int y, int nWidth, int nHeight) = 0;
    virtual int SetTextFormat(UINT uFormat) = 0;
    // Below 500: drawing permission; 500 and up: library-wide hue = n - 500.
    virtual int SetDrawState(int nState) = 0;
    virtual int Reserved(int n) = 0;
    virtual LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) = 0;
};

// IKVTCtrlEvent: what the page framework uses. Touch points are page
// coordinates, after a flags word that controls ignore.
struct IKVTCtrlEvent : IUnknown {
    virtual BOOL HitTest(POINT pt) = 0;
    virtual int GetClassFlag() = 0;
    // pTarget: the page's back buffer; rcPaint: the page area being drawn (its
    // top-left is the target's origin). pBits and pBufDesc (four 32-bit words:
    // width, height, bytes per row, bits per pixel; rows bottom-up) are handed
    // on unchanged to image operations that draw through a device context.
    virtual int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) = 0;
    virtual int OnSetFocus() = 0;
    virtual int OnKillFocus() = 0;
    virtual int OnLButtonDown(UINT uFlags, POINT pt) = 0;
    virtual int OnMouseMove(UINT uFlags, POINT pt) = 0;
    virtual int OnLButtonUp(UINT uFlags, POINT pt) = 0;
    virtual int OnKeyInput(UINT uKey, UINT uData) = 0;
    virtual int OnReserved1(UINT a, UINT b, UINT c) = 0;
    virtual int OnReserved2(UINT a, UINT b, UINT c) = 0;
    virtual BOOL IsWindowEnabled() = 0;
    virtual BOOL IsWindowVisible() = 0;
    virtual UINT GetDlgCtrlID() = 0;
    virtual int SetScale(BOOL bScale, const RECT* prcDesign, const RECT* prcScreen) = 0;
};

// IKVTCtrlCover: asked of a control through QueryInterface (a control may
// lack it). The page rectangle that its next Draw, with the whole screen as
// paint rectangle, fills with opaque pixels whatever lies beneath; FALSE when
// it knows of none. The framework then leaves out the clearing and every
// control beneath it where that rectangle holds the whole area redrawn.
// DrawsInParts: TRUE when its next Draw may be made as several, each with
// the drawing limited to one part of the area (plat::DrawingLimit), and lays
// the same pixels there as one whole Draw: a draw that changes nothing but
// the pixels it lays. The framework then draws only the parts that no
// control drawn after it covers opaquely.
struct IKVTCtrlCover : IUnknown {
    virtual BOOL GetOpaqueRect(RECT* prc) = 0;
    virtual BOOL DrawsInParts() = 0;
};

// The factory export of a control library: 0 and *ppv = the new control's
// IKVTCtrlBase with one reference; 1 for an unknown class id (*ppv untouched).
typedef HRESULT (*PFN_KVTCreateCtrlEx)(REFCLSID rclsid, void** ppv);
