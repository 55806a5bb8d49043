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

// A full call field: its cursor stands on the cell after the field, which has no end mark. The
// symbol shows there in the first half of the blink only, and goes when the cursor moves back
// into the field; it never stays on that cell.
TEST(EntryFieldCursor, AFullFieldLeavesNoSymbolAfterIt) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        const char* shownFirst;  // the cell after the field in the first half of the blink
    };
    const Case cases[] = {
        {"full, overwrite", {"text PA1ABCDEFGHIJ"}, "_"},
        {"full, insert", {"key INS", "text PA1ABCDEFGHIJ"}, "\u2588"},
        {"full, then back into it", {"text PA1ABCDEFGHIJ", "wait 0.1", "key LEFT"}, ""},
        {"full, insert, then back", {"key INS", "text PA1ABCDEFGHIJ", "wait 0.1", "key LEFT"}, ""},
    };
    for (const Case& c : cases) {
        auto box = looptest::NewBox({.band = "20", .mode = "SSB"});
        std::vector<std::string> script = c.keys;
        for (const std::string& line : fieldcursor::DumpBothHalves("field")) script.push_back(line);
        script.push_back("key CTRL+F12");
        const auto r = box->Run("Quaminpt", script);
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        EXPECT_EQ(box->DumpCells("field-1", 20, 40, 1), c.shownFirst) << c.what << "\n" << box->DumpRow("field-1", 20);
        EXPECT_EQ(box->DumpCells("field-2", 20, 40, 1), "") << c.what << "\n" << box->DumpRow("field-2", 20);
    }
}
