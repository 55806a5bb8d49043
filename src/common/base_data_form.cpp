// The base-data form at work: the checks of its values, the two programs' tables of
// differences, and the state machine that walks the fields, edits them and ends at the
// confirmation. It draws only the fields, their hints and the confirmation box; the screen
// around them, the info box and the explanation box are drawn in base_data_screen.cpp. It
// never writes a file.
#include "common/base_data_form.h"

#include "common/base_data_form_detail.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/code_list.h"
#include "common/dutch_date.h"
#include "common/field_editor.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/wait_key_upper.h"
#include "platform/fileops.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/screen.h"

namespace common {

namespace {
using base_data_detail::kExplanationPage;
using base_data_detail::PrintAt;
using base_data_detail::ShowExplanation;

// A different page from kExplanationPage, so saving the screen for the confirmation does not
// overwrite the one the explanation box saved.
constexpr int kConfirmPage = 2;
constexpr int kCallLength = 13;   // field 1
constexpr int kTitleLength = 25;  // field 7
const std::string kEsc(1, '\x1B');
// Marks "no result" in a CodePickArray: in element 0 after the picker when nothing was chosen, in
// element 1 after a look-up that found no text.
const std::string kNoChoice = "==";
// A negative count gives an empty string. Without the clamp, a text longer than its field would
// turn length minus size into a huge unsigned count.
std::string Blanks(int n) { return std::string(n > 0 ? n : 0, ' '); }
std::string Arrow() { return std::string(" ") + static_cast<char>(17) + " "; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// --- Checks ------------------------------------------------------------------------------

bool ContestDateValid(const std::string& t) {
    // Only the verdict of the parse is wanted here; the date parts are dropped.
    DateParts d;
    return ParseDdmmyy(t, d);
}

// Empty passes, so Field9 accepts a field the user has cleared. "2359" passes, while "2400" fails
// on the hours and "1260" on the minutes. The digit loop must come before the arithmetic, which
// assumes four digits.
bool StartTimeValid(const std::string& t) {
    if (t.empty()) return true;
    if (t.size() != 4) return false;
    for (char c : t)
        if (!IsDigit(c)) return false;
    const int hh = (t[0] - '0') * 10 + (t[1] - '0');
    const int mm = (t[2] - '0') * 10 + (t[3] - '0');
    return hh <= 23 && mm <= 59;
}

// "12a" gives 12; "a12" and "" both give 0, so a caller cannot tell a typed zero from text without
// a leading digit.
int LeadingNumber(const std::string& text) {
    int n = 0;
    for (char c : text) {
        if (!IsDigit(c)) break;
        n = n * 10 + (c - '0');
        // Stops long input before the int can overflow: "123456789" ends at 123456. The result is
        // therefore exact only for small numbers, which is enough for callers that compare it with
        // 0 or 4.
        if (n > 100000) break;
    }
    return n;
}

// The texts are padded to one width, so printing one mode over another leaves no tail of the
// former text. The range test guards the array index.
std::string ClockModeName(int mode) {
    static const char* const kNames[] = {
        "Systeemtijd (standaard)   ", "Systeemtijd -1 uur.       ", "Aantal QSO.               ",
        "Syteemtijd. Rst als teller", "Aantal QSO. Rst als teller"};
    return mode >= 0 && mode <= 4 ? kNames[mode] : "";
}

std::string BaseNameProblem(const std::string& name, const std::string& previous,
                            const std::string& dataFolder) {
    // This check goes first because the name is put into file paths further down.
    if (!platform::IsSafePathName(name))
        return "Filenaam [" + name + "] is niet bruikbaar. Kies een andere naam.";
    if (name == previous)
        return "Voor nieuwe contest een [andere filenaam] dan de huidige gebruiken!";
    // With no data folder the prefix must stay empty: a lone backslash would point the test at the
    // root of the drive instead of the current folder.
    const std::string prefix = dataFolder.empty() ? "" : dataFolder + "\\";
    // Either file alone is enough to refuse the name, so half a contest left on disk also blocks
    // it.
    if (platform::FileExists(prefix + name + ".INF") || platform::FileExists(prefix + name + ".QLG"))
        return "Bestand [" + name + "] bestaat al. Kies een andere naam.";
    return "";
}

std::string FileNameOfDataFile(const std::string& field) {
    // Here i is the position just behind the character tested, so it is also where the file name
    // starts. "C:\DATA\A.QLG" matches at i = 8 and gives "A.QLG". The loop stops at 3, so a
    // backslash in the first two characters is not a separator: "\A.QLG" comes back whole. A field
    // shorter than three characters skips the loop.
    for (size_t i = field.size(); i >= 3; --i)
        if (field[i - 1] == '\\') return field.substr(i);
    return field;
}

std::string BaseNameOfDataFile(const std::string& field) {
    const std::string name = FileNameOfDataFile(field);
    // Without a dot, find returns npos and substr keeps the whole name. "A.B.QLG" gives "A", as
    // the first dot counts and not the last.
    return name.substr(0, name.find('.'));
}

// --- Variants ----------------------------------------------------------------------------

const BaseDataFormVariant& NewContestForm() {
    // Built once, on the first call, and alive until the program ends, so the form can hold a
    // plain reference to it.
    static const BaseDataFormVariant v = [] {
        BaseDataFormVariant f;
        // Indexed by field number, so element 0 is a filler. Inserting or dropping a line shifts
        // the help of the fields after it.
        f.help = {"",
                  "Toets roepnaam. [F4]Instelling voor servergebruik aan/uit. [ESC]Hoofdmenu",
                  "[F1]Keuze catagorie",
                  "[F1]Keuze provincie.",
                  "",  // field 4 builds its own
                  "Klok: [0] standaard. [1] in GMT. [2] als teller.",
                  "Voor afd.klassement. [F1]Keuze afdelingen",
                  "Geef een naam voor deze contest.  [ESC]Terug",
                  "Aanvangsdatum QUAM contest [ddmmjj]",
                  "Aanvangstijd in [HHMM] (GMT). Standaard 1200",
                  "Naam van de verantwoordelijke amateur. [F5]maakt veld leeg.",
                  " Postadres verantwoordelijke amateur. [F5]maakt veld leeg.",
                  "Postcode adres verantwoordelijke amateur. [F5]maakt veld leeg.",
                  "Plaats verantwoordelijke amateur. [F5]maakt veld leeg.",
                  "Callsign operator(s). Space tussen de calls.",
                  "Callsign Operators (vervolg). Space tussen de calls.",
                  "Contestmanager",
                  "Postadres contestmanager",
                  "Postcode en Woonplaats contestmanager",
                  "Mail adres voor de contest."};
        // The values follow the member order of FormCodeField: list file; row, count and colour of
        // the blanks before the hint; the hint; row and count of the blanks on going back; text
        // width; and the two flags for reprinting the typed code. A count of 0 switches that
        // clearing off.
        f.category = {"Categqu.ini", 7, 25, 4, "    [F1] Keuze  " + std::string(43, ' '), 6, 28,
                      55, false, false};
        f.province = {"Regiolst.ini", 0, 0, 4, "    [F1] keuze  " + std::string(15, ' '), 7, 28,
                      25, true, false};
        f.section = {"Afdeling.ini", 0, 0, 4, "    [F1] keuze  " + std::string(15, ' '), 0, 0,
                     25, false, true};
        f.picker = &PickFromCodeList;
        return f;
    }();
    return v;
}

const BaseDataFormVariant& BaseDataChangeForm() {
    // Starts as a copy of the new-contest table, so whatever is not set below follows a change
    // made there.
    static const BaseDataFormVariant v = [] {
        // The station address and operator fields keep the new-contest help lines.
        BaseDataFormVariant f = NewContestForm();
        // Takes field 4 out of the walk in both directions: field 3 goes on to 5, and 5 goes back
        // to 3.
        f.baseNameField = false;
        // Without the box no page is restored after an edit, so what the editor leaves on the
        // screen stays. That is why the title and the clock digit need no reprint in this form.
        f.explanations = false;
        f.serverKey = false;
        f.procedureFg = 11;
        f.help[1] = "Stationscall waarmee wordt gewerkt. ";
        f.help[2] = "[F1]Keuze categorie";
        f.help[3] = "[F1]Keuze provincie";
        f.help[5] = "[0]standaard. [1] in GMT. [2] als teller. [ESC]Terug [ENTER]verder";
        f.help[6] = "Voor afd.klassement. [F1]Keuze afdeling";
        f.help[7] = "Toets informatie voor scherm over deze contest.";
        f.help[8] = "Aanvangsdatum QUAM contest [ddmmjj].";
        f.help[9] = "Aanvangstijd in [HHMM] (UTC). Standaard 1200";
        for (int field = 16; field <= 19; ++field) f.help[field] = "";  // the manager's: none
        f.field1Blanks = 50;
        f.category = {"Categqu.ini", 7, 45, 4, "    [F1] Keuze " + std::string(35, ' '), 6, 45,
                      45, false, false};
        f.province = {"Regiolst.ini", 0, 0, 4, "    [F1] Keuze " + std::string(35, ' '), 7, 40,
                      45, false, false};
        f.section = {"Afdeling.ini", 0, 0, 4, "    [F1] Keuze " + std::string(15, ' '), 10, 28,
                     25, false, false};
        f.noSectionBg = 1;
        f.clockEmptyIsZero = false;
        f.clockDigitReprinted = false;
        f.titleDefault = false;
        f.titleReprinted = false;
        f.dateLengthMessageFg = 11;
        f.operatorsFg = 7;
        f.operatorsEmptyTakesCall = false;
        // Fields 16 to 19 have no help of their own here, and an empty help text draws nothing, so
        // this line stays up while they are filled in.
        f.afterOperatorsHelp = "Contestmanager gegevens";
        f.confirmHelp = "[F10]Terug zonder wijziging [ESC]terug";
        f.boxArrowFirst = 54, f.boxArrowLast = 58, f.boxArrowColumn = 54;
        f.f10AndWheel = true;
        f.picker = &PickFromCodeListBaseData;
        return f;
    }();
    return v;
}

namespace {

// The form as a state machine over field numbers 1..19 and 20 = the confirmation.
class FormRun {
public:
    // Holds references only: the variant and the state must outlive the run, and accepted values
    // go straight into the caller's state.
    FormRun(ScreenContext& ctx, const BaseDataFormVariant& v, BaseDataFormState& s)
        : ctx_(ctx), v_(v), s_(s) {}

    // Each field method returns the number of the field to show next: its own number to ask again,
    // a lower one for back, a higher one for forward. A negative number ends the run, with the
    // reason already put in end_ by Stop.
    FormEnd Run() {
        int field = 1;
        for (;;) {
            int next = 0;
            switch (field) {
                case 1: next = Field1(); break;
                // The last three arguments are the screen row, the field to go back to and the
                // field that follows.
                case 2: next = CodeField(2, v_.category, 6, 1, 3); break;
                case 3: next = CodeField(3, v_.province, 7, 2, v_.baseNameField ? 4 : 5); break;
                case 4: next = Field4(); break;
                case 5: next = Field5(); break;
                case 6: next = CodeField(6, v_.section, 10, 5, 7); break;
                case 7: next = Field7(); break;
                case 8: next = Field8(); break;
                case 9: next = Field9(); break;
                case 10: case 11: case 12: case 13: next = StationField(field); break;
                case 14: case 15: next = OperatorField(field); break;
                case 16: case 17: case 18: case 19: next = ManagerField(field); break;
                case 20: next = Confirm(); break;
            }
            if (next < 0) return end_;
            field = next;
        }
    }

private:
    // Places the cursor and edits; `procedure` fields leave the variant's colours afterwards.
    int Edit(int row, int col, int length, std::string& text, int entry, bool procedure) {
        platform::Locate(row, col);
        // The code works both ways: the entry value goes into the editor and the way the field was
        // left comes out. The callers read 0 as accepted and 1 in field 1 as ESC; the other keys
        // arrive as their key codes.
        int code = entry;
        EditFieldBaseData(ctx_, length, code, upper_, text, 14, 4);
        // Later prints that set no colour of their own use this one, such as the blanks Field1
        // writes in the variant without the server key.
        if (procedure) platform::SetColour(v_.procedureFg, 5);
        return code;
    }

    void Help(int field) {
        // An empty text leaves the previous help line standing; it does not clear it.
        if (!v_.help[field].empty()) ShowHelpLine(ctx_, v_.help[field]);
    }

    // A field shown again over the screen the explanation box saved: that screen still holds
    // the value of the field's previous visit, so the whole field is written, blanks included.
    void ShowValue(int row, int col, int length, const std::string& text) {
        platform::SetColour(11, 5);
        PrintAt(row, col, text + Blanks(length - static_cast<int>(text.size())));
    }

    // Explain and ExplainDone form a pair around the edit. The restore drops what was drawn in
    // between, the typed text included, so values that must stay visible are printed after
    // ExplainDone.
    void Explain(int field) {
        if (v_.explanations) ShowExplanation(ctx_, field);
    }
    void ExplainDone() {
        if (v_.explanations) platform::RestorePage(kExplanationPage);
    }

    int Stop(FormEnd e) {
        // Returns the negative number Run stops on, so a field can set the reason and leave in one
        // statement.
        end_ = e;
        return -1;
    }

    // Asks for the station call. Any key code other than 0 and ESC shows the field again. F4 first
    // switches between the proposed and the server base name, which changes what Field4 will
    // offer.
    int Field1() {
        Explain(1);
        Help(1);
        platform::SetColour(7, 5);
        platform::SetColour(4);
        PrintAt(6, 22, Blanks(v_.field1Blanks));
        upper_ = 1;
        std::string edit = s_.StationCall;
        const int code = Edit(5, 20, kCallLength, edit, 0, true);
        if (code == 1) return Stop(FormEnd::Escape);
        ExplainDone();
        if (v_.serverKey) {
            if (code == platform::key::F4) {
                platform::SetColour(7, 5);
                PrintAt(5, 35, Blanks(43));
                // Flips between 0 and 1, so a second F4 brings the proposed name back.
                s_.ServerSetting = 1 - s_.ServerSetting;
                if (s_.ServerSetting == 1) {
                    s_.ShownBaseName = s_.ServerBaseName;
                    platform::SetColour(1, 7);
                    PrintAt(5, 35, " Instelling voor servergebruik ");
                } else {
                    s_.ShownBaseName = s_.ProposedBaseName;
                }
            }
            ShowValue(5, 20, kCallLength, edit);
            platform::SetColour(7, 5);
            // Row 8 is where Field4 edits the name, so the user sees the effect of F4 before
            // reaching that field.
            PrintAt(8, 20, s_.ShownBaseName);
        } else {
            PrintAt(5, 34, Blanks(45));
        }
        if (code != 0) return 1;
        // Tested before the call is stored, so StationCall keeps its former value when the form
        // ends this way.
        if (edit == "@") return Stop(FormEnd::At);
        s_.StationCall = edit;
        // A call of fewer than four characters is stored but asked again, so the user goes on from
        // what was typed.
        return edit.size() < 4 ? 1 : 2;
    }

    // Shared by category, province and section. The code comes from typing or from the F1 picker,
    // and both ways pass through the same look-up before it is stored. Going back, picking nothing
    // or typing an unknown code leaves the stored value as it was; only a section without a number
    // clears it.
    int CodeField(int field, const FormCodeField& f, int row, int back, int next) {
        std::string& value = field == 2 ? s_.CategoryCode
                             : field == 3 ? s_.ProvinceCode
                                          : s_.SectionCode;
        const std::string list = std::string("Inifiles\\") + std::string(f.listFile);
        Explain(field);
        if (f.clearBlanks > 0) {
            platform::SetColour(f.clearFg, 5);
            PrintAt(f.clearRow, 22, Blanks(f.clearBlanks));
        }
        Help(field);
        platform::SetColour(7, 5);
        platform::SetColour(12);
        PrintAt(row, 20, f.hint);
        // Works on a copy; the state gets the code only after the look-up has found its text.
        std::string edit = value;
        int code = Edit(row, 20, 2, edit, row, false);
        ExplainDone();
        if (f.typedAfterEdit) {
            platform::SetColour(11, 5);
            PrintAt(row, 20, edit);
        }
        // A key that leaves the field other than F1 means back, and what was typed is dropped.
        if (code > 0 && code != platform::key::F1) {
            if (f.backBlanks > 0) PrintAt(f.backBlanksRow, 22, Blanks(f.backBlanks));
            return back;
        }
        if (code == platform::key::F1) {
            v_.picker(ctx_, list, s_.CodePick);
            edit = s_.CodePick[0];
            if (edit == kNoChoice) return field;
        }
        if (f.typedBeforeLookup) {
            platform::SetColour(7, 5);
            PrintAt(row, 20, edit);
        }
        // Empty, "0", "00" and text that does not begin with a digit all mean no section. This
        // must come before the look-up, which would otherwise ask the field again when the list
        // has no such code.
        if (field == 6 && LeadingNumber(edit) == 0) {
            s_.SectionCode.clear();
            platform::SetColour(10, v_.noSectionBg);
            PrintAt(10, 20, "Geen deelname" + Blanks(15));
            return 7;
        }
        // The look-up reads the code from element 0 and leaves its text in element 1. The code is
        // set here because a typed one has not been through the picker.
        s_.CodePick[0] = edit;
        LookupCodeText(list, s_.CodePick);
        if (s_.CodePick[1] == kNoChoice) return field;
        platform::SetColour(11, 5);
        PrintAt(row, 20, edit + "  ");
        platform::SetColour(10);
        // Clips the text to the variant's width; a shorter text is taken whole.
        platform::PrintLine(s_.CodePick[1].substr(0, f.textChars));
        value = edit;
        return next;
    }

    int Field4() {
        Explain(4);
        // Built here and not in the help table, because the name in it changes with F4 in field 1.
        ShowHelpLine(ctx_, "Gebruik bij voorkeur deze standaard naam:[ " + s_.ShownBaseName + "].");
        upper_ = 1;
        // Each visit starts from the offered name, not from the last attempt: a refused name is
        // not kept.
        std::string edit = s_.ShownBaseName;
        const int code = Edit(8, 20, 8, edit, 0, true);
        ExplainDone();
        if (code != 0) return 3;
        if (edit.size() < 3) return 4;
        const std::string problem = BaseNameProblem(edit, s_.PreviousBaseName, s_.DataFolder);
        if (!problem.empty()) {
            ShowHelpLine(ctx_, problem);
            std::string key;
            // Waits for a key because the repeated field writes its own help line over the message
            // at once.
            WaitKeyUpper(ctx_, key);
            return 4;
        }
        s_.BaseName = edit;
        return 5;
    }

    // Asks for the clock mode as one character. The mode is the number it forms, so a letter or an
    // empty field gives mode 0. With 5 to 9 the field is asked again, the former mode text stays,
    // and ClockMode holds the wrong number until a good one is typed.
    int Field5() {
        Explain(5);
        Help(5);
        std::string edit = s_.ClockModeText;
        if (edit.empty() && v_.clockEmptyIsZero) edit = "0";
        upper_ = 1;
        const int code = Edit(9, 20, 1, edit, 0, true);
        ExplainDone();
        // Field 4 exists only in the variant with a base name, so the way back differs.
        if (code != 0) return v_.baseNameField ? 4 : 3;
        s_.ClockModeText = edit;
        s_.ClockMode = LeadingNumber(edit.substr(0, 1));
        if (s_.ClockMode <= 4) s_.ModeText = ClockModeName(s_.ClockMode);
        if (v_.clockDigitReprinted) {
            platform::SetColour(11, 5);
            PrintAt(9, 20, edit);
        }
        platform::SetColour(10, 5);
        PrintAt(9, 24, s_.ModeText);
        return s_.ClockMode > 4 ? 5 : 6;
    }

    int Field7() {
        Explain(7);
        // Year "24" gives "QUAM contest 2024". It goes into the state before the edit, so it stays
        // there even when the user goes back.
        if (v_.titleDefault && s_.ContestTitle.empty())
            s_.ContestTitle = "QUAM contest 20" + s_.ContestYear;
        Help(7);
        upper_ = 0;
        std::string edit = s_.ContestTitle;
        const int code = Edit(11, 20, kTitleLength, edit, 0, true);
        ExplainDone();
        // Also done on the way back, as the restored screen holds the title of the previous visit.
        if (v_.titleReprinted) ShowValue(11, 20, kTitleLength, edit);
        if (code != 0) return 6;
        s_.ContestTitle = edit;
        return 8;
    }

    int Field8() {
        Help(8);
        const std::string message = " Ingeven als ddmmjj  ";
        upper_ = 0;
        std::string edit = s_.ContestDate;
        const int code = Edit(12, 20, 6, edit, 0, true);
        if (code != 0) return 7;
        // Kept apart from the date check because the message has its own colour for a wrong length
        // in each variant.
        if (edit.size() != 6) {
            platform::SetColour(v_.dateLengthMessageFg, 5);
            platform::PrintLine(message);
            return 8;
        }
        platform::SetColour(14, 5);
        if (!ContestDateValid(edit)) {
            platform::PrintLine(message);
            return 8;
        }
        std::string text = edit.substr(2, 2) + "-" + edit.substr(0, 2) + "-20" + edit.substr(4, 2);
        float day = 0;
        FormatDutchDateWeek(ctx_, text, day);
        platform::SetColour(12);
        platform::PrintLine(" > " + text.substr(0, 14) + " < ");
        s_.ContestDate = edit;
        return 9;
    }

    int Field9() {
        Help(9);
        // Fills in the default before the edit, so a cleared time shows 1200 again on the next
        // visit.
        if (s_.StartTime.empty()) s_.StartTime = "1200";
        std::string edit = s_.StartTime;
        const int code = Edit(13, 20, 4, edit, 0, true);
        if (code != 0) return 8;
        if (!StartTimeValid(edit)) return 9;
        s_.StartTime = edit;
        return 10;
    }

    int StationField(int field) {
        struct Place {
            int row, col, length, upper;
        };
        // Row, column, length and the upper_ value of fields 10 to 13. The last two share row 16:
        // postcode at column 20, place at column 38.
        static constexpr Place kPlaces[4] = {{14, 20, 30, 0}, {15, 20, 30, 0}, {16, 20, 7, 1},
                                             {16, 38, 30, 1}};
        const Place& p = kPlaces[field - 10];
        Help(field);
        upper_ = p.upper;
        // One address line holds two fields: the postcode in its first eight characters and the
        // place from index 8 on. Field 12 offers at most seven of those eight; a line of eight
        // characters or fewer has no place.
        const std::string& line8 = s_.AddressLines[8];
        std::string edit = field == 10   ? s_.AddressLines[5]
                           : field == 11 ? s_.AddressLines[7]
                           : field == 12 ? line8.substr(0, std::min<size_t>(7, line8.size()))
                                         : (line8.size() > 8 ? line8.substr(8) : "");
        const int code = Edit(p.row, p.col, p.length, edit, 0, false);
        platform::SetColour(11, 5);
        PrintAt(p.row, p.col, edit);
        if (code != 0) return field - 1;
        switch (field) {
            case 10:
                s_.AddressLines[5] = edit;
                // Copies the section code into the station's address. A changed section always
                // passes here again, since the walk from field 6 to the confirmation goes through
                // field 10.
                s_.AddressLines[6] = s_.SectionCode;
                break;
            case 11: s_.AddressLines[7] = edit; break;
            // Padded to exactly eight characters so the place begins at index 8: "1234AB" becomes
            // "1234AB  ". It is kept aside until field 13 is accepted, and only then is the whole
            // address line replaced.
            case 12: postcode_ = (edit + Blanks(8)).substr(0, 8); break;
            case 13: s_.AddressLines[8] = postcode_ + edit; break;
        }
        return field + 1;
    }

    int OperatorField(int field) {
        const int row = field == 14 ? 17 : 18;
        Help(field);
        upper_ = 1;
        std::string edit = field == 14 ? s_.OperatorCalls : s_.OperatorCallsMore;
        const int code = Edit(row, 20, 58, edit, 0, false);
        platform::SetColour(v_.operatorsFg, 5);
        PrintAt(row, 20, edit);
        if (code != 0) return field - 1;
        // Leaving the first operator field empty means the station call itself is the operator, in
        // the variant that asks for it. The second field may stay empty.
        if (field == 14 && edit.empty() && v_.operatorsEmptyTakesCall) {
            edit = s_.StationCall;
            PrintAt(row, 20, edit);
        }
        // The operators go into one field of the comma line.
        for (char& c : edit)
            if (c == ',') c = ' ';
        (field == 14 ? s_.OperatorCalls : s_.OperatorCallsMore) = edit;
        if (field == 15 && !v_.afterOperatorsHelp.empty())
            ShowHelpLine(ctx_, v_.afterOperatorsHelp);
        return field + 1;
    }

    int ManagerField(int field) {
        static constexpr int kLine[4] = {1, 3, 4, 2};
        static constexpr int kLength[4] = {30, 30, 30, 40};
        static constexpr int kUpper[4] = {0, 0, 1, 0};
        const int i = field - 16;
        const int row = 19 + i;
        Help(field);
        platform::SetColour(7, 5);
        upper_ = kUpper[i];
        std::string edit = s_.AddressLines[kLine[i]];
        const int code = Edit(row, 20, kLength[i], edit, 0, false);
        platform::SetColour(10);
        PrintAt(row, 20, edit);
        if (code != 0) return field - 1;
        s_.AddressLines[kLine[i]] = edit;
        // From field 19 this gives 20, the confirmation.
        return field + 1;
    }

    int Confirm() {
        // Saved before the help line and the box are drawn, so one restore removes both.
        platform::SavePage(kConfirmPage);
        ShowHelpLine(ctx_, v_.confirmHelp);
        platform::SetColour(8, 8);
        DrawBoxHaloFramed(ctx_, 19, 23, 23, 58);
        platform::SetColour(0, 0);
        DrawBox(ctx_, 19, 23, 23, 58);
        platform::SetColour(14);
        PrintCentred(ctx_, 21, " Gegevens in orde [J]a ");

        // Each spot yields the same string as its key, so a click and a key press take the same
        // path below: the arrow gives ESC and "[J]" gives "J".
        KeyClickVariant wait = BaseDataWindowWait();
        wait.spots.push_back(LabelSpot(23, v_.boxArrowFirst, v_.boxArrowLast,
                                       {23, v_.boxArrowColumn, Arrow(), 14, 4},
                                       {{23, v_.boxArrowColumn, Arrow(), 8, 0}}, kEsc));
        wait.spots.push_back(LabelSpot(21, 48, 50, {21, 48, "[J]", 14, 4},
                                       {{21, 48, "[J]", 14, 0}}, "J"));
        const std::string f10 = platform::ExtKey(platform::key::F10);
        if (v_.f10AndWheel) {
            wait.spots.push_back(LabelSpot(25, 24, 26, {25, 24, "F10", 14, 4},
                                           {{25, 24, "F10", 14, 0}}, f10));
            HotSpot wheel;  // anywhere, after the spots: one turn is one ESC
            wheel.row = 1, wheel.rowLast = 25, wheel.columnFirst = 1, wheel.columnLast = 80;
            wheel.doubleClick = false;
            // With no wheel movement it returns no key. Capturing this is fine, as the wait object
            // does not outlive this method.
            wheel.onPointer = [this](const KeyClickMouse& m) -> std::optional<std::string> {
                if (m.wheel == 0) return std::nullopt;
                WaitMouseIdleBounded(ctx_);
                return kEsc;
            };
            wait.spots.push_back(wheel);
        }
        const std::string key = WaitKeyOrClick(ctx_, wait).key;
        // Tested before the restore, so on F10 the confirmation box is still on the screen when
        // the form ends.
        if (v_.f10AndWheel && key == f10) return Stop(FormEnd::Abandon);
        platform::RestorePage(kConfirmPage);
        if (key == "J") return Stop(FormEnd::Confirmed);
        // Every other key, ESC included, goes back to the last field.
        return 19;
    }

    ScreenContext& ctx_;
    const BaseDataFormVariant& v_;
    BaseDataFormState& s_;
    // Handed to the editor with each edit; it keeps its value until a field sets another.
    int upper_ = 1;
    // The padded postcode between accepting field 12 and accepting field 13.
    std::string postcode_;
    FormEnd end_ = FormEnd::Escape;
};

}  // namespace

// The outcome is the return value plus the edited state. Nothing is rolled back: after Escape, At
// or Abandon the state still holds the fields accepted so far, so a caller that wants the old
// values must keep its own copy.
FormEnd RunBaseDataForm(ScreenContext& ctx, const BaseDataFormVariant& variant,
                        BaseDataFormState& state) {
    return FormRun(ctx, variant, state).Run();
}

}  // namespace common
