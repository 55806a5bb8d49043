// The base-data form: the 19 fields of a contest's base data (station call, category, province,
// base name, clock mode, section, title, date, start time, station address, operators, contest
// manager), their checks, help lines, code pickers and the confirmation "J". The new-contest
// program runs it as it stands; the base-data change program runs the same engine driven by its
// table of differences (BaseDataFormVariant).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/code_picker.h"
#include "common/screen_context.h"

namespace common {

// The values the form edits (program-wide state of both programs).
struct BaseDataFormState {
    std::string StationCall, CategoryCode, ProvinceCode;
    std::string ClockModeText;  // the one typed character
    int ClockMode = 0;
    std::string ModeText;       // the mode text shown beside it
    std::string SectionCode, ContestTitle, ContestDate, StartTime;
    std::string OperatorCalls, OperatorCallsMore;
    // 1 manager name, 2 manager mail, 3 manager postal address, 4 manager postcode and place,
    // 5 station name, 6 section code, 7 station postal address, 8 postcode (8) + place.
    std::array<std::string, 9> AddressLines;

    // Field 4 (new contest only).
    std::string BaseName;          // the accepted base name
    std::string ProposedBaseName;  // "QUAM" + yy + nn
    std::string ServerBaseName;    // "SERVER" + yy
    std::string ShownBaseName;     // the one of the two that field 4 offers
    int ServerSetting = 0;
    std::string PreviousBaseName;  // of the contest in work at start: refused as the new name
    std::string DataFolder;        // where the new contest's files will lie
    std::string ContestYear;       // two digits of the proposed contest date's year

    CodePickArray CodePick;
};

enum class FormEnd {
    Confirmed,  // "J" in the confirmation
    Escape,     // ESC in field 1
    At,         // "@" accepted as the call
    Abandon,    // F10 in the confirmation (change form)
};

// One code field (category 2, province 3, section 6).
struct FormCodeField {
    std::string_view listFile;  // in Inifiles
    int clearRow = 0, clearBlanks = 0, clearFg = 4;  // cleared before the hint (0: nothing)
    std::string hint;
    int backBlanksRow = 0, backBlanks = 0;           // cleared when going back (0: nothing)
    int textChars = 25;                              // characters of the list text shown
    bool typedBeforeLookup = false;  // typed code printed in 7 on 5 before the look-up
    bool typedAfterEdit = false;     // typed code printed in 11 on 5 after the edit
};

struct BaseDataFormVariant {
    bool baseNameField = true;   // field 4
    bool explanations = true;    // the explanation box of fields 1 to 7
    bool serverKey = true;       // F4 in field 1
    int procedureFg = 7;         // colours the edit procedure leaves: this on 5
    std::array<std::string_view, 20> help{};  // per field; an empty text shows none
    int field1Blanks = 57;
    FormCodeField category, province, section;
    int noSectionBg = 5;         // background of "Geen deelname"
    bool clockEmptyIsZero = true;
    bool clockDigitReprinted = true;
    bool titleDefault = true;
    bool titleReprinted = true;
    int dateLengthMessageFg = 7;
    int operatorsFg = 11;
    bool operatorsEmptyTakesCall = true;
    std::string_view afterOperatorsHelp;  // shown when field 15 is accepted ("" none)
    std::string_view confirmHelp = "[ESC]Terug";
    int boxArrowFirst = 54, boxArrowLast = 56, boxArrowColumn = 55;
    bool f10AndWheel = false;    // F10 spot and key, the wheel as ESC
    void (*picker)(ScreenContext&, std::string_view, CodePickArray&) = nullptr;
};

const BaseDataFormVariant& NewContestForm();
const BaseDataFormVariant& BaseDataChangeForm();

// The engine: always starts at field 1, ends only as FormEnd says. Draws over the screen the
// program has shown; writes no file.
FormEnd RunBaseDataForm(ScreenContext& ctx, const BaseDataFormVariant& variant,
                        BaseDataFormState& state);

// --- The checks, on their own ----------------------------------------------------------

// ddmmyy: six digits forming a real date of 20yy.
bool ContestDateValid(const std::string& text);
// Empty, or HHMM with hours 00-23 and minutes 00-59.
bool StartTimeValid(const std::string& text);
// The number formed by the leading digits (0 for none).
int LeadingNumber(const std::string& text);
// The 26-character text of clock modes 0 to 4 ("" for another number).
std::string ClockModeName(int mode);
// Why a base name cannot be used; "" when it can. Texts are help-line texts.
std::string BaseNameProblem(const std::string& name, const std::string& previous,
                            const std::string& dataFolder);

// The QSO file name field of a contest split as both base-data programs read it: the file name
// is the part behind the last "\" found from the third character on (else the whole field), the
// base name that file name up to its first ".".
std::string FileNameOfDataFile(const std::string& dataFileName);
std::string BaseNameOfDataFile(const std::string& dataFileName);

// --- The screen both programs show --------------------------------------------------------

// What the base-data screen shows: the title line, the nine values of the upper block (rows 5 to
// 13), the data folder and the station's address and operators.
struct BaseDataScreen {
    std::string title;                // centred at row 2.8 in the title font
    std::array<std::string, 9> values;
    std::string dataFolder;           // its last 40 characters at row 8, column 35
};
void DrawBaseDataScreen(ScreenContext& ctx, const BaseDataScreen& screen,
                        const BaseDataFormState& state);
// The contest-manager block on rows 19 to 22: values behind their labels, or at `valueColumn`.
void ShowManagerBlock(ScreenContext& ctx, const BaseDataFormState& state, int valueColumn = 0);
// The info box with one line of text; the help line shows the maker's contact address
// (ContactMailAddress of the links settings).
void ShowInfoBox(ScreenContext& ctx, const std::string& text);

// Saves the screen and draws the explanation box (rows 18 to 23, columns 28 to 53).
void DrawExplanationBox(ScreenContext& ctx);

}  // namespace common
