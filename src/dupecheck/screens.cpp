/*
 * Holds the screens and steps of the duplicate check, which share what they know through
 * DupCheckState. DupCheckSetup finds the log's path, ScanDuplicates fills the record count and the
 * list of calls, and the count, listing, menu and print steps work from that list without reading
 * the log again. The error screen can therefore go back to the count once a scan has succeeded.
 * ReturnToProcessing closes the files and starts the log processing program.
 */
#include "dupecheck/screens.h"

#include "common/hand_off.h"
#include "common/base_data_program.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/colour_preset.h"
#include "common/dutch_date.h"
#include "common/flag.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/logo.h"
#include "common/message_panel.h"
#include "common/qso_file.h"
#include "common/screen_fonts.h"
#include "common/settings_files.h"
#include "common/society_age.h"
#include "common/write_failure.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/mouse.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace dupecheck {

namespace {

namespace of = common::output_fonts;

void Font(DupCheckState& s, int slot) { platform::SelectFont(common::FontSlotRef(s.ctx, slot)); }

// Text centred on the 80 grid columns in a font of its own, at a grid row.
void PrintInFont(DupCheckState& s, int slot, float row, const std::string& text) {
    Font(s, slot);
    common::PrintCentredPixel(s.ctx, row, text);
    Font(s, of::FontScreen);
}

void PrintAt(int row, int column, const std::string& text) {
    platform::Locate(row, column);
    platform::Print(text);
}

// The mode word goes in through s.key, and the key pressed comes back in the same field.
std::string Wait(DupCheckState& s, const std::string& mode) {
    s.key = mode;
    common::WaitKeyOrClickDupCheck(s.ctx, s.key);
    return s.key;
}

// "dd.mm.20yy" of a DDMMYY contest date.
std::string ContestDateText(const std::string& d) {
    // A part that starts beyond the end becomes empty, as substr would throw there. "270120" gives
    // "27.01.2020", an empty date "..20".
    auto part = [&](size_t at, size_t n) { return at < d.size() ? d.substr(at, n) : std::string(); };
    return part(0, 2) + "." + part(2, 2) + ".20" + part(4, std::string::npos);
}

void DrawTitleScreen(DupCheckState& s) {
    auto& ctx = s.ctx;
    const common::ContestBaseData& c = s.contest;
    platform::SetColour(1, 1);
    common::DrawBox(ctx, 2, 1, 24, 80);
    platform::SetColour(5, 5);
    // Drawn over the first box, one row in at top and bottom, so that one shows only as a strip on
    // rows 2 and 24.
    common::DrawBox(ctx, 3, 1, 23, 80);
    platform::SetColour(15, 5);
    PrintInFont(s, of::FontMonoDouble, 5, "Controle dubbele QSO's");
    Font(s, of::FontMonoSmall);
    common::DrawFlagBars(ctx, 5, 9);
    Font(s, of::FontScreen);
    common::DrawLogo(ctx, "Ormixlogo.png", 4, 11, 7.5, 9);
    common::DrawLogo(ctx, "Ormixkl.png", 65, 14, 14, 4);
    common::ShowSocietyAge(ctx, 19.5f, 70);
    Font(s, of::FontMonoMedium);
    platform::SetColour(23, 5);
    common::PrintCentred(ctx, 23, "  " + c.StationCall + "  ");
    Font(s, of::FontScreen);
    platform::SetColour(6, 5);
    PrintInFont(s, of::FontMonoTiny, 9,
                "Contestdatum: " + ContestDateText(c.ContestDate) + "  Categorie: " + c.CategoryCode +
                    "  Provincie: " + c.ProvinceCode);
    platform::SetColour(28, 5);
    PrintInFont(s, of::FontMonoTiny, 7.5f, " " + c.ContestTitle + " ");
    std::string today;
    common::FormatDutchDate(ctx, today);
    platform::SetColour(7, 0);
    // Blanks the whole top row first, so nothing of an earlier text remains beside the date and
    // title.
    PrintAt(1, 1, std::string(80, ' '));
    PrintAt(1, 2, today);
    platform::SetColour(2, 0);
    common::PrintCentred(ctx, 1, "QUAM controle dubbele QSO's");
}

}  // namespace

