/*
 * Shows a scrolling list of calls or of multiplier names, with the country data that the lookup
 * gives for each row, until ESC. The constructor copies calls and multiplier values out of the
 * log. Run then builds the name table, draws the fixed parts of the screen and turns keys and
 * mouse areas into page moves. RowAt supplies the rows for both the screen and the print file. The
 * copies stay the same for the whole visit, but the name table is rebuilt at each switch of view
 * and must exist before DrawScreen and RowAt read it.
 */
#include "processing/multiplier_list_screen.h"

#include "common/hand_off.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/flag.h"
#include "common/help_line.h"
#include "common/logo.h"
#include "common/mouse_waits.h"
#include "common/record_text.h"
#include "common/society_age.h"
#include "platform/fileops.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "processing/area_wait.h"
#include "processing/multiplier_list_data.h"

namespace processing {
namespace {

using platform::ExtKey;
namespace key = platform::key;

const std::string kEsc(1, '\x1B');

// Text shorter than n comes back unpadded, which is why DrawRows appends blanks before it cuts a
// field to width.
std::string Left(const std::string& text, size_t n) { return text.substr(0, std::min(n, text.size())); }

class MultiplierList {
public:
    // Keeps references to the state and the lookup, so both must outlive the object; the record
    // numbers are used only here.
    MultiplierList(ProcessingState& s, const std::vector<int32_t>& numbers, const CountryLookup& lookup)
        : s_(s), lookup_(lookup) {
        // The list's QSOs once, from the log as it is now.
        const common::QsoFile::View view = s.qsoFile.ReadView();
        calls_.reserve(numbers.size());
        multipliers_.reserve(numbers.size());
        for (int32_t n : numbers) {
            // Record numbers count from 1. A number outside the file, such as 0 or one past the
            // last record, gets a default record instead of being skipped, so the row count and
            // positions still match the caller's list.
            const bool inFile = n >= 1 && static_cast<size_t>(n) <= view.records.size();
            const common::QsoRecord r = inFile ? view.records[static_cast<size_t>(n - 1)] : common::QsoRecord();
            calls_.push_back(r.Get(common::QsoField::Call));
            multipliers_.push_back(r.Multiplier());
        }
    }

    // The outer loop runs once per view and starts it at row 1; the inner loop handles keys. F9
    // breaks out of the inner loop to rebuild the screen, and ESC leaves both.
    void Run() {
        bool multiplierView = false;
        for (;;) {
            names_ = BuildMultiplierNames(multipliers_, s_.multipliers);
            WriteMultiplierNameFiles(names_);
            // In the call view each list entry is a row, duplicates included; in the multiplier
            // view each distinct name counts once.
            const int32_t rows = multiplierView ? names_.DistinctCount() : static_cast<int32_t>(calls_.size());
            DrawScreen(multiplierView, rows);
            int32_t first = 1;
            bool drawRows = true;
            for (;;) {
                if (drawRows) {
                    const MultiplierPage page = MultiplierPagePass(first, rows);
                    // The page pass may correct the requested row, so its answer is taken back and
                    // the next move counts from what is really on the screen.
                    first = page.first;
                    DrawRows(multiplierView, page);
                }
                drawRows = true;
                const std::string k = WaitKeyOrAreas(s_, Areas(), true);
                if (k == kEsc) {
                    platform::Locate(10, 1);
                    return;
                }
                if (k == ExtKey(key::F9)) {
                    multiplierView = !multiplierView;
                    break;
                }
                if (k == "A") {
                    // The box keeps the rows it shows; the next move starts from the first row.
                    Print(multiplierView, rows);
                    first = 1;
                    // Drawing now would put the page's own span over the 1 to rows that Print
                    // leaves in the position line.
                    drawRows = false;
                    continue;
                }
                // A key not matched below stays Other and still goes through
                // MultiplierFirstRowAfter, which decides what it does to the first row.
                MultiplierMove move = MultiplierMove::Other;
                if (k == ExtKey(key::PgDn)) move = MultiplierMove::PageDown;
                if (k == ExtKey(key::PgUp)) move = MultiplierMove::PageUp;
                if (k == ExtKey(key::Up)) move = MultiplierMove::Up;
                first = MultiplierFirstRowAfter(move, first, rows);
            }
        }
    }

private:
    // Row i counts from 1 in both views, hence the i - 1 for the vector of calls.
    MultiplierListRow RowAt(bool multiplierView, int32_t i) {
        MultiplierListRow row;
        row.item = multiplierView ? names_.DistinctName(i) : calls_[static_cast<size_t>(i - 1)];
        // The lookup comes before the indent added below; otherwise the two leading blanks would
        // become part of the key.
        const auto info = lookup_(common::TrimTrailingBlanks(row.item));
        if (multiplierView) row.item = "  " + row.item;
        row.country = info[1];
        row.bearing = info[2];
        row.continent = info[3];
        row.cqZone = info[4];
        row.ituZone = info[5];
        return row;
    }

