// The values a list control writes into an int the caller hands it: the row
// count, the top row, the selected row.
#pragma once

#include "KVTCtrlInterface.h"

namespace kvtphone {

// A list's value read with a command that writes an int (LSTCMD_GETCOUNT,
// LSTCMD_GETTOP, LSTCMD_GETSEL); nDefault when the list writes none.
inline int ListValue(IKVTCtrlBase& list, UINT uCmd, int nDefault) {
    int nValue = nDefault;
    list.BaseMsgEx(uCmd, reinterpret_cast<WPARAM>(&nValue), sizeof(nValue));
    return nValue;
}

inline int RowCount(IKVTCtrlBase& list) { return ListValue(list, LSTCMD_GETCOUNT, 0); }

}  // namespace kvtphone
