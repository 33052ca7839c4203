// The two layouts of the parking radar, both built in code with their
// controls from a table: layout 1, CParkSensorView (sub page 1), and layout
// 2, CKVTFTRadarPage (sub page 2). Each shows a report's distance texts,
// gauge and moving car (CKVTRadarBase), then its sensor segments, each a
// button whose two images are the one its level chooses. What they show
// only informs: none of them takes a touch.
#pragma once

#include <vector>

#include "KVTCtrlTable.h"
#include "ParkSensorView.h"

// What both layouts share: the controls of a table, the texts and gauge
// after them, the segments' last shown levels.
class CKVTRadarLayout : public CKVTRadarBase {
public:
    // The page title, then the layout's controls: its own rows, the two
    // distance texts (moved down by the layout's text shift), the gauge and
    // the moving car.
    BOOL CreateCtrls() override;
    // Code 1 with a record: the shared display, then the segments; 0.
    LRESULT OnRADARInfo(UINT uCode, LPARAM lParam) override;

    // One sensor segment: its button, the record field of its level, the
    // images of level 0 and of step 1 (the steps follow), its step count and
    // the image of a level above it; whether it shows the front radar and is
    // loaded at every report.
    struct Segment {
        UINT uCtrlID;
        int nField;
        int nZeroImage;
        int nFirstStepImage;
        int nSteps;
        int nAboveImage;
        bool bFront;
        bool bEveryReport;
    };

protected:
    CKVTRadarLayout(UINT uSubPageID, const std::vector<kvtpage::CtrlRow>& rows, LONG lTextShift,
                    const std::vector<Segment>& segments);

    // The level a segment shows for a record (its field's; remembered, and
    // compared with the one remembered), and the image of that level.
    virtual int32_t ShownLevel(const Segment& segment, const RADARINFO& info) const;
    virtual int SegmentImage(const Segment& segment, int32_t level) const = 0;
    // After the segments: the layout's own (layout 2's car).
    virtual void AfterSegments() {}

    const std::vector<Segment>& m_segments;
    std::vector<int32_t> m_lastLevels;  // per segment, -1 until shown

private:
    const std::vector<kvtpage::CtrlRow>& m_rows;
    const LONG m_lTextShift;
};

// Layout 1: six segments at each end, a level above seven shows step seven,
// a fault (a negative level or 15) its fault image; a segment changes only
// when its level does.
class CParkSensorView final : public CKVTRadarLayout {
public:
    CParkSensorView();
    // The base's InitPage, then the framework's once more (its result);
    // Start(1) when the parser is bound. Unbound, the controls are made once.
    BOOL InitPage() override;

protected:
    int SegmentImage(const Segment& segment, int32_t level) const override;
};

// Layout 2: six front and four rear segments, lit only while their end is
// active (an end switched off shows its segments at level 0); the car shows a
// warning while the nearest remembered level is 1.
class CKVTFTRadarPage final : public CKVTRadarLayout {
public:
    CKVTFTRadarPage();
    // The base's InitPage (its result); Start(1) when the parser is bound.
    BOOL InitPage() override;

protected:
    int32_t ShownLevel(const Segment& segment, const RADARINFO& info) const override;
    int SegmentImage(const Segment& segment, int32_t level) const override;
    void AfterSegments() override;
};
