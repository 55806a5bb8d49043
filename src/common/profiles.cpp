/*
 * Holds the table of ways in which the programs differ in screen handling, date text, mouse, sort
 * files and colours. Base supplies the common values, BuildTable takes a copy for each program and
 * overwrites single fields, and TheTable keeps the finished result. ProfileOf searches it by
 * enumerator and FindProfile by name, and both hand out entries of that one table, not copies.
 * Entries refer to colour files and panels by address, so those objects must last as long as the
 * table.
 */
#include "common/profiles.h"

#include "common/message_panel.h"
#include "platform/paths.h"

#include <tuple>

namespace common {

namespace colour_files {
const ColourSchemeVariant Processing{"temp\\Kleurnre", 5, PresetStart::FileOrZero, false};
const ColourSchemeVariant MainMenu{"temp\\Kleurnrp", 5, PresetStart::ProgramPreset, false};
const ColourSchemeVariant Settings{"temp\\Kleurnra", 5, PresetStart::ProgramPreset, false};
const ColourSchemeVariant EntryBody{"temp\\Kleurnrc", 5, PresetStart::FileOrZero, false};
const ColourSchemeVariant EntryPanels{"temp\\Kleurnrz", 6, PresetStart::FileOrZero, false};
const ColourSchemeVariant NewContest{"temp\\Kleurnrn", 5, PresetStart::FileOrZero, false};
// Names the same file as NewContest, so both variants meet in one stored preset; they differ only
// in the last flag.
const ColourSchemeVariant BaseData{"temp\\Kleurnrn", 5, PresetStart::FileOrZero, true};
const ColourSchemeVariant Cabrillo{"temp\\Kleurnrh", 5, PresetStart::FileOrZero, false};
const ColourSchemeVariant Soapbox{"temp\\Kleurnrd", 5, PresetStart::FileOrZero, false};
const ColourSchemeVariant Adif{"temp\\Kleurnrg", 5, PresetStart::FileOrZero, false};
const ColourSchemeVariant TextLog{"temp\\Kleurnri", 5, PresetStart::FileOrZero, false};
const ColourSchemeVariant Export{"temp\\Kleurinh", 5, PresetStart::FileOrZero, false};
const ColourSchemeVariant IndexEditor{"temp\\Kleurinl", 5, PresetStart::FileOrZero, false,
                                      ColourFileForm::Ega, 17};
const ColourSchemeVariant ProvinceEditor{"temp\\Kleurinq", 5, PresetStart::FileOrZero, false,
                                         ColourFileForm::Ega, 1};
}  // namespace colour_files

namespace {

using CR = CentreRule;
using HE = HelpLineEnd;
using DF = DateForm;
namespace cf = colour_files;

constexpr FixedPosition kFree{};

// The base every program starts from; each entry below states only where it differs.
ProgramProfile Base(Program p, std::string_view name) {
    // Filled by position: a field added to or moved within ProgramProfile must be matched here, or
    // values slide into neighbouring fields, often without a compile error.
    return ProgramProfile{
        p,      name,  0.4,   1.0f,  CR::RoundHalfEven, HE::CursorToRow2, DF::Digits, false,
        ". Wk ", 0.2,  true,  8,     1,                 80,               kFree,      false,
        "",     "",    nullptr, nullptr, false,         nullptr};
}

struct Table {
    // Must match the number of add calls below, which is 16: four from the first blocks and pair,
    // two for entry and processing, three from the second loop and seven after it.
    ProgramProfile entries[16];
};

Table BuildTable() {
    Table t{};
    int i = 0;
    // Does not check i against the array size, so another program needs a larger array first. The
    // order of the calls is free for look-ups by enumerator, except that the first entry is also
    // ProfileOf's fallback.
    auto add = [&](ProgramProfile p) { t.entries[i++] = p; };

    {
        auto p = Base(Program::QUAMBEG, "QUAMBEG");
        p.doubleClickWindow = 0.3;
        p.colour = &cf::MainMenu;
        p.panel = &panels::MainMenu;
        add(p);
    }
    {
        auto p = Base(Program::QUAM, "QUAM");
        p.helpLineEnd = HE::StayAfterText;  // its help line ends without moving the cursor
        p.colour = &cf::Settings;
        add(p);
    }
    for (auto [prog, name, colour] :
         {std::tuple{Program::QUAMSTRT, "QUAMSTRT", &cf::NewContest},
          std::tuple{Program::QUAMWIJZ, "QUAMWIJZ", &cf::BaseData}}) {
        auto p = Base(prog, name);
        p.helpLineEnd = HE::Colours0On3;
        p.dateForm = DF::MonthName;
        // The true marks a set position, in place of the kFree that Base gives.
        p.societyAge = FixedPosition{true, 23.3f, 69.0f};
        p.colour = colour;
        add(p);
    }
    {
        auto p = Base(Program::Quaminpt, "Quaminpt");
        p.centre = CR::IntegerDivision;
        p.dateForm = DF::MonthName;
        p.sortShowsWaitLine = true;
        p.sortFile = "temp\\Inputdat.tmp";
        p.colour = &cf::EntryBody;
        // The only entry with a second variant; code using colour2 must expect null elsewhere.
        p.colour2 = &cf::EntryPanels;
        p.panel = &panels::Entry;
        add(p);
    }
    {
        auto p = Base(Program::Quamverw, "Quamverw");
        p.centre = CR::IntegerDivision;
        p.dateForm = DF::MonthName;
        p.sortFile = "temp\\Datsort1";
        p.sortFile2 = "temp\\Datsort3";
        p.colour = &cf::Processing;
        p.panel = &panels::Processing;
        add(p);
    }
    // All rows must have one tuple type for the list to be deduced, so a plain nullptr cannot
    // stand in for a missing panel; such a program needs its own block.
    for (auto [prog, name, colour, panel] :
         {std::tuple{Program::QUAMTCAB, "QUAMTCAB", &cf::Cabrillo, &panels::Cabrillo},
          std::tuple{Program::QUAMADIF, "QUAMADIF", &cf::Adif, &panels::Adif},
          std::tuple{Program::QUAMTLOG, "QUAMTLOG", &cf::TextLog, &panels::TextLog}}) {
        auto p = Base(prog, name);
        p.helpLineEnd = HE::Colours3On0;
        p.settlePause = 0.15;
        p.sortShowsWaitLine = true;
        // Cabrillo and ADIF share one sort file, while the text log has its own.
        p.sortFile = prog == Program::QUAMTLOG ? "temp\\QUAMlog.tmp" : "temp\\Datcabrl.tmp";
        if (prog == Program::QUAMTLOG) p.societyAge = FixedPosition{true, 22.3f, 70.0f};
        p.colour = colour;
        p.panel = panel;
        add(p);
    }
    {
        auto p = Base(Program::EXPTQUAM, "EXPTQUAM");
        p.helpLineEnd = HE::StayAfterText;
        p.dateForm = DF::MonthName;
        p.settlePause = 0.15;
        p.colour = &cf::Export;
        add(p);
    }
    {
        auto p = Base(Program::Quamsumm, "Quamsumm");
        p.helpLineEnd = HE::StayAfterText;
        p.readMouseStateMeasures = false;  // clicks convert with the cell kept at start-up
        p.flagBlockWidth = 7;
        // Narrower than the base range of 1 to 80.
        p.framesBodyLeft = 3;
        p.framesBodyRight = 78;
        p.colour = &cf::Soapbox;
        add(p);
    }
    {
        auto p = Base(Program::BONUSMRK, "BONUSMRK");
        p.doubleClickWindow = 0.3;
        // The same file as Quamverw's sortFile2; a change to one name must consider the other.
        p.sortFile = "temp\\Datsort3";
        p.colour = &cf::Processing;
        // The preset file is also Quamverw's, which uses it without this flag; DUPESCAN treats it
        // as read-only too.
        p.colourReadOnly = true;
        p.panel = &panels::Multiplier;
        add(p);
    }
    {
        auto p = Base(Program::DUPESCAN, "DUPESCAN");
        p.helpLineEnd = HE::StayAfterText;
        p.colour = &cf::Processing;
        p.colourReadOnly = true;
        p.panel = &panels::DupeCheck;
        add(p);
    }
    {
        auto p = Base(Program::INDEXEN, "INDEXEN");
        p.doubleClickWindow = 0.3;
        p.helpLineEnd = HE::StayAfterText;
        p.dateWeekIsToday = true;
        // Lacks the blank after the dot that the base text has, so the date text is one character
        // shorter.
        p.dateWeekSeparator = ".Wk ";
        p.colour = &cf::IndexEditor;
        add(p);
    }
    {
        auto p = Base(Program::REGIOLST, "REGIOLST");
        p.doubleClickWindow = 0.3;
        p.helpLineEnd = HE::StayAfterText;
        p.colour = &cf::ProvinceEditor;
        add(p);
    }
    {
        // The only entry that sets no colour file; its pointer stays null and must be tested
        // before use, as SetupOutputScreen does.
        auto p = Base(Program::Quamupd1, "Quamupd1");
        p.doubleClickWindow = 0.3;
        p.printAtCellClampBelow = 2.0f;
        p.readMouseStateMeasures = false;
        add(p);
    }
    return t;
}

const Table& TheTable() {
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid.
    static const Table table = BuildTable();
    return table;
}

}  // namespace

const ProgramProfile& ProfileOf(Program program) {
    for (const auto& p : TheTable().entries)
        if (p.program == program) return p;
    return TheTable().entries[0];  // every enumerator has an entry
}

const ProgramProfile* FindProfile(std::string_view name) {
    // Case does not matter, so "quamadif" finds QUAMADIF; an unknown name gives null, unlike
    // ProfileOf, which returns an entry in every case.
    for (const auto& p : TheTable().entries)
        if (platform::EqualsNoCase(p.name, name)) return &p;
    return nullptr;
}

}  // namespace common
