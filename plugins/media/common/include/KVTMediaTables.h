// The disc parser's tables and arithmetic the media pages share: play-state
// and media-type texts, the row kind of a file type, list addressing, and
// times in seconds. Pure functions: the pages look the texts up in their
// language file.
#pragma once

#include <functional>
#include <string>

#include "KVTDvdNewParser.h"
#include "KVTString.h"

namespace kvtmedia {

// A text a page shows: a fixed text, or text nText of "DVD.lng"; neither
// (fixed null, nText -1): no text.
struct MediaText {
    const WCHAR* fixed;
    int nText;
};

// The text of a media type (WPARAM_DVD_MEDIATYPE).
MediaText DvdMediaTypeText(int nType);

// The play-state label of a DVDPLAYSTATE: its text of "DVD.lng", for states
// 3 and 4 followed by "X" and the speed when the speed is not 0, for state
// 10 followed by the source name of the page's mode (with a blank between on
// the DVD page, none on the MP3 page). False for a state outside the table:
// the label keeps its text.
// textOf gives text n of "DVD.lng" (a page passes its GetLanguageFileText).
enum class StateSeparator { Blank, None };
using TextLookup = std::function<std::u16string(int nText)>;
bool DvdPlayStateText(const DVDPLAYSTATE& state, int nMode, StateSeparator separator, const TextLookup& textOf,
                      CKVTString& text);
// The text of the source name of a mode in state 10: 0 for modes 1 and 4, 2
// for 2 and 5, 1 for 3 and 6; -1 for any other.
int DvdModeSourceText(int nMode);

// "Nothing to play": the state line of a card or stick without music.
constexpr int kNothingToPlayText = 44;

// The captions of the four category buttons (folders, music, video,
// pictures, in the pages' order 787-790 and 32777-32780): texts of
// "DVD.lng" that name what each chooses, as the category label does.
constexpr int kCategoryBtnTexts[] = {37, 34, 35, 36};

// Row kind of a file type (DVDLISTITEM): 1 folder, 2 audio, 3 video, 4
// picture; 0 for a number without a kind (the row keeps the kind it had).
int DvdFileRowKind(int nFileType);

// Entry n lies in row n mod 6 of list page n / 6; -1 for a negative entry.
int DvdListPage(int nIndex);
int DvdListRow(int nIndex);

// Whether a code's lParam points to a record (a null one is ignored).
bool DvdCodeHasRecord(UINT uCode);

// A time in seconds, in 64 bits: never overflows.
long long TimeSeconds(int nHour, int nMinute, int nSecond);
template <class Time>
long long TimeSeconds(const Time& time) {
    return TimeSeconds(time.nHour, time.nMinute, time.nSecond);
}
// Whether seconds lie in the int range; beyond it is no time.
bool SecondsInRange(long long llSeconds);
// The time of a number of seconds (0 or more).
DVDTIME TimeOfSeconds(int nSeconds);

}  // namespace kvtmedia
