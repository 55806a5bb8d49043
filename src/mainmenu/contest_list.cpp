/*
 * Lets the user pick a contest from a list and open or delete it. OpenContest reads the names from
 * the listing file, draws the frame once and then alternates between ShowList, which paints the
 * visible entries and the details of the selected one, and WaitInput, which turns keys and mouse
 * into a key text. Both work on the same ListWindow: the pointer changes its selection directly,
 * while keys come back to OpenContest, which moves it. ShowList normalises the window before it
 * uses it, so it has to run after a change and before the next wait. Enter leads to the open
 * question, and from there "V" leads to the delete question.
 */
#include "mainmenu/contest_list.h"

#include <algorithm>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/colour_preset.h"
#include "common/flag.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/logo.h"
#include "common/message_panel.h"
#include "common/qso_record.h"
#include "common/mouse_waits.h"
#include "common/society_age.h"
#include "mainmenu/contest_list_model.h"
#include "mainmenu/contest_texts.h"
#include "mainmenu/fonts.h"
#include "mainmenu/handover.h"
#include "mainmenu/header.h"
#include "mainmenu/listing.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/listing.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/screen.h"

namespace mainmenu {
namespace {

const std::string kEnter(1, '\r');
const std::string kEsc(1, '\x1B');

// What the panel and the questions show of the selected entry; empty when unreadable.
struct Details {
    common::ContestBaseData info;
    int64_t qsoCount = 0;
    std::string dateText;
    std::string displayName;
};

// Collects what the panel and both questions show, so that they agree on one reading of the files.
// The name goes into the paths as it was listed; only the displayed copy gets a capital, as "pacc"
// becomes "Pacc".
Details ReadDetails(const MainMenuState& s, const std::string& name) {
    Details d;
    d.displayName = name;
    if (!d.displayName.empty()) d.displayName[0] = platform::UpperCase(name.substr(0, 1))[0];
    // The name comes from a listing and is about to be joined into paths. One that is refused
    // returns with a count of 0 and empty details, before any contest file is looked at.
    if (!platform::IsSafePathName(name)) return d;
    // A missing QSO file counts 0; one that cannot be looked at, or counts beyond 32 bits, is
    // an error for the report.
    d.qsoCount = platform::RecordCountOfPath(s.dataFolder + name + ".QLG", common::QsoRecordLength);
    // Only a whole set of eight fields is shown; anything less shows empty values.
    try {
        // Read into a local, so that a read that throws or stops after fewer than eight fields
        // leaves d.info with its initial values.
        common::ContestBaseData info;
        if (common::ReadContestBaseData(s.dataFolder + name + ".INF", info, 8) == 8) d.info = info;
    } catch (const platform::RunError&) {
    }
    // Outside the try, so the date text is also made when the base data could not be read, then
    // from the initial value.
    d.dateText = ListDateText(d.info.ContestDate);
    return d;
}

// One showing of the list, thrown away and built again when the names are read anew. Entries count
// from 1 in the window and in the methods, so entry n is names[n - 1]. DrawFrame has to run before
// ShowList, which needs listBottomRow.
struct ListScreen {
    MainMenuState& s;
    std::vector<std::string> names;
    ListWindow w;
    int listBottomRow = 0;  // L + 1

    std::string EntryText(int n) const {
        std::string name = names[n - 1];
        // Shorter names are padded to 8 characters, so that scrolling a short name over a longer
        // one leaves no letters behind: "PA" becomes ten characters with the spaces around it.
        // Longer names are not cut.
        name.resize(std::max<size_t>(name.size(), 8), ' ');
        return " " + name + " ";
    }
    bool InWork(int n) const { return IsContestInWork(names[n - 1], s.qsoFileName); }

