// Program profiles: the small ways in which the programs' copies of the shared screen, mouse,
// date, help-line, sort and colour routines differ. One implementation of each routine reads
// the profile of the running program from its ScreenContext; nothing is copied per program.
#pragma once

#include <string_view>

namespace common {

// The sixteen programs that link the shared routines (the launcher links none).
enum class Program {
    QUAMBEG,   // main menu
    QUAM,      // settings
    QUAMSTRT,  // new contest
    QUAMWIJZ,  // base-data change
    Quaminpt,  // QSO entry
    Quamverw,  // log processing
    QUAMTCAB,  // Cabrillo log
    QUAMADIF,  // ADIF log
    QUAMTLOG,  // text log
    EXPTQUAM,  // export to drive
    Quamsumm,  // soapbox editor
    BONUSMRK,  // multiplier application
    DUPESCAN,  // duplicate check
    INDEXEN,   // prefix index editor
    REGIOLST,  // province list editor
    Quamupd1,  // updater
};

// Column rule of PrintCentred.
enum class CentreRule {
    RoundHalfEven,    // column = 41 - L / 2, halves to the even column
    IntegerDivision,  // column = 41 - (L \ 2)
};

// What ShowHelpLine does after the text.
enum class HelpLineEnd {
    CursorToRow2,   // cursor to row 2, column 1
    Colours3On0,    // colours 3 on 0, cursor stays
    Colours0On3,    // colours 0 on 3, cursor stays
    StayAfterText,  // nothing: cursor after the text, colours as the last bracket left them
};

// Form of FormatDutchDate's text.
enum class DateForm {
    MonthName,  // "Di 15 Dec 2026"
    Digits,     // "Di 15.12.2026"
};

// Where CycleColourScheme starts when it finds no file.
enum class PresetStart {
    FileOrZero,      // preset 0 unless the file holds one
    ProgramPreset,   // the program-wide preset read at start-up (ScreenContext::ColourPreset)
};

// What a colour file holds: red, green, blue and a preset number (the 256-colour programs), or an
// EGA colour number, a constant 1 and a step (the two list editors on the plain text screen).
enum class ColourFileForm { Rgb, Ega };

// One member of the colour-preset switch family: the file it keeps, the palette entry it sets.
struct ColourSchemeVariant {
    std::string_view file;          // e.g. "temp\\Kleurnre"
    int paletteEntry = 5;
    PresetStart start = PresetStart::FileOrZero;
    bool wholeNumberPreset = false;  // the preset is read into a whole number (base-data program)
    ColourFileForm form = ColourFileForm::Rgb;
    int egaDefault = 0;  // EGA form: the body colour while the file holds none
};

// The warning panel of DrawMessagePanel.
enum class PanelMark {
    RedBlanks,  // blanks in 7 on 4 on two rows, character 220 in 4 on 7 below
    RedBlocks,  // foreground 4 only: character 219 on two rows, character 220 below
    None,       // neither the square nor the mark (a plain panel)
};

struct MessagePanelLayout {
    bool measuredHalo = false;  // DrawBoxHalo (measures the font) instead of DrawBoxHaloFramed
    int haloFg = 8, haloBg = 8;
    int top = 9, left = 17, bottom = 20, right = 64;
    int ruleRow = 11, ruleColumn = 19, ruleLength = 41;  // length 0: no rule line
    int squareTop = 13, squareLeft = 22, squareBottom = 17, squareRight = 26;
    int markColumn = 24, markRow = 14;  // first of the mark's three rows
    PanelMark mark = PanelMark::RedBlanks;
    int afterFg = 4, afterBg = 7;
    // On the plain text screen a box of cells in the halo colours stands in for the pixel halo:
    // its corners, and the frame colour of the panel box drawn on 0.
    bool cellSurround = false;
    int surroundTop = 0, surroundLeft = 0, surroundBottom = 0, surroundRight = 0;
    int panelFg = 0;
    bool noHalo = false;  // the panel alone (the QSO entry program's error screens)
};

// Fixed position of ShowSocietyAge in programs whose copy takes no position.
struct FixedPosition {
    bool fixed = false;
    float row = 0, column = 0;
};

struct ProgramProfile {
    Program program;
    std::string_view name;              // the deliverable's file name
    double doubleClickWindow;           // MouseClicked: seconds after the release
    float printAtCellClampBelow;        // PrintAtCell: a row or column below this gives pixel 1
    CentreRule centre;
    HelpLineEnd helpLineEnd;
    DateForm dateForm;
    bool dateWeekIsToday;               // FormatDutchDateWeek ignores its input (prefix index editor)
    std::string_view dateWeekSeparator; // ". Wk ", or ".Wk " in the prefix index editor
    double settlePause;                 // MouseSettlePause: pause per round, seconds
    bool readMouseStateMeasures;        // ReadMouseState measures the current font first
    int flagBlockWidth;                 // DrawFlagBlock: blanks per bar
    int framesBodyLeft, framesBodyRight;  // DrawStandardFrames: columns of the colour-5 area
    FixedPosition societyAge;           // ShowSocietyAge without arguments
    bool sortShowsWaitLine;             // SortIndexFile first shows "Moment geduld. [Sorteren"
    std::string_view sortFile;          // the program's (first) sort file, "" when none
    std::string_view sortFile2;         // a second sort file, "" when none
    const ColourSchemeVariant* colour;  // the program's colour-preset file, nullptr when none
    const ColourSchemeVariant* colour2; // a second file (QSO entry: palette entry 6)
    bool colourReadOnly;                // reads another program's file at start, never switches
    const MessagePanelLayout* panel;    // DrawMessagePanel geometry, nullptr when not carried
};

// The profile of a program. Every program passes its own to its ScreenContext at start.
const ProgramProfile& ProfileOf(Program program);

// The profile of a deliverable by its name, without regard to case; nullptr when unknown.
const ProgramProfile* FindProfile(std::string_view name);

// Colour-preset files (the programs that share one point to the same variant).
namespace colour_files {
extern const ColourSchemeVariant Processing;      // "temp\Kleurnre", Quamverw (BONUSMRK, DUPESCAN read it)
extern const ColourSchemeVariant MainMenu;        // "temp\Kleurnrp", program-wide preset
extern const ColourSchemeVariant Settings;        // "temp\Kleurnra", program-wide preset
extern const ColourSchemeVariant EntryBody;       // "temp\Kleurnrc", palette entry 5
extern const ColourSchemeVariant EntryPanels;     // "temp\Kleurnrz", palette entry 6
extern const ColourSchemeVariant NewContest;      // "temp\Kleurnrn"
extern const ColourSchemeVariant BaseData;        // "temp\Kleurnrn", whole-number preset
extern const ColourSchemeVariant Cabrillo;        // "temp\Kleurnrh"
extern const ColourSchemeVariant Soapbox;         // "temp\Kleurnrd"
extern const ColourSchemeVariant Adif;            // "temp\Kleurnrg"
extern const ColourSchemeVariant TextLog;         // "temp\Kleurnri"
extern const ColourSchemeVariant Export;          // "temp\Kleurinh" (carried, never switched)
extern const ColourSchemeVariant IndexEditor;     // "temp\Kleurinl", EGA form, default EGA 17
extern const ColourSchemeVariant ProvinceEditor;  // "temp\Kleurinq", EGA form, default EGA 1
}  // namespace colour_files

}  // namespace common
