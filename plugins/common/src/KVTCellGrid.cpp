/*
 * Lays out picture cells at the crossings of given column and row positions and pages a longer
 * list of entries through them. Cells are numbered row by row, and cell i shows entry nFirst + i.
 * Fill records in m_broken which images failed to load, and CellAt reads those marks, so hit tests
 * need the same nFirst and nTotal as the last Fill.
 */
#include "KVTCellGrid.h"

#include <utility>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"

// The parameters are moved from, so m_broken is sized from the members, which must be declared
// before it.
CKVTCellGrid::CKVTCellGrid(UINT uFirstCellID, UINT uFrameID, std::vector<int> columns, std::vector<int> rows,
                           SIZE cell, int nFrameMargin)
    : m_uFirstCellID(uFirstCellID),
      m_uFrameID(uFrameID),
      m_columns(std::move(columns)),
      m_rows(std::move(rows)),
      m_cell(cell),
      m_nFrameMargin(nFrameMargin),
      m_broken(m_columns.size() * m_rows.size(), false) {}

RECT CKVTCellGrid::CellRect(int nCell) const {
    const int nColumns = static_cast<int>(m_columns.size());
    // With 3 columns, cell 4 takes column 4 % 3 = 1 and row 4 / 3 = 1. The column list must not be
    // empty.
    const int x = m_columns[nCell % nColumns], y = m_rows[nCell / nColumns];
    return RECT{x, y, x + m_cell.cx, y + m_cell.cy};
}

void CKVTCellGrid::MakeCells(CKVTPage& page, const std::vector<int>& images) const {
    for (int i = 0; i < Cells(); ++i) {
        const RECT rc = CellRect(i);
        kvtpage::MakeCtrl(page, kvtpage::CtrlRow{m_uFirstCellID + i, &CLSID_KVTPicture, rc.left, rc.top, m_cell.cx,
                                                 m_cell.cy, images});
    }
}

void CKVTCellGrid::Fill(CKVTPage& page, int nFirst, int nTotal, const Loader& load) {
    for (int i = 0; i < Cells(); ++i) {
        m_broken[i] = false;
        const UINT uCellID = m_uFirstCellID + i;
        if (nFirst + i >= nTotal) {
            kvtpage::ShowCtrl(page, uCellID, false);
            continue;
        }
        // Without a loader, a cell within the list keeps its picture and visibility; only its
        // broken mark is cleared.
        if (!load) continue;
        plat::ComPtr<IKVTImage> image;
        // An image that does not load leaves its cell empty, never showing
        // another entry's, and it cannot be chosen.
        if (!load(nFirst + i, i, image) || !image) {
            m_broken[i] = true;
            kvtpage::ShowCtrl(page, uCellID, false);
            continue;
        }
        kvtpage::SendCtrlCmd(page, uCellID, PICCMD_SETIMAGE, reinterpret_cast<WPARAM>(image.Get()));
        kvtpage::ShowCtrl(page, uCellID, true);
    }
}

int CKVTCellGrid::CellAt(POINT pt, int nFirst, int nTotal) const {
    for (int i = 0; i < Cells(); ++i) {
        const RECT rc = CellRect(i);
        // PtInRect leaves out the right and bottom edges, so cells that touch never both match.
        if (PtInRect(&rc, pt) && nFirst + i < nTotal && !m_broken[i]) return i;
    }
    return -1;
}

void CKVTCellGrid::MoveFrame(CKVTPage& page, int nCell) const {
    kvtpage::WithCtrl(page, m_uFrameID, [&](IKVTCtrlBase& frame) {
        // A negative cell, such as CellAt's -1, collapses the frame to nothing.
        if (nCell < 0) {
            frame.MoveWindow(0, 0, 0, 0);
            return;
        }
        const RECT rc = CellRect(nCell);
        // The margin counts on both sides: 4 around a cell 100 wide gives a frame 108 wide.
        frame.MoveWindow(rc.left - m_nFrameMargin, rc.top - m_nFrameMargin, m_cell.cx + 2 * m_nFrameMargin,
                         m_cell.cy + 2 * m_nFrameMargin);
    });
}
