/*
 * Leads one QSO from the end of the log to the call field, as a chain of steps that work on the
 * shared EntryState and return the step to run next. QsoLoopHead takes the last QSO and the stored
 * band and mode as starting values, and the band steps turn them into a band of the table.
 * RedrawEntryScreen then paints the screen and fills the defaults, and WorkstationEntry and
 * ShowEntryInfo lead on to CallField. A band or mode change passes through RedrawEntryScreen
 * again, so that step can run several times for one QSO.
 */
#include "qsoentry/entry_screen.h"

#include "common/boxes.h"
#include "common/category_table.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/qso_edit_rules.h"
#include "common/record_text.h"
#include "common/settings_files.h"
#include "platform/atomic.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "platform/textfile.h"
#include "qsoentry/band_list.h"
#include "qsoentry/entry_boxes.h"
#include "qsoentry/entry_tables.h"
#include "qsoentry/exchange.h"
#include "qsoentry/fonts.h"
#include "qsoentry/input.h"
#include "qsoentry/log_tables.h"
#include "qsoentry/mini_result.h"
#include "qsoentry/morse_settings.h"
#include "qsoentry/qso_fields.h"

namespace qsoentry {

namespace {

// The order fixes both band numberings: BandTextOfIndex reads it forwards, while BandButtonOf
// counts it backwards because the buttons on row 23 run from 160 to 10.
const char* const kBandTexts[] = {"10", "15", "20", "40", "80", "160"};

// The mode a category allows alone: CW for "A...", SSB for "B...".
void ApplyCategoryMode(EntryState& s) {
    // A category open to both modes leaves text and code alone. The two change together, since
    // CheckReceivedText and FormatExchangeNumber tell CW from SSB by the code 8.
    const std::string_view only = common::CategoryOnlyMode(s.CategoryCode);
    if (only == "CW") {
        s.CurrentModeText = "CW";
        s.ReportModeCode = 8;
    } else if (only == "SSB") {
        s.CurrentModeText = "SSB";
        s.ReportModeCode = 7;
    }
}

// Cuts the fixed-width record into the fields that ShowEntryHeader prints on row 19. The slices
// join without a gap from byte 0 to byte 38, so changing one width moves the ones after it.
void FillLastQsoFields(EntryState& s, const common::QsoRecord& r) {
    const std::string_view raw = r.Bytes();
    auto field = [&raw](size_t at, size_t width) { return common::TrimTrailingBlanks(raw.substr(at, width)); };
    auto& l = s.LastQsoFields;
    l[1] = field(0, 13);
    // The band byte is the first digit of the band, except 5 for 15 m and 6 for 160 m, as 10 m
    // already has 1. BandGridRows is indexed by the same digits. An unknown byte leaves l[2] at
    // its previous text.
    switch (raw[13]) {
        case '1': l[2] = "10 "; break;
        case '5': l[2] = "15 "; break;
        case '2': l[2] = "20 "; break;
        case '4': l[2] = "40 "; break;
        case '8': l[2] = "80 "; break;
        case '6': l[2] = "160"; break;
        default: break;
    }
    l[3] = field(14, 4);
    l[4] = field(18, 7);
    l[5] = field(25, 6);
    l[6] = raw.substr(31, 1);
    l[7] = field(32, 6);
    l[8] = raw.substr(38, 1);
    // Anything but C in byte 38, a blank included, shows as SSB.
    l[9] = l[8] == "C" ? "CW " : "SSB";
}

}  // namespace

void ModeWarning(EntryState& s, const char* text) {
    ShowWarningBox(s);
    platform::SetColour(12, 42);
    Select(s, FontItalicSmall);
    common::PrintCentredPixel(s.ctx, 17.5f, "Let op: Categorie is " + s.CategoryCode);
    platform::SetColour(15);
    Select(s, FontMonoSmall);
    common::PrintCentredPixel(s.ctx, 19, text);
    SelectScreenFont(s);
    s.KeyWaitWord = "NAW";
    WaitKeyOrClickEntry(s, s.KeyWaitWord, TypedAhead::DroppedTillSeen);
    platform::RestorePage(24);
}

namespace {

// Repaints the whole button row before printing the current band and mode over it, which wipes the
// former highlight. With BandButton 0 the row is left as it stands and just the mode is
// highlighted.
void DrawBandModeButtons(EntryState& s) {
    if (s.BandButton != 0) {
        platform::SetColour(15, 5);
        platform::Locate(23, 25);
        platform::Print("160  80  40  20  15  10  SSB CW ");
        platform::SetColour(5, 7);
        // Buttons lie four columns apart: 160 m is button 1 at column 25, 80 m button 2 at 29, 10
        // m button 6 at 45. The two-digit bands get a leading blank, so the 80 itself falls on
        // column 30, exactly over the one in the row text.
        platform::Locate(23, s.BandButton * 4 + 21);
        platform::Print((s.BandButton == 1 ? "" : " ") + s.QsoFields[2] + " ");
    }
    platform::SetColour(5, 7);
    if (s.CurrentModeText == "SSB") {
        platform::Locate(23, 50);
        platform::Print("SSB");
        s.QsoFields[10] = "S";
    } else {
        platform::Locate(23, 53);
        platform::Print(" CW ");
        s.QsoFields[10] = "C";
    }
    // Set for both modes here; SetDefaults turns it into 7 for SSB and so has to run after this
    // function.
    s.ReportModeCode = 8;
    Select(s, FontDejaSmall);
    platform::SetColour(23, 6);
    common::PrintAtCell(s.ctx, 7.8f, 3,
                        common::TrimTrailingBlanks(s.QsoFields[2]) + " m " + s.CurrentModeText);
    SelectScreenFont(s);
    platform::SetColour(platform::ForeColour(), s.EntryInkDark);
}

void SetDefaults(EntryState& s, int32_t count) {
    // The restore happens once: text and flag are both reset, so a later redraw keeps the band
    // chosen by then.
    if (s.BandRestorePending != 0) {
        s.QsoFields[2] = s.SavedBandText;
        s.SavedBandText.clear();
        s.BandRestorePending = 0;
    }
    s.QsoFields[4] = "599";
    if (s.CurrentModeText == "SSB") {
        s.QsoFields[4] = "59";
        s.ReportModeCode = 7;
    }
    // With 41 QSOs stored and ClockMode 3 or higher, CW gives 599042 and SSB 590042. Below 3 the
    // province code follows the report instead of the number.
    s.DefaultSentExchange = DefaultSentExchangeOf(s.QsoFields[4], s.ProvinceCode, s.ClockMode,
                                                  static_cast<int64_t>(count) + 1,
                                                  s.CurrentModeText == "CW");
    s.QsoFields[5] = s.DefaultSentExchange;
    s.DefaultReceivedReport = s.QsoFields[4];
}

// Takes the number of QSOs stored and shows the number of the one being entered: 41 stored gives
// 42.
void DrawQsoNumberPanel(EntryState& s, int32_t count) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 12, 57, 15, 74);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 12, 57, 15, 74);
    Select(s, FontMonoSmall);
    auto line = [&ctx](float row, int labelFg, const std::string& label, int valueFg,
                       const std::string& value) {
        platform::SetColour(labelFg, 0);
        common::PrintAtCell(ctx, row, 59, label);
        platform::SetColour(valueFg, 0);
        common::PrintAtCell(ctx, row, 66, value);
    };
    line(12.4f, 7, "QSO nr.:", 12, platform::Str(static_cast<int64_t>(count) + 1));
    line(13.2f, 2, "Band   : ", 10, common::TrimTrailingBlanks(s.QsoFields[2]) + " m.");
    line(14, 2, "Mode   : ", 10, s.CurrentModeText);
    line(14.8f, 7, "W.mode : ", 12, s.WorkMode == 0 ? "Achteraf" : "Direct ");
    SelectScreenFont(s);
}

}  // namespace

