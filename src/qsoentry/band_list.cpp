/*
 * Selects the logged QSOs of the current band and mode, writes their record numbers to a scratch
 * file and shows them by the page at the top of the entry screen. ShowBandList drives a display:
 * BuildBandList refreshes list and file, PageBandList moves the window, and a loop draws it.
 * ShowLastQsoPanel finds its QSO through the scratch file, so a build has to come first. Both
 * drawing functions borrow QsoFields to format records and meanwhile keep the entry's fields 1 to
 * 6 in the one SavedQsoFields array.
 */
#include "qsoentry/band_list.h"

#include <algorithm>
#include <utility>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/qso_file.h"
#include "common/record_text.h"
#include "common/sort_file.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/recordfile.h"
#include "platform/screen.h"
#include "qsoentry/dx_info.h"
#include "qsoentry/entry_screen.h"
#include "qsoentry/fonts.h"
#include "qsoentry/log_tables.h"
#include "qsoentry/qso_fields.h"
#include "qsoentry/startup.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {
constexpr size_t kBandListNumberOffset = 8;  // after the eight zero bytes
}  // namespace

std::string BandListCode(std::string_view bandText) {
    const std::string band = common::TrimTrailingBlanks(bandText);
    static const std::pair<const char*, const char*> kCodes[] = {
        {"10", "1"}, {"20", "2"}, {"40", "4"}, {"15", "5"}, {"160", "6"}, {"80", "8"}};
    for (const auto& [text, code] : kCodes)
        if (band == text) return code;
    return {};
}

std::vector<int32_t> BandListOf(const std::vector<common::QsoRecord>& qsos,
                                std::string_view bandCode, char modeLetter) {
    std::vector<int32_t> list;
    // A band text outside the table has the code "", which gives an empty list here and keeps
    // bandCode[0] below within the text.
    if (bandCode.size() != 1) return list;
    for (size_t i = 0; i < qsos.size(); ++i) {
        const std::string_view raw = qsos[i].Bytes();
        // The band code and the mode letter are compared in the raw record at offsets 13 and 38,
        // without filling a field set for each QSO.
        if (raw[13] == bandCode[0] && raw[38] == modeLetter)
            list.push_back(static_cast<int32_t>(i + 1));
    }
    return list;
}

// With 120 entries command 0 shows 86-120, and command 1 then gives 51-85, 16-50 and 1-35. Going
// back with command 2 the pages count from the oldest one: 36-70, 71-105 and, clamped, 86-120.
BandListWindow PageBandList(int32_t& top, int32_t count, int command) {
    if (command == 0) {
        top = count;
    } else if (command == 1) {
        top -= kBandListPage;
        // Keeps the oldest page full: from 16-50 the new top would be 15, and it becomes 35. With
        // only 20 entries the clamp below brings 35 back to 20, and the window is 1-20.
        if (top < kBandListPage + 1) top = kBandListPage;
    } else if (command == 2) {
        top += kBandListPage;
    }
    if (top > count) top = count;
    BandListWindow w;
    w.last = top;
    w.first = top - (kBandListPage - 1);
    if (w.first > w.last) w.first = w.last;
    if (w.first < 1) w.first = 1;
    // Matters when last is 0: first has just been raised to 1 and drops to 0, so the count line of
    // an empty list reads 0-0.
    if (w.first > w.last) w.first = w.last;
    return w;
}

std::string BandListCountLine(const BandListWindow& w, int32_t count) {
    // The blanks wipe what a longer line left in the same place, as when 86-120 gives way to 1-35.
    return platform::Str(w.first) + "-" + std::to_string(w.last) + ". Totaal " +
           std::to_string(count) + std::string(7, ' ');
}

namespace {

std::string BandListRecord(int32_t number) {
    std::string record(kBandListRecordLength, '\0');
    platform::PutI32(record, kBandListNumberOffset, number);
    return record;
}

}  // namespace

