// The byte-packed control-description record: the same fields in the same
// order, each right after the previous one.
#define KVT_CTRLDATA_PACKED
#include <cstddef>

#include "CtrlData.h"

static_assert(offsetof(stCtrlData, clsidCtrl) == 4, "packed layout");
static_assert(offsetof(stCtrlData, szLngFile) == 20, "packed layout");
static_assert(offsetof(stCtrlData, szImageID) == 20 + 2 * sizeof(void*), "packed layout");
// The 22 pointers are the two file names and the 20 image texts. With 4-byte pointers the count
// byte lands at 20 + 88 = 108.
static_assert(offsetof(stCtrlData, byImageNum) == 20 + 22 * sizeof(void*), "packed layout");
static_assert(offsetof(stCtrlData, rcCtrl) == 21 + 22 * sizeof(void*), "packed layout");
static_assert(offsetof(stCtrlData, rcText) == 37 + 22 * sizeof(void*), "packed layout");
static_assert(offsetof(stCtrlData, pTextColor) == 53 + 22 * sizeof(void*), "packed layout");
// pTextColor adds the 23rd pointer and byColorNum one byte, so 53 becomes 54.
static_assert(offsetof(stCtrlData, lfFont) == 54 + 23 * sizeof(void*), "packed layout");
static_assert(offsetof(stCtrlData, uTextFormat) == 146 + 23 * sizeof(void*), "packed layout");
// After uTextFormat's 4 bytes come two pointers and byTextNum's byte: 146 + 4 + 1 = 151.
static_assert(offsetof(stCtrlData, byMsgNum) == 151 + 25 * sizeof(void*), "packed layout");
static_assert(sizeof(stCtrlData) == 152 + 25 * sizeof(void*), "packed layout");