void DrawEmptyLogText(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    Select(s, FontDejaSmall);
    auto at = [&ctx](float row, float column, int fg, const std::string& text) {
        platform::SetColour(fg, 6);
        common::PrintAtCell(ctx, row, column, text);
    };
    at(7, 25, 13, "Veel succes");
    at(7, 35, 15, "en veel plezier met de QUAM contest!");
    at(3, 15, 14, "Eerst de werkmode (met F12) de juiste Band (met PgUp) en    ");
    at(3.8f, 15, 14, "Mode (met PgDn) instellen. Daarna QSO geheel inbrengen. ");
    at(4.6f, 15, 15,
       std::string("Werkmode staat nu optimaal voor ") + (s.WorkMode == 0 ? "ACHTERAF" : "DIRECTE") +
           " ingave! ");
    // The same test of WorkMode decides in QsoLoopHead and RedrawEntryScreen whether
    // SetQsoClockTime fills the time.
    at(5.4f, 15, 11,
       s.WorkMode != 0 ? "Bij direct QSO's toevoegen: de tijd neemt de systeemtijd."
                       : "Bij achteraf QSO's toevoegen: de tijd zelf aanbrengen.");
    SelectScreenFont(s);
    s.EmptyLogTextShown = 1;
}

std::optional<BandMode> ReadBandModeFile() {
    if (!platform::FileExists(kBandModeFile)) return std::nullopt;
    std::vector<std::string> lines;
    platform::TextReader file(platform::ReadWholeFile(kBandModeFile, kBandModeFileMaxBytes));
    while (!file.AtEnd()) lines.push_back(file.ReadLine());
    if (lines.size() < 2) return std::nullopt;  // a broken write counts as no file
    // A blank line gives an empty text, not a missing file. An empty band then makes
    // EntryScreenPerQso step to a band of the table.
    auto firstField = [](const std::string& line) {
        platform::TextReader in(line);
        return in.AtEnd() ? std::string() : in.ReadField();
    };
    return BandMode{firstField(lines[0]), firstField(lines[1])};
}