// The list itself comes from the log tables; the file is its copy for BandListRecordNumber. It is
// either extended or written whole, and BandListWritten remembers for which log generation, band
// and mode it stands and how many entries it holds.
std::vector<int32_t> BuildBandList(EntryState& s) {
    const LogTables& log = UpToDateLog(s);
    // Noted so that EditFromBandList can have ListNumberStillValid check the log file the numbers
    // were taken from.
    s.BandListFile = log.Where().file.file;
    const char mode = s.CurrentModeText.empty() ? '\0' : s.CurrentModeText[0];
    const std::string code = BandListCode(s.QsoFields[2]);
    std::vector<int32_t> list = log.BandList(code, mode);
    EntryState::BandListWrite& written = s.BandListWritten;
    const std::string bandMode = code + mode;
    // The list only grew at its end since this program wrote the file: the new entries are
    // appended, so a store on a band of 50,000 QSOs does not write them all again.
    const auto count = static_cast<int64_t>(list.size());
    // Appending needs all of these to hold: same generation, same band and mode, no shorter list,
    // and a file of exactly the remembered length, such as 1440 bytes for 120 entries. If one
    // fails, the file is written anew.
    if (written.count >= 0 && written.generation == log.Generation() && written.bandMode == bandMode &&
        count >= written.count && platform::FileExists(kBandListFile) &&
        platform::FileLength(kBandListFile) == written.count * kBandListRecordLength) {
        // Should an append fail, the count stays -1, and the next build writes the whole file
        // instead of trusting a partly extended one.
        const int64_t from = std::exchange(written.count, -1);  // unknown until the appends are done
        if (count > from) {
            platform::RecordFile file(kBandListFile, kBandListRecordLength);
            for (int64_t i = from; i < count; ++i) file.Append(BandListRecord(list[static_cast<size_t>(i)]));
        }
        written.count = count;
        return list;
    }
    // Unknown again until the write below has succeeded, for the same reason as with the appends.
    written.count = -1;
    std::string bytes;
    bytes.reserve(list.size() * kBandListRecordLength);
    for (int32_t n : list) bytes += BandListRecord(n);
    platform::WriteScratchFile(kBandListFile, bytes);
    written = {log.Generation(), bandMode, count};
    return list;
}

int32_t BandListRecordNumber(int32_t entry) {
    platform::RecordFile list(kBandListFile, kBandListRecordLength,
                              platform::RecordFile::Access::ReadOnly);
    return platform::GetI32(list.Read(entry), kBandListNumberOffset);
}

void ShowBandList(EntryState& s, int command) {
    // Page 19 was saved by ShowLastQsoPanel before it drew. Putting it back is the whole display:
    // no list is built, the command is not carried out, and BandPanelRedraw stays set for the next
    // call.
    if (s.QsoPanelRestorePending == 1) {
        s.QsoPanelRestorePending = 0;
        platform::RestorePage(19);
        return;
    }
    SelectScreenFont(s);
    // The drawing loop puts each listed QSO into QsoFields, so the fields of the QSO being entered
    // are set aside first. BuildBandList still needs field 2 of the entry and therefore runs
    // before the loop.
    for (int i = 1; i <= 6; ++i) s.SavedQsoFields[i] = s.QsoFields[i];
    const std::vector<int32_t> list = BuildBandList(s);
    // Taken after the build, which brings the log tables up to date, because the numbers in the
    // list point into these records.
    const std::vector<common::QsoRecord>& qsos = s.Log.Records();
    const auto count = static_cast<int32_t>(list.size());
    const BandListWindow w = PageBandList(s.BandListTop, count, command);
    // The instructions of an empty log reach beyond the band list's panel: once the log holds a
    // QSO the top panel is drawn anew under the list.
    if (s.EmptyLogTextShown == 1 && !qsos.empty()) {
        DrawTopPanel(s);
        s.EmptyLogTextShown = 0;
        s.BandPanelRedraw = 1;
    }

    // The box and its title are drawn only on request; plain paging overwrites the entries and the
    // count line inside the existing box.
    if (s.BandPanelRedraw == 1) {
        platform::SetColour(6, 6);
        Select(s, FontBold);
        common::DrawBoxEntry(s.ctx, 4, 4, 11, 97);
        platform::SetColour(23);
        Select(s, FontDejaSmall);
        common::PrintAtCell(s.ctx, 7.8f, 3,
                            common::TrimTrailingBlanks(s.QsoFields[2]) + " m " +
                                s.CurrentModeText + " ");
        SelectScreenFont(s);
        s.BandPanelRedraw = 0;
    }
    platform::SetColour(3, 6);
    Select(s, FontBold);
    common::PrintAtCell(s.ctx, 7.9f, 10, BandListCountLine(w, count));
    // On an empty log the panel and its count line lie over the left half of the instructions:
    // they are written again, so a box or wait before the call field returns finds them whole.
    if (s.EmptyLogTextShown == 1 && qsos.empty()) DrawEmptyLogText(s);

    // An empty list has first 0 in the count line but starts at 1 here, so the loop to last 0 does
    // not run.
    const int32_t first = std::max<int32_t>(w.first, 1);
    s.BandListFirstEntry = first;
    for (int32_t r = first; r <= w.last; ++r) {
        Select(s, FontBold);
        platform::SetColour(7, 6);
        // Both steps count from 1: r is the entry in the list, and the value there is the record
        // number in the log.
        const common::QsoRecord& q = qsos[static_cast<size_t>(list[r - 1] - 1)];
        s.QsoRecordBuffer = q;
        common::CopyRecordToFields(q, s.QsoFields);
        FormatQsoFields(s.QsoFields);
        const int k = r - first + 1;
        // Entries run down five columns of seven rows, 19 positions apart. Entry 9 of the page
        // stands in group 1, at row 5, column 23; entry 35 in group 4, at row 10, column 80.
        const int group = (k - 1) / 7;
        platform::Locate(4 + (k - 1) % 7, 4 + 19 * group);
        platform::SetColour(3);
        platform::Print(s.QsoFields[3]);
        platform::SetColour(11);
        platform::Print(q.Multiplier() > 0 ? "\xF9" : " ");
        if (r == s.BandListPointedEntry)
            platform::SetColour(q.Get(common::QsoField::Mode) == "C" ? 14 : 15, 4);
        else
            platform::SetColour(11, 6);
        // The fixed width of 13 also covers a longer call left there by the page shown before.
        platform::Print(common::PadText(s.QsoFields[1], 13));
        // The first 28 entries fill the four left columns and get a divider after them; the fifth
        // column has none.
        if (k < 29) {
            platform::SetColour(7, 6);
            platform::Print("\xB3");
        }
    }
    SelectScreenFont(s);
    for (int i = 1; i <= 6; ++i) s.QsoFields[i] = s.SavedQsoFields[i];
}

