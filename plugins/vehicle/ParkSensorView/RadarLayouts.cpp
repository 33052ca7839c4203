#include "RadarLayouts.h"

#include <climits>
#include <utility>
#include <vector>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTPageFiles.h"

namespace {

using kvtpage::CtrlRow;
using Segment = CKVTRadarLayout::Segment;

const kvtpage::PageFiles kFiles{PAGEID_PARKSENSOR, RADAR_SKIN, RADAR_LANGUAGE, nullptr};

const int kFaultImage = 1000;
const int kCarImage = 101, kCarWarningImage = 102;

// The distance texts (layout 1's places; layout 2's lie 5 pixels lower):
// centred on one line in Tahoma 32, weight 800.
const std::vector<CtrlRow> kTextRows = {
    CtrlRow{radar::kRearText, &CLSID_KVTLable, 264, 160, 524, 95, {}}.Format(KVT_TEXT_CENTRED).Font(32, 800).Cmd(
        LBLCMD_HUETEXT, 0, 0),
    CtrlRow{radar::kFrontText, &CLSID_KVTLable, 264, 71, 524, 89, {}}.Format(KVT_TEXT_CENTRED).Font(32, 800).Cmd(
        LBLCMD_HUETEXT, 0, 0),
};

// What the radar shows: buttons of the page's images that only inform, so
// they take no touch (disabled; drawn as their first image still).
CtrlRow Display(UINT uID, int x, int y, int w, int h, std::vector<int> images) {
    return CtrlRow{uID, &CLSID_KVTButton, x, y, w, h, std::move(images)}.Disabled();
}

// The gauge: bars of steps 7 to 2 (images 0-5), the end piece, the moving car.
std::vector<CtrlRow> GaugeRows() {
    std::vector<CtrlRow> rows;
    for (int k = 0; k < 6; ++k)
        rows.push_back(Display(radar::kFirstBar + static_cast<UINT>(k), 578 + 30 * k, 426, 27, 7, {k, k}));
    rows.push_back(Display(radar::kEndPiece, 758, 340, 29, 93, {6, 6}));
    rows.push_back(Display(radar::kMovingCar, 304, 339, 261, 126, {104, 104}));
    return rows;
}
const std::vector<CtrlRow> kGaugeRows = GaugeRows();

// The segments stand side by side, each as large as its block (a row of six
// 33 pixels apart from x 33, E A B C D F), the front row below the status
// bar's strip and above the car, the rear row below the car.
const std::vector<CtrlRow> kLayout1Rows = {
    {radar::kBackground, &CLSID_KVTPicture, 0, 53, 800, 427, {105}},
    Display(radar::kFrontE, 33, 66, 31, 64, {}),
    Display(radar::kFrontA, 66, 66, 31, 64, {}),
    Display(radar::kFrontB, 99, 66, 31, 64, {}),
    Display(radar::kFrontC, 132, 66, 31, 64, {}),
    Display(radar::kFrontD, 165, 66, 31, 64, {}),
    Display(radar::kFrontF, 198, 66, 31, 64, {}),
    Display(radar::kRearE, 33, 388, 31, 67, {}),
    Display(radar::kRearA, 66, 388, 31, 67, {}),
    Display(radar::kRearB, 99, 388, 31, 67, {}),
    Display(radar::kRearD, 132, 388, 31, 67, {}),
    Display(radar::kRearC, 165, 388, 31, 67, {}),
    Display(radar::kRearF, 198, 388, 31, 67, {}),
    Display(radar::kCar, 50, 134, 164, 248, {103, 103}),
};

// Layout 1's segments in the order they are shown: a zero image and seven
// steps each.
Segment Seven(UINT uCtrlID, int nField, int nZeroImage, int nFirstStepImage, bool bFront) {
    return Segment{uCtrlID, nField, nZeroImage, nFirstStepImage, 7, nFirstStepImage + 6, bFront, false};
}
const std::vector<Segment> kLayout1Segments = {
    Seven(radar::kFrontC, RADAR_FRONT_C, 122, 123, true),
    Seven(radar::kFrontD, RADAR_FRONT_D, 106, 107, true),
    Seven(radar::kFrontB, RADAR_FRONT_B, 146, 147, true),
    Seven(radar::kFrontA, RADAR_FRONT_A, 130, 131, true),
    Seven(radar::kRearA, RADAR_REAR_A, 77, 78, false),
    Seven(radar::kRearB, RADAR_REAR_B, 93, 94, false),
    Seven(radar::kRearD, RADAR_REAR_D, 69, 70, false),
    Seven(radar::kRearC, RADAR_REAR_C, 7, 54, false),  // its zero image is 7, not 53
    Seven(radar::kFrontE, RADAR_FRONT_E, 138, 139, true),
    Seven(radar::kFrontF, RADAR_FRONT_F, 114, 115, true),
    Seven(radar::kRearE, RADAR_REAR_E, 85, 86, false),
    Seven(radar::kRearF, RADAR_REAR_F, 61, 62, false),
};

// The segments side by side, each as large as its block.
const std::vector<CtrlRow> kLayout2Rows = {
    {radar::kBackground, &CLSID_KVTPicture, 0, 53, 800, 427, {105}},
    Display(radar::kFrontA, 79, 140, 14, 40, {}),
    Display(radar::kFrontE, 95, 140, 14, 40, {}),
    Display(radar::kFrontB, 111, 140, 14, 40, {}),
    Display(radar::kFrontC, 130, 140, 14, 40, {}),
    Display(radar::kFrontF, 147, 140, 14, 40, {}),
    Display(radar::kFrontD, 163, 140, 14, 40, {}),
    Display(radar::kRearA, 80, 355, 22, 50, {}),
    Display(radar::kRearB, 105, 355, 22, 50, {}),
    Display(radar::kRearD, 130, 355, 22, 50, {}),
    Display(radar::kRearC, 158, 355, 22, 50, {}),
    Display(radar::kCar, 89, 180, 83, 169, {kCarImage, kCarImage}),
};
const LONG kLayout2TextShift = 5;

// Layout 2's segments in the order they are shown: their step counts
// differ; a level above the count shows the last step (front B: its zero
// image); front E and F are loaded at every report.
Segment Steps(UINT uCtrlID, int nField, int nZeroImage, int nSteps, bool bFront) {
    return Segment{uCtrlID, nField, nZeroImage, nZeroImage + 1, nSteps, nZeroImage + nSteps, bFront, false};
}
Segment EveryReport(Segment segment) {
    segment.bEveryReport = true;
    return segment;
}
Segment AboveIs(Segment segment, int nAboveImage) {
    segment.nAboveImage = nAboveImage;
    return segment;
}
const std::vector<Segment> kLayout2Segments = {
    Steps(radar::kFrontC, RADAR_FRONT_C, 15, 4, true),
    Steps(radar::kFrontD, RADAR_FRONT_D, 8, 2, true),
    EveryReport(Steps(radar::kFrontF, RADAR_FRONT_F, 11, 3, true)),
    AboveIs(Steps(radar::kFrontB, RADAR_FRONT_B, 27, 4, true), 27),
    EveryReport(Steps(radar::kFrontE, RADAR_FRONT_E, 23, 3, true)),
    Steps(radar::kFrontA, RADAR_FRONT_A, 20, 2, true),
    Steps(radar::kRearA, RADAR_REAR_A, 43, 3, false),
    Steps(radar::kRearB, RADAR_REAR_B, 47, 6, false),
    Steps(radar::kRearD, RADAR_REAR_D, 36, 6, false),
    Steps(radar::kRearC, RADAR_REAR_C, 32, 3, false),
};

// The image of a lit segment's level: its step's, or the image above the
// step count.
int StepImage(const Segment& segment, int32_t level) {
    return level <= segment.nSteps ? segment.nFirstStepImage + level - 1 : segment.nAboveImage;
}

}  // namespace