void WriteBandModeFile(const std::string& band, const std::string& mode) {
    platform::WriteScratchFile(kBandModeFile, band + "\r\n" + mode + "\r\n");
}

std::string BandTextOfIndex(int bandIndex) {
    return bandIndex >= 0 && bandIndex <= 5 ? kBandTexts[bandIndex] : "";
}

int BandButtonOf(const std::string& bandText) {
    // Band texts may carry padding, as the "80 " of FillLastQsoFields does, and would not equal a
    // table entry without this trim.
    const std::string band = common::TrimTrailingBlanks(bandText);
    for (int i = 0; i < 6; ++i)
        if (band == kBandTexts[i]) return 6 - i;
    return 0;
}

void SaveWorkMode(EntryState& s) { WriteMorseRecord(9, platform::Str(s.WorkMode)); }

// The starting values come in rising priority: the last record, then the band and mode file, then
// the one mode the category allows. With an empty log and no file the fields keep what they held.
Step QsoLoopHead(EntryState& s) {
    const std::vector<common::QsoRecord>& records = UpToDateLog(s).Records();
    const auto count = static_cast<int32_t>(records.size());
    if (count >= 1) {
        s.QsoRecordBuffer = records.back();
        FillLastQsoFields(s, records.back());
        common::CopyRecordToFields(records.back(), s.QsoFields);
        FormatQsoFields(s.QsoFields);
    }
    if (std::optional<BandMode> last = ReadBandModeFile()) {
        // An empty mode text yields an empty string here, which matches neither letter below, so
        // the current mode stays.
        s.QsoFields[10] = last->mode.substr(0, 1);
        s.QsoFields[9] = last->band;
    }
    if (s.QsoFields[10] == "S") {
        s.CurrentModeText = "SSB";
        s.ReportModeCode = 7;
    } else if (s.QsoFields[10] == "C") {
        s.CurrentModeText = "CW";
        s.ReportModeCode = 8;
    }
    // Comes after the stored mode is taken over, because the category overrules it.
    ApplyCategoryMode(s);
    platform::SetColour(3, 5);
    if (s.WorkMode != 0) SetQsoClockTime(s);
    s.QsoFields[1].clear();
    s.QsoFields[4].clear();
    // QsoFields[9] holds the band to go on with, from the file when there is one. It replaces the
    // band of the record just copied.
    s.QsoFields[2] = s.QsoFields[9];
    return Step::EntryScreenPerQso;
}

