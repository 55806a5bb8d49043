// One cursor in the fields of the programs, read from their dumps' pictures: on an image screen
// the symbol the field draws, shown in the first half of its blink only; on the list editors'
// text screen, where the field draws none, the screen's own text cursor. Either stands on the
// cell where the next key goes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../newcontest/fixture.h"
#include "../settings/settings_fixture.h"
#include "contest_fixture.h"
#include "field_cursor.h"

namespace {

struct Case {
    const char* program;
    std::initializer_list<std::string> parts;
    std::function<void(e2e::Sandbox&)> folder;
    std::vector<std::string> keys;  // into the field
    std::vector<std::string> leave;
    int row, column, cells;  // the field
    int cursor;              // the column the next key goes to
    bool textScreen;
};

}  // namespace

TEST(FieldCursor, OneCursorInTheFieldsOfThePrograms) {
    const Case cases[] = {
        {"QUAMSTRT", {"QUAMSTRT"}, bdtest::BaseFolder, {"text pa3abc", "key LEFT", "key LEFT"},
         {"key ESC", "key ESC"}, 5, 20, 13, 24, false},
        {"QUAM", {"QUAM"}, settings_test::WriteSettledPc, {"key D", "key END", "key LEFT"},
         {"key ESC", "key @"}, 18, 8, 60, 15, false},
        {"QUAMTLOG", {"QUAMTLOG", "Fonts", "Ormixlogo.png", "Ormixkl.png"},
         [](e2e::Sandbox& box) {
             fixture::WriteContest(box);
             fixture::StandIn(box, "Quamverw");
             box.Write("Inifiles/cmadres.ini", "\"CM\"\r\n\"cm@example.org\"\r\n\"Postbus 1\"\r\n\"9999 ZZ\"\r\n");
         },
         {"key DOWN", "key ENTER", "key LEFT"},
         {"key ESC", "wait 0.3", "key ESC"}, 16, 42, 8, 44, false},
        {"INDEXEN", {"INDEXEN", "Fonts"},
         [](e2e::Sandbox& box) {
             std::string record(60, ' ');  // key PA, info Nederland
             box.Write("Inifiles/Indexfle.ini", record.replace(0, 2, "PA").replace(13, 9, "Nederland"));
             box.Write("temp/.keep", "");
             bdtest::StandIn(box, "QUAMBEG");
         },
         {"key F1", "text pa1abc", "key LEFT", "key LEFT"}, {"key ESC", "key ESC", "text e"}, 19, 41, 12,
         45, true},
    };
    for (const Case& c : cases) {
        e2e::Sandbox box(c.parts);
        c.folder(box);
        std::vector<std::string> script = c.keys;
        for (const std::string& line : fieldcursor::DumpBothHalves("field")) script.push_back(line);
        script.insert(script.end(), c.leave.begin(), c.leave.end());
        const auto r = box.Run(c.program, script);
        EXPECT_EQ(r.status, 0) << c.program << r.stderrText;
        fieldcursor::ExpectOneCursor(box, "field", c.row, c.column, c.cells, c.cursor, c.textScreen, c.program);
    }
}