    // Paints everything that stays the same while the user moves through the list; ShowList then
    // repaints only the entries, the counter line, the help line and the details.
    void DrawFrame() {
        common::ScreenContext& ctx = s.ctx;
        const int count = static_cast<int>(names.size());
        common::DrawBackgroundPanels(ctx);
        platform::SetColour(1, 1);
        common::DrawBox(ctx, 2, 1, 24, 80);
        platform::SetColour(5, 5);
        common::DrawBox(ctx, 3, 1, 23, 80);
        platform::SetColour(23, 5);
        platform::SelectFont(ctx.CallLineFont);
        common::PrintCentredPixel(ctx, 23, " " + s.contest.StationCall + " ");
        platform::SelectFont(ctx.MainFont);
        platform::SetColour(2, 0);
        common::PrintCentred(ctx, 1, "QUAM contest openen");
        ShowCallsignMorseLine(s);

        common::DrawLogo(ctx, "Ormixlogo.png", 73, 8, 5.5, 7);
        common::DrawLogo(ctx, "Ormixkl.png", 66, 18, 12, 3.5);
        common::ShowSocietyAge(ctx, 23, 69);

        platform::SetColour(12, 5);
        platform::SelectFont(LargeTitleFont(s));
        common::PrintCentredPixel(ctx, 4, "QUAM contest openen");
        platform::SelectFont(ctx.FlagFont);
        common::DrawFlagBlock(ctx, 7, 74);

        platform::SelectFont(ctx.ListFont);
        platform::SetColour(6, 5);
        common::PrintAtCell(ctx, 20, 7, " Nu in bewerking:");
        common::PrintAtCell(ctx, 21, 7, "        Filenaam: ");
        platform::SetColour(14);
        common::PrintAtCell(ctx, 20, 23, s.contest.ContestTitle);
        platform::SetColour(7, 5);
        // Takes the last four characters off, so "PACC.QLG" shows as "PACC"; a file name shorter
        // than that shows as empty.
        std::string base = s.qsoFileName.size() >= 4
                               ? s.qsoFileName.substr(0, s.qsoFileName.size() - 4)
                               : std::string();
        common::PrintAtCell(ctx, 21, 23, platform::UpperCase(base) + " ");
        platform::SelectFont(ctx.MainFont);

        platform::SetColour(8, 8);
        common::DrawBoxHaloFramed(ctx, 6, 6, 18, 46);
        platform::SetColour(42, 42);
        common::DrawBox(ctx, 6, 6, 18, 46);
        platform::SetColour(8);
        platform::Locate(8, 8);
        platform::Print(std::string(37, '\xC4'));
        platform::SetColour(14);
        platform::SelectFont(ctx.TitleFont);
        common::PrintAtCell(ctx, 6.8f, 12, " Gegevens QUAM contest ");
        platform::SelectFont(ctx.MainFont);

        // The box fits the number of names up to a limit: 3 names give L = 13 and bottom row 14,
        // while from 7 names on it stays at 17 and 18. The entries start at row 10, and the row
        // kept in listBottomRow takes the scroll mark and the counter.
        const int L = std::min(count + 10, 17);
        listBottomRow = L + 1;
        platform::SetColour(8, 8);
        common::DrawBoxHaloFramed(ctx, 6, 52, static_cast<float>(L + 1), 71);
        platform::SetColour(1, 1);
        common::DrawBox(ctx, 6, 52, static_cast<float>(L + 1), 71);
        platform::SetColour(8);
        platform::Locate(8, 54);
        platform::Print(std::string(16, '\xC4'));
        platform::SetColour(14);
        platform::SelectFont(ctx.CallLineFont);
        common::PrintAtCell(ctx, 7, 57, "QUAM-files");
        platform::SelectFont(ctx.ListFont);
        platform::SetColour(8, 42);
        common::PrintAtCell(ctx, 18, 16, " Aanwezig" + platform::Str(count) + " contestfiles ");
        platform::SelectFont(ctx.MainFont);
    }

