/*
 * Maps the numbers the disc parser reports to text numbers, row kinds and list positions by fixed
 * tables, with a neutral result for a number outside them. DvdPlayStateText joins several of these
 * pieces and fetches the words through the caller's lookup, so no language file is touched here.
 */
#include "KVTMediaTables.h"

#include <climits>

namespace kvtmedia {

MediaText DvdMediaTypeText(int nType) {
    switch (nType) {
    case 1: return {u"DVD", -1};
    case 2: return {u"VCD", -1};
    case 3: return {u"CD", -1};
    case 4: return {u"MP3", -1};
    case 5: return {u"WMA", -1};
    case 6: return {nullptr, 6};
    case 7: return {nullptr, 5};
    case 8: return {nullptr, 22};
    case 9: return {nullptr, 23};
    default: return {nullptr, -1};
    }
}

int DvdModeSourceText(int nMode) {
    switch (nMode) {
    case 1: case 4: return 0;
    case 2: case 5: return 2;
    case 3: case 6: return 1;
    default: return -1;
    }
}

bool DvdPlayStateText(const DVDPLAYSTATE& state, int nMode, StateSeparator separator, const TextLookup& textOf,
                      CKVTString& text) {
    // Texts of states 0-13; state 10 is composed below.
    static const int kStateTexts[] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 26, 30, 31, 32};
    // The check keeps the index inside the 14 entries and comes before text is assigned.
    if (state.nState < 0 || state.nState > 13) return false;
    text = textOf(kStateTexts[state.nState]).c_str();
    if ((state.nState == 3 || state.nState == 4) && state.nSpeed != 0) {
        CKVTString speed;
        speed.Format(u"X%d", state.nSpeed);
        text += speed;
    }
    if (state.nState == 10) {
        int source = DvdModeSourceText(nMode);
        // The blank goes in before the source is checked, so mode 7 leaves a trailing blank after
        // the state text.
        if (separator == StateSeparator::Blank) text += u" ";
        if (source >= 0) text += textOf(source).c_str();
    }
    return true;
}

int DvdFileRowKind(int nFileType) {
    switch (nFileType) {
    case 16: return 1;
    case 1: case 2: case 3: case 7: case 8: case 15: return 2;
    case 9: case 10: case 11: case 18: case 20: case 21: case 22: case 25: return 3;
    case 5: return 4;
    default: return 0;
    }
}

// Without the test, -1 / 6 would round to 0 and put a negative entry on the first page.
int DvdListPage(int nIndex) { return nIndex < 0 ? -1 : nIndex / DVD_LIST_ROWS; }
int DvdListRow(int nIndex) { return nIndex < 0 ? -1 : nIndex % DVD_LIST_ROWS; }

bool DvdCodeHasRecord(UINT uCode) {
    switch (uCode) {
    case WPARAM_DVD_PLAYSTATE: case WPARAM_DVD_PLAYINFO: case WPARAM_DVD_LISTCOUNT:
    case WPARAM_DVD_LISTITEM: case WPARAM_DVD_LISTSTATE: case WPARAM_DVD_FLAG32:
        return true;
    default:
        return false;
    }
}

long long TimeSeconds(int nHour, int nMinute, int nSecond) {
    // Widened before multiplying; an int product would overflow from 596,524 hours.
    return static_cast<long long>(nHour) * 3600 + static_cast<long long>(nMinute) * 60 + nSecond;
}

bool SecondsInRange(long long llSeconds) { return llSeconds >= INT_MIN && llSeconds <= INT_MAX; }

DVDTIME TimeOfSeconds(int nSeconds) {
    if (nSeconds < 0) nSeconds = 0;
    // 3723 gives 1 hour, 123 / 60 = 2 minutes and 3 seconds.
    return DVDTIME{nSeconds / 3600, nSeconds % 3600 / 60, nSeconds % 60};
}

}  // namespace kvtmedia
