/*
 * Moves control descriptions between the aligned struct and a gapless byte layout. One field
 * visitor drives sizing, packing and unpacking, so the three agree on order and offsets. Packing
 * and unpacking copy pointers bit by bit, leaving two records that point to the same texts and
 * arrays; one side must then be disowned, or the memory is freed twice.
 */
#include "CtrlRecords.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "LayoutFile.h"

namespace kvtframe {

namespace {

// Every field of the record, in its order.
template <class Record, class Visit>
void ForEachField(Record& d, Visit&& visit) {
    // A field left out here would be lost in packed records, and a changed order would move every
    // later offset.
    visit(d.uCtrlID);
    visit(d.clsidCtrl);
    visit(d.szLngFile);
    visit(d.szSkinFile);
    visit(d.szImageID);
    visit(d.byImageNum);
    visit(d.rcCtrl);
    visit(d.rcText);
    visit(d.pTextColor);
    visit(d.byColorNum);
    visit(d.lfFont);
    visit(d.uTextFormat);
    visit(d.pTextIndex);
    visit(d.byTextNum);
    visit(d.pCtrlMsg);
    visit(d.byMsgNum);
}

size_t PackedSize() {
    static const size_t size = [] {
        size_t total = 0;
        stCtrlData d;
        // The generic parameter keeps an array's type, so szImageID counts with all its elements
        // rather than as one pointer.
        ForEachField(d, [&total](const auto& field) { total += sizeof field; });
        return total;
    }();
    return size;
}

void Pack(const stCtrlData& from, void* to) {
    BYTE* p = static_cast<BYTE*>(to);
    ForEachField(from, [&p](const auto& field) {
        // Without gaps a field can start at an unaligned address, hence memcpy instead of an
        // assignment.
        std::memcpy(p, &field, sizeof field);
        p += sizeof field;
    });
}

void Unpack(const void* from, stCtrlData& to) {
    const BYTE* p = static_cast<const BYTE*>(from);
    ForEachField(to, [&p](auto& field) {
        std::memcpy(&field, p, sizeof field);
        p += sizeof field;
    });
}

// Frees what a packed record holds, as its destructor would, and zeroes it.
void ReleasePacked(void* record) {
    {
        // Takes over the pointers and frees them at the end of this block; the zeroing afterwards
        // keeps a second release harmless.
        stCtrlData owned;
        Unpack(record, owned);
    }
    std::memset(record, 0, PackedSize());
}

}  // namespace

void Disown(stCtrlData& d) {
    d.szLngFile = nullptr;
    d.szSkinFile = nullptr;
    std::fill(std::begin(d.szImageID), std::end(d.szImageID), nullptr);
    d.pTextColor = nullptr;
    d.pTextIndex = nullptr;
    d.pCtrlMsg = nullptr;
    d.byImageNum = d.byColorNum = d.byTextNum = d.byMsgNum = 0;
}

void CopyCtrlDataAs(const stCtrlData& from, stCtrlData& to, bool packed) {
    if (!packed) return CopyCtrlData(from, to);
    stCtrlData copy;
    // Copied before the target is released, so a source sharing the target's texts is still intact
    // when read.
    CopyCtrlData(from, copy);
    ReleasePacked(&to);
    Pack(copy, &to);
    // The packed record now owns the pointers, so the temporary must not free them.
    Disown(copy);
}

CCtrlRecord::CCtrlRecord(bool packed) : m_packed(packed) {
    if (packed) {
        // The trailing parentheses zero the bytes, so releasing a record that was never filled
        // finds only null pointers.
        m_bytes.reset(new BYTE[PackedSize()]());
        m_record = reinterpret_cast<stCtrlData*>(m_bytes.get());
    } else {
        m_record = new stCtrlData;
    }
}

CCtrlRecord::~CCtrlRecord() {
    if (m_packed)
        ReleasePacked(m_bytes.get());
    else
        delete m_record;
}

CCtrlRecordLent::CCtrlRecordLent(const stCtrlData& record, bool packed) : m_record(record), m_packed(packed) {
    if (packed) Pack(record, m_bytes);
}

CCtrlRecordView::CCtrlRecordView(const stCtrlData& record, bool packed) : m_record(record) {
    if (packed) Unpack(&record, m_unpacked.emplace());
}

CCtrlRecordView::~CCtrlRecordView() {
    // Runs before the optional member is destroyed, whose destructor would otherwise free what the
    // packed record still owns.
    if (m_unpacked) Disown(*m_unpacked);
}

}  // namespace kvtframe
