// The cursors a field shows, read from the pictures of two dumps taken 0.1 s and 0.3 s after the
// field's last key: the first and the second half of the blink of the cursor a field draws.
// A cell of the field carries a cursor in a dump when
//   - it differs between the two dumps: the symbol the field draws, shown in the first half;
//   - its lower quarter is one solid colour that its top row is not: the screen's own text
//     cursor, which the dumps show over the image as the window does.
// Rows and columns are cells of the dumps' 80 x 25 grid.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e.h"

namespace fieldcursor {

// The script lines that take the two dumps, NAME-1 and NAME-2.
inline std::vector<std::string> DumpBothHalves(const std::string& name) {
    return {"wait 0.1", "dump " + name + "-1", "wait 0.2", "dump " + name + "-2"};
}

struct Cursors {
    std::vector<int> first, second;  // the columns with a cursor in each half
};

inline Cursors InField(const e2e::Sandbox& box, const std::string& name, int row, int column,
                       int cells) {
    const e2e::Sandbox::Picture a = box.DumpPicture(name + "-1");
    const e2e::Sandbox::Picture b = box.DumpPicture(name + "-2");
    Cursors out;
    if (a.width == 0 || a.width != b.width || a.height != b.height) return out;
    const int cw = a.width / 80, ch = a.height / 25;
    const int y0 = (row - 1) * ch;
    auto solidBlock = [&](const e2e::Sandbox::Picture& p, int x0) {
        const unsigned colour = p.At(x0, y0 + ch - 1);
        for (int y = y0 + ch - std::max(1, ch / 4); y < y0 + ch; ++y)
            for (int x = x0; x < x0 + cw; ++x)
                if (p.At(x, y) != colour) return false;
        for (int x = x0; x < x0 + cw; ++x)
            if (p.At(x, y0) != colour) return true;
        return false;
    };
    auto differs = [&](int x0) {
        for (int y = y0; y < y0 + ch; ++y)
            for (int x = x0; x < x0 + cw; ++x)
                if (a.At(x, y) != b.At(x, y)) return true;
        return false;
    };
    for (int col = column; col < column + cells; ++col) {
        const int x0 = (col - 1) * cw;
        if (differs(x0) || solidBlock(a, x0)) out.first.push_back(col);
        if (solidBlock(b, x0)) out.second.push_back(col);
    }
    return out;
}

// The field of the dumps NAME-1 and NAME-2 has one cursor, on `cursor`: in the first half only,
// or, on the list editors' text screen (the screen's own cursor), in both.
inline void ExpectOneCursor(const e2e::Sandbox& box, const std::string& name, int row, int column,
                            int cells, int cursor, bool textScreen, const std::string& what) {
    const Cursors seen = InField(box, name, row, column, cells);
    const std::vector<int> one{cursor};
    EXPECT_EQ(seen.first, one) << what << "\n" << box.DumpRow(name + "-1", row);
    EXPECT_EQ(seen.second, textScreen ? one : std::vector<int>{}) << what << "\n" << box.DumpRow(name + "-2", row);
}

}  // namespace fieldcursor
