// One cursor in the entry program's fields: the symbol the field draws, on the cell where the
// next key goes, in the first half of its blink, and nothing in the second half. The screen's own
// text cursor, which the window draws over the image, shows nowhere in the field.
#include <gtest/gtest.h>

#include "field_cursor.h"
#include "loop_fixture.h"

using looptest::kEnter;

TEST(EntryFieldCursor, OneCursorWhereTheNextKeyGoes) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        int row, column, cells;  // the field
        int cursor;              // the column the next key goes to
        std::vector<std::string> leave = {"key CTRL+F12"};
    };
    const Case cases[] = {
        {"typing at the call's end", {"text PA1ABC"}, 20, 27, 13, 33},
        {"moved back into the call", {"text PA1ABC", "key LEFT", "key LEFT", "key LEFT"}, 20, 27, 13, 30},
        {"moved home", {"text PA1ABC", "key HOME"}, 20, 27, 13, 27},
        {"after a refused duplicate", {"text PA1AA", kEnter, "wait 0.3", "text N"}, 20, 27, 13, 27},
        {"the received report", {"text PA1ABC", kEnter, "text NH", "key LEFT"}, 20, 42, 7, 45,
         {"key ESC", "key CTRL+F12"}},
    };
    for (const Case& c : cases) {
        auto box = looptest::NewBox({.band = "20", .mode = "SSB"});
        std::vector<std::string> script = c.keys;
        for (const std::string& line : fieldcursor::DumpBothHalves("field")) script.push_back(line);
        script.insert(script.end(), c.leave.begin(), c.leave.end());
        const auto r = box->Run("Quaminpt", script);
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        fieldcursor::ExpectOneCursor(*box, "field", c.row, c.column, c.cells, c.cursor, false, c.what);
    }
}
