// The skin colour a shell page was last told (WPARAM_COMM_SKINCOLOR): the
// page builds its controls again only when the colour changes.
//
//   case WPARAM_COMM_SKINCOLOR:
//       if (m_skinColour.Changed(lParam)) ReloadingColorSkin();
#pragma once

#include "Platform.h"

namespace kvtshell {

class CSkinColour {
public:
    // Whether the value is another colour than the last; it is kept then.
    // Kept as one byte: a value above 255 never equals it.
    bool Changed(LPARAM lColour) {
        if (lColour == m_byLast) return false;
        m_byLast = static_cast<BYTE>(lColour);
        return true;
    }

private:
    BYTE m_byLast = 255;  // before the first: 255
};

}  // namespace kvtshell