void DupCheckSetup(DupCheckState& s) {
    auto& ctx = s.ctx;
    platform::ShowMousePointer(true);
    platform::BlockClose();  // the close button does nothing in this program
    common::SetupScreenFonts(ctx);
    common::SetBaseDataPalette(45);
    try {  // a preset that cannot be read leaves the colour as it is
        common::ApplyColourSchemeFile(ctx, common::colour_files::Processing);
    } catch (const platform::RunError&) {
    }
    platform::CloseAllFiles();
    platform::SetWindowTitle("QUAM programma Q3TRLX Contole dubbel QSO. 2020.27.01");
    // From here on a failure reaches the error screen; an earlier one does not.
    s.handler = Handler::ErrorScreen;

    const std::optional<std::string> folder = common::ReadDataFolderSetting();
    // Raised as a missing file, so the error screen gives "Bestand niet aanwezig", without a file
    // or folder line.
    if (!folder) throw platform::RunError(platform::err::FileNotFound, "no data folder setting");
    s.dataFolder = common::DataFolderPrefix(*folder);
    common::ReadContestBaseData(common::WorkFile, s.contest, 9);
    s.qsoFileName = s.contest.DataFileName;
    s.qsoPath = common::ContestFilePath(s.dataFolder, s.qsoFileName);

    // Has to follow the reading of the contest data, whose call, date, category and title it
    // prints.
    DrawTitleScreen(s);
    common::DrawMessagePanel(ctx);
    platform::SetColour(15, 4);
    common::PrintCentred(ctx, 14, " Zoeken ");
    platform::SetColour(7, 0);
    PrintAt(18, 36, " Moment geduld ");
}

void ScanDuplicates(DupCheckState& s) {
    // Reading creates nothing: a missing log counts no records.
    common::QsoFile log(s.qsoPath, common::QsoFile::Access::ReadOnly);
    const common::QsoFile::View view = log.ReadView();
    // Closed before the records are examined; the view already holds them, so the log is not kept
    // open while the operator reads the screens.
    log.Close();
    s.recordCount = static_cast<int32_t>(view.records.size());
    s.duplicateCalls = DuplicateCalls(view.records);
    // Set last: when reading fails or there are more than 500 duplicates it stays false, and the
    // error screen then ends the program.
    s.scanned = true;
}

Step ShowDuplicateCount(DupCheckState& s) {
    auto& ctx = s.ctx;
    const auto d = static_cast<int32_t>(s.duplicateCalls.size());
    common::DrawMessagePanel(ctx);
    platform::SetColour(7, 0);
    // With duplicates the line moves up to row 17, because the menu writes its choices on rows 19
    // and 20.
    PrintInFont(s, of::FontMonoTiny, d == 0 ? 19.0f : 17.0f, ContentText(s.recordCount));
    platform::SetColour(14, 0);
    PrintInFont(s, of::FontScreenLarge, 14.8f, CountText(d));
    // No wait for a key here when there are duplicates: the listing and the menu follow at once
    // and do the waiting.
    if (d > 0) return Step::Listing;
    common::ShowHelpLine(ctx, "[Elke toets] terug");
    Wait(s, "TERUG");
    return Step::Return;
}

// Shows the calls six to a line and four lines to a panel, 24 in all. a and b are the first and
// last call of the line, counted from 1, and r is the line within the panel. With 30 calls it
// pauses after call 24, then shows 25 to 30 on a fresh panel and returns. The count step comes
// here only with at least one call.
void ListDuplicateCalls(DupCheckState& s) {
    auto& ctx = s.ctx;
    const size_t d = s.duplicateCalls.size();
    auto panel = [&] {
        platform::SetColour(5, 5);
        common::DrawBox(ctx, 9, 10, 12, 75);
    };
    panel();
    int r = 0;
    size_t a = 1, b = 6;
    for (;;) {
        platform::SetColour(14, 5);
        // Cuts the last line to the calls there are: with 8 calls the second line runs from 7 to
        // 8, not 12.
        if (b > d) b = d;
        PrintAt(9 + r, 12, CallsText(s.duplicateCalls, a, b));
        // Pauses only when more calls follow, so exactly 24 fill the panel and go straight on to
        // the menu.
        if (r == 3 && b < d) {
            common::ShowHelpLine(ctx, "Volgende zien. [ESC]Einde");
            // The increment at the end of the loop turns this into 0, the top line of the next
            // panel.
            r = -1;
            // Stops the listing only; the step loop still goes on to the menu.
            if (Wait(s, "") == "\x1b") return;
            panel();
        }
        if (b >= d) return;
        a += 6, b += 6, ++r;
    }
}