CKVTRadarLayout::CKVTRadarLayout(UINT uSubPageID, const std::vector<CtrlRow>& rows, LONG lTextShift,
                                 const std::vector<Segment>& segments)
    : m_segments(segments), m_lastLevels(segments.size(), -1), m_rows(rows), m_lTextShift(lTextShift) {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = uSubPageID;
}

BOOL CKVTRadarLayout::CreateCtrls() {
    SetTitleText(GetLanguageFileText(nullptr, radar::kTitleText).c_str());
    kvtpage::MakeCtrls(*this, m_rows);
    kvtpage::MakeCtrls(*this, kTextRows, POINT{0, m_lTextShift});
    kvtpage::MakeCtrls(*this, kGaugeRows);
    return TRUE;
}

LRESULT CKVTRadarLayout::OnRADARInfo(UINT uCode, LPARAM lParam) {
    if (uCode != WPARAM_RADAR_INFO || !lParam) return 0;
    const RADARINFO& info = *reinterpret_cast<const RADARINFO*>(lParam);
    ShowDistances(info);
    ShowGauge(info);
    for (size_t i = 0; i < m_segments.size(); ++i) {
        const Segment& segment = m_segments[i];
        const int32_t level = ShownLevel(segment, info);
        if (!segment.bEveryReport && level == m_lastLevels[i]) continue;
        const int nImage = SegmentImage(segment, level);
        // A segment without its control keeps its last shown level.
        if (kvtpage::SetCtrlImages(*this, segment.uCtrlID, {nImage, nImage})) m_lastLevels[i] = level;
    }
    AfterSegments();
    return 0;
}