Step EntryScreenPerQso(EntryState& s) {
    ShowMiniResult(s);
    s.BandListMode = 0;
    // A text without a number value cannot be a band, so the chain goes by way of StepBand to the
    // table.
    if (platform::Val(s.QsoFields[2]) != 0) {
        s.BandChoiceText = s.QsoFields[2];
        return Step::ApplyBand;
    }
    platform::SetColour(4, 5);
    ShowEntryHeader(s);
    return Step::StepBand;
}

Step StepBand(EntryState& s) {
    platform::SavePage(2);
    // Runs through 10, 15, 20, 40, 80 and 160 and then back to 10, as 5 is the last index of
    // kBandTexts.
    s.BandIndex = s.BandIndex == 5 ? 0 : static_cast<int16_t>(s.BandIndex + 1);
    return Step::SetBandFromIndex;
}

Step SetBandFromIndex(EntryState& s) {
    s.BandChoiceText = BandTextOfIndex(s.BandIndex);
    return Step::ApplyBand;
}

Step ApplyBand(EntryState& s) {
    s.LastKey = 0;
    // An index outside the table arrives here as an empty text: the screen is redrawn and the band
    // stays unchanged.
    if (s.BandChoiceText.empty()) return Step::RedrawEntryScreen;
    s.BandButton = static_cast<int16_t>(BandButtonOf(s.BandChoiceText));
    // StepBand leads back here with a table text or an empty one, so this detour is made once at
    // most and cannot loop.
    if (s.BandButton == 0) return Step::StepBand;  // a band outside the table: the next one
    s.QsoFields[2] = s.BandChoiceText;
    platform::Locate(20, 32);
    s.QsoFields[7] = common::BandCodeOf(s.QsoFields[2]);
    return Step::RedrawEntryScreen;
}

Step ToggleEntryMode(EntryState& s) {
    // Changes the text alone. RedrawEntryScreen brings the mode letter, ReportModeCode and reports
    // into line, and sets the mode back if the category allows just the other one.
    s.CurrentModeText = s.CurrentModeText == "CW" ? "SSB" : "CW";
    return Step::RedrawEntryScreen;
}

