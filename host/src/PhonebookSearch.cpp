/*
 * Keeps phonebook entries and answers searches over them in key order. Adding an entry only marks
 * the order stale; the next listing, search or reset sorts pointers to the entries, not the
 * entries themselves. Listing and searching both fill one shared answer array, so a returned
 * pointer holds only until the next of these calls or a clear.
 */
#include <algorithm>
#include <string_view>

#include "HostServices.h"
#include "KVTBoundedText.h"

namespace {

// Latin (ASCII and Latin-1) and Cyrillic capitals as small letters.
char16_t Fold(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    // 0xD7 is the multiplication sign amid the Latin-1 capitals and has no small form.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 0x20);
    // These capitals lie 0x50 below their small letters: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
    return c;
}

std::u16string Folded(std::u16string text) {
    std::transform(text.begin(), text.end(), text.begin(), Fold);
    return text;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A letter or digit of the scripts folded: a word goes on over it.
bool IsWordChar(char16_t c) {
    c = Fold(c);
    return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) ||
           (c >= 0x400 && c <= 0x4FF);
}

// Whether a word of the folded key begins with the folded query.
bool AWordBeginsWith(const std::u16string& key, const std::u16string& query) {
    // Adding to i, rather than subtracting the sizes, keeps a query longer than the key from
    // wrapping the unsigned bound.
    for (size_t i = 0; i + query.size() <= key.size(); ++i)
        if ((i == 0 || !IsWordChar(key[i - 1])) && key.compare(i, query.size(), query) == 0) return true;
    return false;
}

void CopyCut(WCHAR* field, size_t chars, LPCWSTR text) {
    // One place is kept for the closing zero, so chars must be at least 1.
    std::u16string cut = ReadBoundedText(text, chars - 1);
    std::copy(cut.begin(), cut.end(), field);
    field[cut.size()] = 0;
}

int Sign(int n) { return (n > 0) - (n < 0); }

}  // namespace

HRESULT CHostPhonebookSearch::QueryInterface(REFIID riid, void** ppv) {
    return plat::AnswerInterface(riid, ppv, {{IID_IPhonebookSearch, static_cast<IPhonebookSearch*>(this)}});
}

void CHostPhonebookSearch::AddEntry(LPCWSTR lpszKey, LPCWSTR lpszNumber) {
    _pbinfo& entry = m_entries.emplace_back();
    CopyCut(entry.szKey, PBINFO_KEY_CHARS, lpszKey);
    CopyCut(entry.szNumber, PBINFO_NUMBER_CHARS, lpszNumber);
    // The pointer must outlive later additions, so m_entries needs a container that never moves
    // its elements as it grows.
    m_order.push_back(&entry);
    m_sorted = false;
}

void CHostPhonebookSearch::Clear() {
    m_answer.clear();
    m_order.clear();
    m_entries.clear();
    m_sorted = true;
}

void CHostPhonebookSearch::Reset() { Ordered(); }

const std::vector<_pbinfo*>& CHostPhonebookSearch::Ordered() {
    // Stable, so entries with identical keys stay in the order they were added.
    if (!m_sorted)
        std::stable_sort(m_order.begin(), m_order.end(),
                         [this](const _pbinfo* a, const _pbinfo* b) { return Compare(a->szKey, b->szKey) < 0; });
    m_sorted = true;
    return m_order;
}

_pbinfo** CHostPhonebookSearch::GetAll(int* pnCount) {
    m_answer = Ordered();
    return Answer(pnCount);
}

_pbinfo** CHostPhonebookSearch::Find(LPCWSTR lpszQuery, int* pnCount) {
    const std::u16string query = Folded(ReadBoundedText(lpszQuery));
    // Only an all-digit query is also sought in numbers, and there at any position: "23" finds
    // "1234".
    const bool digits = !query.empty() && std::all_of(query.begin(), query.end(), IsDigit);
    m_answer.clear();
    for (_pbinfo* entry : Ordered())
        if (query.empty() || AWordBeginsWith(Folded(entry->szKey), query) ||
            (digits && std::u16string_view(entry->szNumber).find(query) != std::u16string_view::npos))
            m_answer.push_back(entry);
    return Answer(pnCount);
}

_pbinfo** CHostPhonebookSearch::Answer(int* pnCount) {
    if (pnCount) *pnCount = static_cast<int>(m_answer.size());
    return m_answer.empty() ? nullptr : m_answer.data();
}

int CHostPhonebookSearch::Compare(LPCWSTR lpszKey, LPCWSTR lpszText) {
    const std::u16string key = ReadBoundedText(lpszKey), text = ReadBoundedText(lpszText);
    int folded = Folded(key).compare(Folded(text));
    // Case decides only between keys that fold alike: "Anna" comes before "anna", yet both precede
    // "Bob".
    return Sign(folded ? folded : key.compare(text));
}