    // Paints the current state of the window and returns the details it read, which the caller
    // passes on to the questions. It runs again after each move, so the selected contest's files
    // are read each time.
    Details ShowList() {
        common::ScreenContext& ctx = s.ctx;
        // Has to come before the loop: top and bottom are used as entry numbers, and OpenContest
        // and the mouse callbacks change the window without checking its limits.
        w.Normalise();
        platform::SelectFont(ctx.ListFont);
        for (int n = w.top; n <= w.bottom; ++n) {
            platform::SetColour(InWork(n) ? 4 : 7, 1);
            common::PrintAtCell(ctx, static_cast<float>(n - w.top + 10), 58, EntryText(n));
        }
        // The selected entry is printed a second time over its own row, so its highlight also
        // covers the colour of a contest in work.
        platform::SetColour(14, 4);
        common::PrintAtCell(ctx, static_cast<float>(w.selected - w.top + 10), 58,
                            EntryText(w.selected));
        platform::SetColour(8, 1);
        common::PrintAtCell(ctx, static_cast<float>(listBottomRow), 53,
                            std::string(1, w.ScrollMark()) + "   " + platform::Str(w.selected) +
                                " " + platform::Str(w.count) + " ");
        platform::SelectFont(ctx.MainFont);
        common::ShowHelpLine(ctx, std::string("[") + '\x18' + '\x19' +
                                      "]Kiezen [ENTER]Keuze [ESC]Terug");

        Details d = ReadDetails(s, names[w.selected - 1]);
        platform::SetColour(42, 42);
        // Clears the previous entry's values; without this a long title would show through behind
        // a shorter one. The labels start to the left of this box and are printed again after it.
        common::DrawBox(ctx, 9, 16, 16, 45);
        platform::SetColour(7);
        platform::SelectFont(ctx.LabelFont);
        static const char* const kLabels[] = {"Info : ", "Call : ", "Datum: ", "Cat. : ",
                                              "Afd. : ", "File : ", "Prov : ", "QSO's: "};
        for (int i = 0; i < 8; ++i) common::PrintAtCell(ctx, static_cast<float>(9 + i), 12, kLabels[i]);
        platform::SelectFont(ctx.MainFont);
        if (InWork(w.selected)) {
            platform::SetColour(15, 4);
            platform::Locate(16, 23);
            platform::Print(" Is nu in bewerking ");
        }
        platform::SelectFont(ctx.ListFont);
        platform::SetColour(11, 42);
        common::PrintAtCell(ctx, 9, 18, d.info.ContestTitle);
        platform::SetColour(15);
        common::PrintAtCell(ctx, 10, 18, d.info.StationCall);
        common::PrintAtCell(ctx, 12, 18, d.info.CategoryCode);
        common::PrintAtCell(ctx, 13, 18, d.info.SectionCode);
        common::PrintAtCell(ctx, 14, 18, d.displayName);
        common::PrintAtCell(ctx, 15, 18, d.info.ProvinceCode);
        common::PrintAtCell(ctx, 16, 17, platform::Str(d.qsoCount));
        platform::SelectFont(ctx.MainFont);
        // The date comes last because it is printed in MainFont on row 11, between values that use
        // ListFont.
        platform::SetColour(12);
        platform::Locate(11, 18);
        platform::Print(d.dateText);
        return d;
    }