// Draws the choices anew on each turn, since printing comes back here. "V" and "O" only record the
// choice in s.removal, and the log stays untouched until it is confirmed. "Z" goes back to the
// count, and a key not named here, ESC included, leaves for log processing.
Step DuplicateActionMenu(DupCheckState& s) {
    for (;;) {
        auto& ctx = s.ctx;
        common::ShowHelpLine(ctx, "[V]erwijder [O]ngeldig. [ESC]terug ");
        platform::SetColour(8, 0);
        common::PrintCentred(ctx, 22, " [A]fdrukken ");
        platform::SetColour(11, 0);
        PrintAt(19, 30, "Dubbele QSO's ");
        platform::SetColour(14, 0);
        platform::Print("[V]");
        platform::SetColour(11, 0);
        platform::Print("erwijderen   ");
        platform::SetColour(14, 0);
        PrintAt(20, 44, "[O]");
        platform::SetColour(11, 0);
        platform::Print("ngeldig maken");
        const std::string key = Wait(s, "GEV");
        if (key == "A") {
            PrintDuplicateCalls(s);
            continue;
        }
        if (key == "Z") return Step::Count;
        if (key == "V" || key == "O") {
            s.removal = key == "V" ? Removal::Delete : Removal::Invalidate;
            return Step::Confirm;
        }
        return Step::Return;
    }
}

void PrintDuplicateCalls(DupCheckState& s) {
    // The file must be complete before it is handed off, as HandOffText gets only its name.
    platform::WriteWholeFile("temp\\dubcall", PrintFileText(s.duplicateCalls));
    common::HandOffText(s.ctx, "temp\\dubcall");
}

void ShowNotice(DupCheckState& s, const std::string& first, const std::string& second,
                const std::string& name) {
    common::ShowHelpLine(s.ctx, "[Elke] toets verder.");
    common::DrawMessagePanel(s.ctx);
    platform::SetColour(15, 0);
    PrintAt(17, 27, first);
    platform::SetColour(11, 0);
    PrintAt(19, 27, second);
    if (!name.empty()) {
        platform::SetColour(14);
        // Continues on the row of the second text, directly behind it, so that text has to bring
        // its own blank at the end.
        platform::Print(name);
    }
    Wait(s, "TERUG");
}

// Shows the failure that the step loop stored in errorNumber and errorFile, and waits for a key.
// It then ends the program or goes back to the count, depending on whether a scan was completed.
Step DupCheckErrorScreen(DupCheckState& s) {
    auto& ctx = s.ctx;
    std::string today;
    common::FormatDutchDate(ctx, today);
    PrintAt(1, 1, std::string(80, ' '));
    PrintAt(1, 1, " " + today);
    platform::SetColour(2, 0);
    common::PrintCentred(ctx, 1, "QUAM Verwerk. Foutmelding");
    common::DrawMessagePanel(ctx);
    platform::SetColour(15, 4);
    common::PrintCentred(ctx, 14, " Foutmelding ");
    platform::SetColour(7, 0);
    PrintAt(18, 30, "Er is ergens iets fout gegaan.");
    // The cause and the file: a full disk or a read-only folder can be put right and tried again.
    common::PrintWriteFailureLines(ctx, 19, common::DescribeFailure(s.errorNumber, s.errorFile));
    platform::SetColour(14);
    common::ShowHelpLine(ctx, "[Elke toets]");
    Wait(s, "");
    // Without a finished scan there is no list to go back to. After one, a failed print or removal
    // returns to the count with the calls found earlier.
    if (!s.scanned) platform::EndAtOnce();
    // A step broken off by an error may have left files open.
    platform::CloseAllFiles();
    DrawTitleScreen(s);
    return Step::Count;
}

void ReturnToProcessing(DupCheckState& s) {
    // No handler after this: a log processing program that cannot be started ends in the run
    // time's own report.
    s.handler = Handler::None;
    platform::CloseAllFiles();
    platform::StartProgram("QUAMVerw.exe");
}

}  // namespace dupecheck