    void DrawScreen(bool multiplierView, int32_t rows) {
        common::ScreenContext& ctx = s_.ctx;
        platform::SetColour(1, 1);
        common::DrawBoxEntry(ctx, 2, 1, 24, 80);
        platform::SetColour(28);
        platform::SelectFont(ctx.TitleFont);
        common::PrintCentredPixel(ctx, 3, "Land en Zone's");
        platform::SetColour(23);
        platform::SelectFont(ctx.CallLineFont);
        common::PrintCentredPixel(ctx, 23, s_.callBanner);
        platform::SelectFont(ctx.FlagFont);
        common::ShowSocietyAgeBadge(ctx, 6, 72);
        platform::SelectFont(ctx.MainFont);
        common::DrawLogo(ctx, "Ormixlogo.png", 4, 8, 7.5, 9);
        common::DrawLogo(ctx, "Ormixkl.png", 68.5, 17, 10, 3);
        common::ShowSocietyAge(ctx, 21.6f, 71);
        // The multiplier view shows two counts: the QSOs with a multiplier, taken from names_, and
        // the distinct names, which are the rows. BuildMultiplierNames must have run first.
        if (multiplierView)
            common::ShowHelpLine(ctx, "Aanwezig" + platform::Str(names_.multiplierQsos) + " multipliers, waarvan[" +
                                          platform::Str(rows) + "] verschillend. [F9]Call/Multi");
        else
            common::ShowHelpLine(ctx, "Aanwezig[" + platform::Str(rows) + "] calls. [F9]Call/Multi");
        platform::SetColour(8, 8);
        common::DrawBoxHalo(ctx, 6, 17, 20, 67);
        platform::SetColour(5, 5);
        common::DrawBoxEntry(ctx, 6, 17, 20, 67);
        platform::SetColour(12, 1);
        platform::SelectFont(ctx.ListFont);
        common::PrintAtCell(ctx, 5, 19, MultiplierViewHead(multiplierView) + "      Land");
        common::PrintAtCell(ctx, 5, 52, "Ant  WAC   CQ  ITU ");
        platform::SelectFont(ctx.MainFont);
    }

    // The first entry of the page lands on row 6: on a page of 16 to 30, entry 16 is on row 6 and
    // entry 30 on row 20. The fields are padded with blanks to overwrite what the previous page
    // left there.
    void DrawRows(bool multiplierView, const MultiplierPage& page) {
        common::ScreenContext& ctx = s_.ctx;
        platform::SelectFont(ctx.ListFont);
        for (int32_t i = page.first; i <= page.last; ++i) {
            const MultiplierListRow row = RowAt(multiplierView, i);
            const float r = static_cast<float>(i - page.first + 6);
            platform::SetColour(14, 5);
            // Eight characters including the leading blank, so a call shows at most seven. A
            // multiplier name already carries two blanks from RowAt and shows at most five.
            common::PrintAtCell(ctx, r, 18, Left(" " + row.item + std::string(7, ' '), 8));
            platform::SetColour(11);
            // At one character per cell, 33 characters from column 26 run to column 58, across the
            // place of the bearing. The country therefore has to be printed before the bearing.
            common::PrintAtCell(ctx, r, 26, Left(" " + row.country + std::string(33, ' '), 33));
            platform::SetColour(10);
            const std::string bearing = common::TrimTrailingBlanks(row.bearing);
            // Right-aligned in five characters: "45" gets three blanks in front. The size test
            // keeps the unsigned subtraction from wrapping when the bearing is longer than five.
            common::PrintAtCell(ctx, r, 50,
                                std::string(bearing.size() < 5 ? 5 - bearing.size() : 0, ' ') + bearing + "  ");
            // A continent of "0" is shown as blanks; the padded print below still clears the old
            // text.
            const std::string continent = common::TrimTrailingBlanks(row.continent) == "0" ? "" : row.continent;
            platform::SetColour(12);
            common::PrintAtCell(ctx, r, 55, Left("  " + continent + "    ", 4));
            platform::SetColour(11);
            common::PrintAtCell(ctx, r, 59, Left("  " + row.cqZone + "    ", 4));
            platform::SetColour(15);
            common::PrintAtCell(ctx, r, 63, Left("  " + row.ituZone + "    ", 4));
        }
        DrawPosition(page.arrow, page.first, page.last);
    }