    // Returns Enter, Escape, "-" for the previous entry, "B" for the next one, an empty string
    // when the pointer has already set the selection, or whatever other key was pressed. The spots
    // are built anew on each call, because the clickable rows follow the window. Their callbacks
    // refer to this object and to local variables, so they must not outlive the call.
    std::string WaitInput() {
        using common::CellLabel;
        using common::HotSpot;
        common::ScreenContext& ctx = s.ctx;
        const std::string left = std::string(" ") + '\x11' + " ";
        const std::string right = std::string(" ") + '\x10' + " ";
        const std::string heart = std::string(" ") + '\x03' + " ";

        common::KeyClickVariant v;
        v.mouse = common::MouseTaking::OnePerPass;
        v.order = common::PassOrder::MouseKeyClock;
        v.upperCase = common::UpperCaseRule::AllBytes;
        v.restoreCursor = false;
        v.hideCursor = false;

        v.spots.push_back(common::LabelSpot(2, 74, 77, CellLabel{2, 74, left, 14, 4},
                                            {CellLabel{2, 74, left, 4, 1}}, kEsc));
        v.spots.push_back(common::LabelSpotRun(1, 68, 70, CellLabel{1, 68, heart, 14, 4},
                                               {CellLabel{1, 68, heart, 3, 0}},
                                               [&ctx] { common::CycleColourScheme(ctx); }));
        v.spots.push_back(common::LabelSpot(24, 64, 66, CellLabel{24, 64, left, 14, 4},
                                            {CellLabel{24, 64, left, 9, 1}}, kEsc));
        v.spots.push_back(common::LabelSpot(24, 71, 73, CellLabel{24, 71, right, 14, 4},
                                            {CellLabel{24, 71, right, 9, 1}}, kEnter));
        // Makes the callback for the ENTER and ESC labels of the help line. The key is captured by
        // value, since the parameter is gone by the time the callback runs.
        auto pressed = [&ctx](std::string key) {
            return [&ctx, key](const common::KeyClickMouse& m) -> std::optional<std::string> {
                if (!m.left && !m.right) return std::nullopt;
                // Waits for the button to come up, so that the same press is not taken again by
                // the screen that follows.
                common::WaitButton1Release(ctx);
                return key;
            };
        };
        HotSpot enter = common::LabelSpot(25, 36, 40, CellLabel{25, 36, "ENTER", 14, 4},
                                          {CellLabel{25, 36, "ENTER", 14, 0}}, "");
        // A single press is enough here, so the double click is switched off and onPointer
        // supplies the key in place of the empty one given above.
        enter.doubleClick = false;
        enter.onPointer = pressed(kEnter);
        v.spots.push_back(enter);
        HotSpot esc = common::LabelSpot(25, 47, 50, CellLabel{25, 47, "ESC", 14, 4},
                                        {CellLabel{25, 47, "ESC", 14, 0}}, "");
        esc.doubleClick = false;
        esc.onPointer = pressed(kEsc);
        v.spots.push_back(esc);

        HotSpot entries;
        entries.row = 10;
        // Only rows that hold an entry react: with entries 4 to 10 in view, the spot covers rows
        // 10 to 16.
        entries.rowLast = w.bottom - w.top + 10;
        entries.columnFirst = 56;
        entries.columnLast = 66;
        entries.doubleClick = false;
        entries.onPointer = [&](const common::KeyClickMouse& m) -> std::optional<std::string> {
            // The wheel and the right button move the selection by one and do not depend on the
            // row, so they are handled before the row is turned into an entry.
            if (m.wheel == -1 || m.right) {
                common::WaitButton1Release(ctx);
                return std::string("-");
            }
            if (m.wheel == 1) {
                common::WaitButton1Release(ctx);
                return std::string("B");
            }
            // A click selects the entry clicked (not the one below it), and a double click
            // opens the question for it, whichever entry was selected before.
            const int entry = m.row - 10 + w.top;
            // Row 12 with top 4 means entry 12 - 10 + 4 = 6. The selection is set before the key
            // is returned, so Enter applies to the entry under the pointer.
            if (m.left) {
                int clicked = 0;
                common::MouseClicked(ctx, clicked);
                w.selected = entry;
                return clicked ? kEnter : std::string();
            }
            // Merely pointing at another entry selects it. Over the entry that is already selected
            // the wait goes on; ending it there too would redraw the list and read the files again
            // on every pass.
            if (entry != w.selected) {
                w.selected = entry;
                return std::string();
            }
            return std::nullopt;
        };
        v.spots.push_back(entries);

        HotSpot below;
        below.row = 17;
        below.columnFirst = 56;
        below.columnLast = 66;
        below.doubleClick = false;
        below.onPointer = [&](const common::KeyClickMouse& m) -> std::optional<std::string> {
            // A click just under the entries steps on only while there are entries below the
            // visible part; at the end of the list it does nothing.
            if (m.left && w.bottom < w.count) return std::string("B");
            return std::nullopt;
        };
        v.spots.push_back(below);
        // Copied for its columns and its switched-off double click; the row and the callback are
        // replaced.
        HotSpot above = below;
        above.row = 9;
        above.onPointer = [&](const common::KeyClickMouse& m) -> std::optional<std::string> {
            if (m.left && w.top > 1) return std::string("-");
            return std::nullopt;
        };
        v.spots.push_back(above);

        // The wide area around the list, which also takes in the cells of the three spots above
        // and is added after them. Here a left click steps to the next entry, while on an entry it
        // selects that entry.
        HotSpot side;
        side.row = 6;
        side.rowLast = 22;
        side.columnFirst = 47;
        side.columnLast = 80;
        side.doubleClick = false;
        side.onPointer = [&](const common::KeyClickMouse& m) -> std::optional<std::string> {
            if (m.wheel == -1 || m.right) {
                common::WaitButton1Release(ctx);
                return std::string("-");
            }
            if (m.wheel == 1 || m.left) {
                common::WaitButton1Release(ctx);
                return std::string("B");
            }
            return std::nullopt;
        };
        v.spots.push_back(side);

        return common::WaitKeyOrClick(ctx, v).key;
    }
};

// Shows the question over the list and returns the answer as it was given; the caller judges it.
std::string OpenOrDeleteQuestion(MainMenuState& s, const std::string& name, const Details& d) {
    common::ScreenContext& ctx = s.ctx;
    // Saved before anything is drawn, help line included, and restored at the end, so that the
    // caller can go on with the same list after any answer without drawing the frame again.
    platform::SavePage(1);
    common::ShowHelpLine(ctx, "[ESC]terug [J]a Contest openen. Contest [V]erwijderen");
    platform::SetColour(platform::ForeColour(), 0);
    platform::Locate(24, 64);
    platform::Print(std::string(14, ' '));
    common::DrawMessagePanel(ctx);
    platform::SelectFont(ctx.LabelFont);
    platform::SetColour(3, 0);
    common::PrintCentredPixel(ctx, 18, "van " + d.dateText + ". QSO's:" + platform::Str(d.qsoCount));
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(15);
    common::PrintCentred(ctx, 20, "Openen? [J]a");
    platform::SetColour(3);
    platform::Locate(16, 30);
    platform::Print("Contestfile ");
    platform::SetColour(11);
    platform::Print(name);
    platform::SetColour(10);
    platform::SelectFont(ContestNameFont(s));
    common::PrintCentredPixel(ctx, 12.8f, " " + TrimRight(d.info.ContestTitle) + " ");
    platform::SelectFont(ctx.MainFont);
    std::string answer = "AA";
    common::WaitKeyOrClickMainMenu(ctx, answer);
    platform::RestorePage(1);
    return answer;
}

// Unlike the open question, this one does not save the screen: whatever the answer, OpenContest
// builds the whole list again afterwards.
std::string DeleteQuestion(MainMenuState& s, const std::string& name, const Details& d) {
    common::ScreenContext& ctx = s.ctx;
    common::ShowHelpLine(ctx, "Data van [" + name +
                                  "] wordt verwijderd. Geen herstel meer mogelijk! [ESC]Terug");
    platform::SetColour(platform::ForeColour(), 1);
    platform::Locate(24, 64);
    platform::Print(std::string(14, ' '));
    common::DrawMessagePanel(ctx);
    platform::SetColour(2, 0);
    platform::SelectFont(ctx.LabelFont);
    common::PrintAtCell(ctx, 16, 26, "Contest van " + d.info.StationCall + " " + d.dateText +
                                         ". QSO's:" + platform::Str(d.qsoCount));
    platform::SetColour(7);
    common::PrintAtCell(ctx, 18, 30, "Alle data van " + name + " geheel");
    platform::SelectFont(ctx.MainFont);
    platform::Locate(20, 33);
    platform::SetColour(14);
    platform::Print("verwijderen?");
    platform::SetColour(15);
    platform::Print(" [J]a");
    platform::SetColour(10, 0);
    platform::SelectFont(ContestNameFont(s));
    common::PrintCentredPixel(ctx, 12.7f, " " + d.info.ContestTitle + " verwijderen ");
    platform::SelectFont(ctx.MainFont);
    std::string answer = "VA";
    common::WaitKeyOrClickMainMenu(ctx, answer);
    return answer;
}

// The names come from the listing file and not from the folder itself, so they are only as recent
// as that file. A missing file is read as empty text, and the caller takes an empty result as
// nothing present.
std::vector<std::string> ReadContestNames() {
    try {  // any read failure ends the list, as a missing file does
        return ContestNamesFromListing(
            platform::ReadWholeFileIfPresent(kContestListFile, kContestListMaxBytes).value_or(std::string()));
    } catch (const platform::RunError&) {
        return {};
    }
}

}  // namespace

// Returns the files that could not be deleted; an empty result means that no deletion failed. One
// failure does not stop the rest, so a contest can end up partly deleted, and the caller reports
// what is left.
std::vector<std::string> DeleteContestFiles(const MainMenuState& s, const std::string& name) {
    std::vector<std::string> failed;
    // A refused name deletes nothing and is reported through its .INF file, so that the user still
    // sees that the removal did not take place.
    if (!platform::IsSafePathName(name)) return {name + ".INF"};
    // Takes off the closing separator that the data folder carries for joining names; the folder
    // text must not be empty here.
    const std::string folder = s.dataFolder.substr(0, s.dataFolder.size() - 1);
    std::vector<std::string> files;
    // The names are gathered before the first deletion, and folders are left out. A failure to
    // list the folder is not caught here and goes to the caller.
    for (const platform::FolderEntry& e : platform::ListFolder(folder))
        if (!e.isFolder) files.push_back(e.name);
    // The choice is made from files that are present, so a kind of file the contest never had does
    // not count as a failure.
    for (const std::string& f : ContestFilesToDelete(name, files)) {
        try {
            platform::DeleteFile(s.dataFolder + f);
        } catch (const platform::RunError&) {
            failed.push_back(f);
        }
    }
    return failed;
}

// Escape returns to the main screen. An empty list and an opened contest both return FullReentry.
// All other input stays inside the two loops: the inner one keeps the list, the outer one builds
// it again.
Step OpenContest(MainMenuState& s) {
    for (;;) {  // every entry reads the list anew and selects the first entry
        common::ShowHelpLine(s.ctx, " [Moment geduld]. ");
        ListScreen list{s, ReadContestNames(), {}, 0};
        // Checked before any drawing, because ShowList needs a selected entry and would index an
        // empty vector.
        if (list.names.empty()) {
            common::ShowHelpLine(s.ctx, "[Er is niets aanwezig].");
            platform::PauseForKey(3);
            return Step::FullReentry;
        }
        list.w.count = static_cast<int>(list.names.size());
        list.DrawFrame();
        // Entry numbers start at 1, so 0 is no usable top yet; the Normalise call at the start of
        // ShowList has to run before the window is read.
        list.w.top = 0;

        bool again = false;
        while (!again) {
            Details d = list.ShowList();
            std::string key = list.WaitInput();
            // The selection is already changed in the window, so all that is left is to show it.
            if (key.empty()) continue;  // the pointer chose another entry
            if (key == kEsc) return Step::MainScreen;
            if (key == "-" || key == platform::ExtKey(platform::key::Up)) {
                list.w.Previous();
                continue;
            }
            // Everything that is not Enter, Escape or a step back moves forward: "B" from the
            // mouse, the down arrow and any other key alike.
            if (key != kEnter) {
                list.w.Next();
                continue;
            }
            // Both are taken from the selection once, so the questions and the action that follows
            // concern the same contest.
            const std::string name = list.names[list.w.selected - 1];
            const bool inWork = list.InWork(list.w.selected);
            std::string answer = OpenOrDeleteQuestion(s, name, d);
            if (answer == "J") {
                OpenChosenContest(s, name);
                return Step::FullReentry;
            }
            // A contest in work cannot be deleted: "V" then acts like a refusal. The inner loop
            // goes on with the same entry selected, on the screen the question has restored.
            if (answer != "V" || inWork) continue;
            if (DeleteQuestion(s, name, d) == "J") {
                std::vector<std::string> failed = DeleteContestFiles(s, name);
                // Has to come before the outer loop reads the names again, since those are taken
                // from the listing file and not from the folder.
                ListDataFolder(s);
                for (const std::string& file : failed) {  // each named for 3 s, a key ends it
                    common::ShowHelpLine(s.ctx, "Bestand [" + file + "] niet verwijderd.");
                    platform::PauseForKey(3);
                }
            }
            // Set after a refusal too, because the delete question has painted over the list
            // without saving it. The new pass starts again at the first entry.
            again = true;
        }
    }
}

}  // namespace mainmenu