void ShowLastQsoPanel(EntryState& s, int32_t entry) {
    common::ScreenContext& ctx = s.ctx;
    // Must come before any drawing, since ShowBandList takes the panel away by putting this page
    // back.
    platform::SavePage(19);
    for (int i = 1; i <= 6; ++i) s.SavedQsoFields[i] = s.QsoFields[i];
    const int32_t number = BandListRecordNumber(entry);
    common::ReadQsoRecord(s.QsoFile, number, s.QsoRecordBuffer, s.QsoFields);
    FormatQsoFields(s.QsoFields);
    const int16_t multiplier = s.QsoRecordBuffer.Multiplier();

    platform::SetColour(41, 41);
    common::DrawBoxHalo(ctx, 3, 24, 7, 57);
    platform::SetColour(28, 28);
    common::DrawBoxEntry(ctx, 3, 24, 7, 57);
    platform::SelectFont(ctx.ClockSecondsFont);  // FontMonoTiny
    platform::SetColour(14, 17);
    common::PrintCentredPixel(ctx, 3, " " + common::TrimTrailingBlanks(s.QsoFields[1]) + " ");
    auto label = [&ctx](float row, float column, const std::string& text) {
        platform::SetColour(41, 28);
        common::PrintAtCell(ctx, row, column, text);
    };
    auto value = [&ctx](float row, float column, const std::string& text, int fg = 0) {
        platform::SetColour(fg);
        common::PrintAtCell(ctx, row, column, text);
    };
    const std::string band = common::TrimTrailingBlanks(s.QsoFields[9]);
    label(4, 26, "Tijd : ");
    value(4, 31, s.QsoFields[7]);
    label(4.8f, 26, "Datum: ");
    value(4.8f, 31, s.QsoFields[8]);
    label(5.6f, 26, "Band :    m");
    value(5.6f, 31, band.empty() ? "Ongeldig" : band);
    label(4, 38, " Rstr : ");
    value(4, 44, s.QsoFields[4]);
    label(4.8f, 38, " Rstv : ");
    value(4.8f, 44, s.QsoFields[5]);
    label(5.6f, 38, " QSO  :");
    value(5.6f, 44, platform::Str(number) + "   ", 4);
    label(4, 50, "Wst: ");
    // A number whose value is 0, or a field without one, shows as a dash.
    value(4, 54, platform::Val(s.QsoFields[21]) == 0 ? "-" : s.QsoFields[21]);
    label(4.8f, 50, "Mod: ");
    value(4.8f, 54, s.QsoFields[10] == "C" ? "CW " : "SSB");
    if (multiplier > 0) {
        platform::SetColour(15, 41);
        common::PrintAtCell(ctx, 5.6f, 50, " Multi ");
    }
    SelectScreenFont(s);
    // Needs the shown QSO's call, so the entry's own fields are put back only at the end.
    ShowDxInfo(s, s.QsoFields[1]);
    platform::SetColour(17, 28);
    common::PrintCentredPixel(ctx, 6.6f, common::TrimTrailingBlanks(s.DxInfoTexts[1]));
    if (multiplier > 0) {
        platform::SetColour(15, 4);
        Select(s, FontBold);
        common::PrintAtCell(ctx, 13.2f, 71, " Mp ");
        SelectScreenFont(s);
    }
    for (int i = 1; i <= 6; ++i) s.QsoFields[i] = s.SavedQsoFields[i];
    // The panel lies over the band list, so the next full display has to draw the box and title
    // again.
    s.BandPanelRedraw = 1;
}

void ResetSearchIndex(EntryState& s) { common::ResetSortFile(s.ctx, s.SearchIndexPath); }

}  // namespace qsoentry