CParkSensorView::CParkSensorView() : CKVTRadarLayout(1, kLayout1Rows, 0, kLayout1Segments) {}

BOOL CParkSensorView::InitPage() {
    // Bound, the base's InitPage has run the framework's, and with it
    // CreateCtrls; the second run replaces each control by one of the same
    // id, so one control per id remains.
    CKVTRadarBase::InitPage();
    BOOL bResult = CKVTPage::InitPage();
    if (m_radarInfo) m_radarInfo->Start(1);
    return bResult;
}

int32_t CKVTRadarLayout::ShownLevel(const Segment& segment, const RADARINFO& info) const {
    return info.r[segment.nField];
}

int CParkSensorView::SegmentImage(const Segment& segment, int32_t level) const {
    if (level == 0) return segment.nZeroImage;
    if (level < 0 || level == RADAR_LEVEL_FAULT) return kFaultImage;
    return StepImage(segment, level);
}

CKVTFTRadarPage::CKVTFTRadarPage() : CKVTRadarLayout(2, kLayout2Rows, kLayout2TextShift, kLayout2Segments) {}

BOOL CKVTFTRadarPage::InitPage() {
    BOOL bResult = CKVTRadarBase::InitPage();
    if (m_radarInfo) m_radarInfo->Start(1);
    return bResult;
}

// A segment of an end switched off shows nothing: as level 0, so it is
// reloaded when its end's flag changes and no warning remembers it.
int32_t CKVTFTRadarPage::ShownLevel(const Segment& segment, const RADARINFO& info) const {
    const bool bActive = info.r[segment.bFront ? RADAR_FRONT_ACTIVE : RADAR_REAR_ACTIVE] != 0;
    return bActive ? info.r[segment.nField] : 0;
}

int CKVTFTRadarPage::SegmentImage(const Segment& segment, int32_t level) const {
    return level > 0 ? StepImage(segment, level) : segment.nZeroImage;
}

void CKVTFTRadarPage::AfterSegments() {
    // Step 1 the nearest remembered level: the warning car.
    const int32_t nNearest = radar::NearestLevel(m_lastLevels.data(), m_lastLevels.data() + m_lastLevels.size());
    const int nImage = nNearest == 1 ? kCarWarningImage : kCarImage;
    kvtpage::SetCtrlImages(*this, radar::kCar, {nImage, nImage});
}