    // The trailing blanks wipe digits left by a longer span, as when 136 to 150 gives way to 1 to
    // 15.
    void DrawPosition(char arrow, int32_t first, int32_t last) {
        platform::SetColour(8, 1);
        platform::SelectFont(s_.ctx.SmallFont);
        common::PrintAtCell(s_.ctx, 21.3f, 19,
                            std::string(1, arrow) + " " + platform::Str(first) + " " + '\xC4' + platform::Str(last) + "   ");
        platform::SelectFont(s_.ctx.MainFont);
    }

    // Each area answers with a key string that Run handles like a typed key, so mouse and keyboard
    // share one path. The list area ends at row 20 and the three labels sit on row 21, so they do
    // not overlap.
    std::vector<AreaSpot> Areas() const {
        AreaSpot back = BackArrowArea(21, 64, 8, 1);
        back.columnLast = 67;
        back.labelFont = s_.ctx.ListFont;
        back.labelRow = 21.2f;
        AreaSpot print;
        print.row = 21;
        print.columnFirst = 52;
        print.columnLast = 59;
        print.label = common::CellLabel{21, 52, "[A]fdruk", 8, 1};
        print.labelFont = s_.ctx.MainFont;
        print.labelRow = 21.2f;
        print.doubleClick = "A";
        // Copied after print is filled in, to take over its row, label font and label row; only
        // the columns, label and key differ.
        AreaSpot view = print;
        view.columnFirst = 45;
        view.columnLast = 47;
        view.label = common::CellLabel{21, 45, "[F9]", 8, 1};
        view.doubleClick = ExtKey(key::F9);
        AreaSpot list;
        list.row = 5;
        list.rowLast = 20;
        list.columnFirst = 14;
        list.columnLast = 67;
        // Run has no test for "B", so a wheel step down arrives there as MultiplierMove::Other.
        list.wheelDown = "B";
        list.wheelUp = ExtKey(key::Up);
        list.leftHeld = ExtKey(key::PgDn);
        list.rightHeld = ExtKey(key::PgUp);
        return {back, print, view, list};
    }

    // The whole view into temp\Multi.tmp, then to the viewer (not waited for).
    void Print(bool multiplierView, int32_t rows) {
        // RowAt is the row source here too, so the printed rows come from the same lookup as those
        // on the screen. The file is written before the hand-off, which gets just its path.
        platform::WriteWholeFile(kMultiplierPrintFile, MultiplierPrintText(multiplierView, rows, names_.multiplierQsos,
                                                [&](int32_t i) { return RowAt(multiplierView, i); }));
        common::HandOffText(s_.ctx, kMultiplierPrintFile);
        platform::Pause(2);
        common::MouseSettlePause(s_.ctx);
        DrawPosition(MultiplierPagePass(1, rows).arrow, 1, rows);
    }

    ProcessingState& s_;
    const CountryLookup& lookup_;
    // Runs parallel to multipliers_: list entry i is element i - 1 in both.
    std::vector<std::string> calls_;
    std::vector<int16_t> multipliers_;
    MultiplierNames names_;
};

}  // namespace

void MultiplierListScreen(ProcessingState& s, const std::vector<int32_t>& recordNumbers, const CountryLookup& lookup) {
    MultiplierList(s, recordNumbers, lookup).Run();
}

}  // namespace processing
