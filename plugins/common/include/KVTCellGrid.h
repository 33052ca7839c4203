// A grid of equal picture cells on a page, filled one grid page at a time
// from a list of entries, with a frame around the selected cell (the
// wallpapers, the car logos):
//
//   CKVTCellGrid m_grid{IDC_CELL0, IDC_FRAME, {240, 420, 601}, {72, 204}, {158, 110}};
//   m_grid.MakeCells(*this, {kNoImage});                     // in CreateCtrls
//   m_grid.Fill(*this, nFirst, nTotal, loader);               // a grid page shown
//   int nCell = m_grid.CellAt(pt, nFirst, nTotal);            // a touch
//   m_grid.MoveFrame(*this, nCell);
//
// Cells lie row by row (ids uFirstCellID + cell); a cell whose entry's image
// did not load stays hidden and cannot be chosen.
#pragma once

#include <functional>
#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTPage.h"
#include "KVTSkinManager.h"

class CKVTCellGrid {
public:
    // The image of entry nEntry for cell nCell; false when it does not load.
    using Loader = std::function<bool(int nEntry, int nCell, plat::ComPtr<IKVTImage>& image)>;

    // Cells at the columns' x and the rows' y positions, all of one size;
    // the frame lies nFrameMargin outside the selected cell on every side.
    CKVTCellGrid(UINT uFirstCellID, UINT uFrameID, std::vector<int> columns, std::vector<int> rows, SIZE cell,
                 int nFrameMargin = 3);

    int Cells() const { return static_cast<int>(m_columns.size() * m_rows.size()); }
    RECT CellRect(int nCell) const;

    // The cells' picture controls, each with the skin's images given.
    void MakeCells(CKVTPage& page, const std::vector<int>& images) const;
    // Shows entries nFirst on of nTotal: each cell gets its entry's image
    // from load and is shown; a cell beyond the total, or whose image does
    // not load, hides. Without a loader (no control manager) no cell gets
    // an image, and none is hidden or marked.
    void Fill(CKVTPage& page, int nFirst, int nTotal, const Loader& load);
    // The cell at the point whose entry (nFirst + cell) is below nTotal and
    // did not fail to load, or -1.
    int CellAt(POINT pt, int nFirst, int nTotal) const;
    // The frame around cell nCell; nowhere (an empty rectangle) for -1.
    void MoveFrame(CKVTPage& page, int nCell) const;

private:
    const UINT m_uFirstCellID;
    const UINT m_uFrameID;
    const std::vector<int> m_columns;
    const std::vector<int> m_rows;
    const SIZE m_cell;
    const int m_nFrameMargin;
    std::vector<bool> m_broken;  // per cell: its entry's image did not load
};
