// Control descriptions in the layout a page sees: aligned, or byte-packed for
// pages of a deliverable built with KVT_CTRLDATA_PACKED (the fields of
// stCtrlData in their order with no gaps). The framework never reads a packed
// record as a struct: it moves the fields in and out one by one.
#pragma once

#include <memory>
#include <optional>

#include "CtrlData.h"

namespace kvtframe {

// Releases what `to` holds and fills it with a deep copy of `from`; `to` is
// laid out packed or aligned.
void CopyCtrlDataAs(const stCtrlData& from, stCtrlData& to, bool packed);

// The record lets go of its texts and arrays (its destructor then frees none).
void Disown(stCtrlData& d);

// A record of either layout owned by the framework: zero (as constructed)
// until filled; what it holds is released with it.
class CCtrlRecord {
public:
    explicit CCtrlRecord(bool packed);
    ~CCtrlRecord();
    CCtrlRecord(const CCtrlRecord&) = delete;
    CCtrlRecord& operator=(const CCtrlRecord&) = delete;

    // The record as the page sees it.
    stCtrlData& Get() { return *m_record; }

private:
    bool m_packed;
    std::unique_ptr<BYTE[]> m_bytes;  // a packed record's storage
    stCtrlData* m_record;
};

// An aligned record lent to a page in the page's layout without copying what
// it points to: the record itself, or its fields packed into bytes of this
// object. It owns nothing; the record must outlive it.
class CCtrlRecordLent {
public:
    CCtrlRecordLent(const stCtrlData& record, bool packed);
    CCtrlRecordLent(const CCtrlRecordLent&) = delete;
    CCtrlRecordLent& operator=(const CCtrlRecordLent&) = delete;

    const stCtrlData& Get() const {
        return m_packed ? *reinterpret_cast<const stCtrlData*>(m_bytes) : m_record;
    }

private:
    const stCtrlData& m_record;
    bool m_packed;
    alignas(stCtrlData) BYTE m_bytes[sizeof(stCtrlData)];
};

// The fields of a record of either layout as an aligned record. A packed
// record is read as a view that owns none of its texts and arrays.
class CCtrlRecordView {
public:
    CCtrlRecordView(const stCtrlData& record, bool packed);
    ~CCtrlRecordView();
    CCtrlRecordView(const CCtrlRecordView&) = delete;
    CCtrlRecordView& operator=(const CCtrlRecordView&) = delete;

    const stCtrlData& Get() const { return m_unpacked ? *m_unpacked : m_record; }

private:
    const stCtrlData& m_record;
    std::optional<stCtrlData> m_unpacked;  // a packed record's fields
};

}  // namespace kvtframe