Step RedrawEntryScreen(EntryState& s) {
    // Cleared before leaving, so one request gives one restart.
    if (s.RestartRequest == 1) {
        s.RestartRequest = 0;
        return Step::RestartEntryProgram;
    }
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(15, 5);
    Select(s, FontMonoPlus);
    common::PrintCentredPixel(ctx, 11, " " + s.ContestTitle + " ");
    platform::SetColour(35, 5);
    common::PrintCentredPixel(ctx, 9.5f, s.StationCallText);
    SelectScreenFont(s);

    std::string categoryText;
    if (auto record = common::FindCategoryRecord(s.CategoryCode)) categoryText = record->name;
    platform::SetColour(7, 5);
    Select(s, FontMonoSmall);
    common::PrintCentredPixel(ctx, 12.5f,
                              "Categ: " + common::TrimTrailingBlanks(s.CategoryCode) + " - " +
                                  common::TrimTrailingBlanks(categoryText));
    SelectScreenFont(s);

    if (s.CurrentModeText == "CW" || s.CurrentModeText == "SSB") {
        // Tested before ApplyCategoryMode corrects the mode. The other way round, a forbidden mode
        // would already be gone and the warning would not appear.
        const std::string_view warning = common::SingleModeWarning(s.CategoryCode, s.CurrentModeText == "CW");
        if (!warning.empty()) ModeWarning(s, std::string(warning).c_str());
    }
    ApplyCategoryMode(s);

    platform::SetColour(8, 7);
    const std::vector<common::QsoRecord>& records = UpToDateLog(s).Records();
    const auto count = static_cast<int32_t>(records.size());
    if (count != 0) {
        s.QsoRecordBuffer = records.back();
        common::CopyRecordToFields(records.back(), s.QsoFields);
        FormatQsoFields(s.QsoFields);
        platform::Locate(4, 6);
        s.BandPanelRedraw = 1;
        ShowBandList(s, s.BandListMode);
        // The last record was copied in as a starting point and brought its call along; the new
        // QSO begins without one.
        s.QsoFields[1].clear();
    }
    DrawBandModeButtons(s);
    SetDefaults(s, count);
    // In direct work mode a new QSO takes the clock's time, also when a band or mode change comes
    // back here: the last QSO's time, reloaded above, would otherwise stay when TAB skips the clock.
    if (s.WorkMode != 0) SetQsoClockTime(s);

    // Picks up an entry broken off at the received report: the call comes back from SavedCall and
    // the call field is skipped. It stands after SetDefaults so that the reports and the sent
    // exchange are filled by then.
    if (s.ResumeReportEntry == 1) {
        s.QsoFields[1] = s.SavedCall;
        s.ResumeReportEntry = 0;
        return Step::EnterReceivedReport;
    }
    if (s.KeepQsoTime != 0) return Step::ShowEntryInfo;
    if (s.WorkMode != 0) {
        platform::SetColour(platform::ForeColour(), 0);
        platform::Locate(20, 51);
        platform::Print(s.QsoFields[5]);
        platform::Locate(20, 60);
        platform::Print(s.QsoFields[3]);
        // Without the request WorkstationEntry goes straight on to ShowEntryInfo, so no prompt
        // interrupts direct entry.
        s.WorkstationEntryRequest = 0;
    }
    return Step::WorkstationEntry;
}

Step WorkstationEntry(EntryState& s) {
    if (s.WorkstationEntryRequest != 64) return Step::ShowEntryInfo;
    s.WorkstationEntryRequest = 0;
    common::ShowHelpLineEntry(s.ctx, "[ESC]Terug. Toets Werkstation nummer");
    ShowEntryHeader(s);
    platform::Locate(20, 22);
    s.LastKey = 17;
    EditFieldEntry(s, 1, s.LastKey, 0, s.WorkstationText, 15, 26);
    // Leaving the field with 1 in LastKey skips the storing below.
    if (s.LastKey == 1) {
        platform::SavePage(2);
        return Step::ShowEntryInfo;
    }
    // A text with no number value, such as a blank or 0, is stored as a dash.
    if (platform::Val(s.WorkstationText) == 0) s.WorkstationText = "-";
    platform::SetColour(0, 0);
    common::DrawBoxEntry(s.ctx, 18, 20, 21, 24);
    common::WriteWorkstationNumber(s.WorkstationText);
    return Step::ShowEntryInfo;
}

Step ShowEntryInfo(EntryState& s) {
    const bool workstations = s.WorkstationMode == 1;
    common::ShowHelpLineEntry(
        s.ctx, workstations ? "[F6]WST wijzigen [PgUp]Band  [PgDn]Mode  [TAB]Info  [ESC]Menu"
                            : "~F6WST wijzigen [PgUp]Band  [PgDn]Mode  [TAB]Info  [ESC]Menu");
    platform::SetColour(3, 0);
    platform::Locate(25, 69);
    platform::Print("Ct+F12");
    platform::SetColour(7, 0);
    platform::Print("Hmenu");
    const auto count = s.QsoFile.Count();
    // HideInfoPanel holds the panel back for one pass, as it is reset below. The instructions of
    // an empty log ignore it.
    if (s.HideInfoPanel == 0 && count >= 1) DrawQsoNumberPanel(s, count);
    if (count == 0) DrawEmptyLogText(s);
    s.HideInfoPanel = 0;
    return Step::CallField;
}

}  // namespace qsoentry
