/*
 * Carries out the two menu commands that put the log on disk. Both check the contest date and
 * category record, settle a path, and let WriteLogFile order the QSOs, build the text in memory
 * and swap it in for the old file. WriteCommand takes its path from LogName and hands the file on;
 * SaveCommand asks for a name and confirms it on the saved menu page. Both return a fresh start,
 * also when the check fails or the user backs out.
 */
#include "cabrillo/log_output.h"

#include "cabrillo/name_field.h"
#include "cabrillo/waits.h"
#include "common/hand_off.h"
#include "common/boxes.h"
#include "common/category_table.h"
#include "common/cell_text.h"
#include "common/colour_preset.h"
#include "common/contest_order.h"
#include "common/dutch_date.h"
#include "common/field_editor.h"
#include "common/help_line.h"
#include "common/message_panel.h"
#include "common/output_names.h"
#include "common/output_screens.h"
#include "common/sort_file.h"
#include "platform/atomic.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace cabrillo {

using namespace common::output_fonts;

namespace {

void WaitAnyKey(CabrilloState& s) {
    std::string key;
    WaitKeyOrClickCabrillo(s.ctx, key);
}

// What a log needs before anything is written: a real contest date and, for 3.0, the category's
// record. Shows why not and waits for a key when it is missing.
bool ReadyToWrite(CabrilloState& s) {
    // Filled by ParseDdmmyy but not read afterwards; only the yes or no counts here. The date is
    // tested first, so when both are wrong the user sees the date message.
    common::DateParts date;
    const char* problem = nullptr;
    if (!common::ParseDdmmyy(s.log.contest.ContestDate, date))
        problem = "Contestdatum ongeldig in basisgegevens";
    else if (s.versionFlag == 1 && !common::FindCategoryRecord(s.log.contest.CategoryCode))
        problem = "Geen Cabrillo3 file gevonden";
    if (!problem) return true;
    common::ShowHelpLine(s.ctx, problem);
    WaitAnyKey(s);
    return false;
}

// The save dialog's name and the overwrite question. False when the user left it.
bool AskFileName(CabrilloState& s, std::string& path) {
    common::ScreenContext& ctx = s.ctx;
    // One pass for each name tried. A taken name that is not to be overwritten brings a new panel
    // with LogName's proposal again, not the name typed last.
    for (;;) {
        common::ShowHelpLine(ctx, "Toets filenaam. [ESC]Terug");
        common::DrawMessagePanel(ctx);
        UseFont(s, FontMonoLarge);
        platform::SetColour(14, 0);
        common::PrintCentredPixel(ctx, 9, " Opslaan in QUAM FILES map ");
        UseFont(s, FontScreen);
        platform::SetColour(15, 0);
        platform::Locate(13, 32);
        platform::Print("Naam aan file geven");
        platform::SetColour(7, 0);
        platform::Locate(15, 32);
        platform::Print("Geef naam: ");

        std::string name = LogName(s);
        const bool named = common::EditOutputName(
            [&s](std::string& n) {
                // "Geef naam: " is 11 characters from column 32, so the field starts at 43.
                platform::Locate(15, 43);
                int exitCode = 0;
                EditFieldCabrillo(s.ctx, exitCode, n);
                return exitCode;
            },
            name);
        if (!named) return false;
        path = common::OutputFilePath("Files", name, ".cbr");
        if (!platform::FileExists(path)) return true;

        UseFont(s, FontMonoTiny);
        platform::SetColour(4, 0);
        common::PrintAtCell(ctx, 17.2f, 32, "Naam is aanwezig.");
        UseFont(s, FontScreen);
        platform::SetColour(7, 0);
        platform::Locate(17, 44);
        platform::Print(" [O]verschrijven");
        common::ShowHelpLine(ctx, "[Files\\" + name + " .] Kies andere naam");
        std::string key = "CHECK";
        WaitKeyOrClickCabrillo(ctx, key);
        // Only O, in either case, accepts the existing file; any other answer goes round for
        // another name.
        if (platform::UpperCase(key) == "O") return true;
    }
}

// Page 6 holds the menu as MenuPass saved it, so restoring it removes the name dialog. substr(6)
// drops as many characters as "Files\" has, which turns "Files\AB.cbr" into "AB.cbr".
void ShowSavedConfirmation(CabrilloState& s, const std::string& path) {
    platform::RestorePage(6);
    common::ShowSavedInFiles(s.ctx, s.programFolder, platform::Utf8ToCp437(path.substr(6)), 9, 15, FontMonoTiny);
    platform::MessagePause(3);
}

}  // namespace

void WriteLogFile(CabrilloState& s, const std::string& path) {
    common::ShowHelpLine(s.ctx, " Moment geduld.");
    // The numbers in `order` point into this view's records, so ordering and text must use the
    // same view.
    const common::QsoFile::View view = s.qsoFile.ReadView();
    const std::vector<int32_t> order =
        common::ContestDayOrder(s.ctx, view.records, s.log.contest.StartTime);
    std::vector<std::string> header;
    if (s.versionFlag == 1) {
        const auto category = common::FindCategoryRecord(s.log.contest.CategoryCode);
        // ReadyToWrite has looked this record up before; should it be gone by now, the throw comes
        // before the output is opened.
        if (!category) throw platform::RunError(platform::err::FileNotFound, "no category record");
        header = Cabrillo3Header(s.log, *category);
    } else {
        header = Cabrillo2Header(s.log);
    }
    // The text is complete before the output is opened, so a failure while building it leaves the
    // old log in place. The old file gives way only at Commit.
    const std::string text = CabrilloLogText(header, view.records, order, s.log.contest);
    platform::AtomicReplace out(path);
    out.Append(text);
    out.Commit();
}

Step WriteCommand(CabrilloState& s) {
    if (!ReadyToWrite(s)) return Step::FreshStart;
    // A file of this name is replaced without a question, unlike in SaveCommand.
    const std::string path = "QUAMCabr\\" + LogName(s) + ".cbr";
    WriteLogFile(s, path);
    for (int i = 0; i < 5; ++i) platform::InKey();  // keys typed while it was written
    common::HandOffText(s.ctx, path);
    platform::Pause(2);
    return Step::FreshStart;
}

Step SaveCommand(CabrilloState& s) {
    // Checked before the name dialog, so nobody types a name for a log that cannot be written.
    if (!ReadyToWrite(s)) return Step::FreshStart;
    std::string path;
    if (!AskFileName(s, path)) return Step::FreshStart;
    WriteLogFile(s, path);
    platform::CloseAllFiles();
    ShowSavedConfirmation(s, path);
    return Step::FreshStart;
}

}  // namespace cabrillo
