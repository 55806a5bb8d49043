// Changing the selected entry and adding a new one: six fields on row 22, the existing-key
// check for a new key, the confirmation, and the write.
#include <array>
#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/field_editor.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/record_text.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "prefixindex/index_ops.h"
#include "prefixindex/screens.h"

namespace prefixindex {

namespace {

// One step of the input: which field is edited, where it stands on the row and how the editor
// treats it.
struct InputField {
    int field;   // index into IndexFields
    int column;  // on row 22
    int width;   // shown
    // May be less than the shown width: field 3 shows three characters but takes two.
    int length;  // edited
    int upper;
};
// The array order is the order of input. The columns must match ListRowText, which is printed from
// column 5: the second field starts at 5 + 13 + 3 = 21, the third at 21 + 35 + 3 = 59. Field 4 is
// neither shown nor edited.
constexpr std::array<InputField, 6> kFields = {{
    {0, 5, 13, 13, 1},
    {1, 21, 35, 35, 0},
    {2, 59, 3, 3, 1},
    {3, 65, 3, 2, 1},
    {5, 70, 2, 2, 1},
    {6, 75, 2, 2, 1},
}};

const std::string kDefaultKept = " Standaardindex 0: niet te verwijderen ";

void DrawInputRow(const common::IndexFields& f) {
    PrintAt(21, 38, 8, 0, ":");
    PrintAt(22, 5, 7, 0, ListRowText(f));
}

// The confirmation panel over the input row; its question or, for the default entry, why the
// change is not stored.
void DrawConfirmation(IndexEditorState& s, const std::string& line, int fg, int bg) {
    DrawDialog(s, {12, 12, 20, 69, 68, 15, 16, 51, 14, "Ingave bevestigen"});
    platform::SetColour(fg, bg);
    common::PrintCentred(s.ctx, 17, line);
}

}  // namespace

// Runs the fields as a small state machine: i is the current field, an accepted value moves it on,
// leaving a field moves it back, and after the sixth comes the confirmation. Nothing reaches the
// file before "J". The caller must have saved kPageSaved, which is restored here on leaving.
Step EditIndexEntry(IndexEditorState& s, bool change) {
    for (;;) {  // the dialog starts again after a key that is already there
        common::ShowHelpLine(s.ctx, "Index wijzigen [ESC]Terug");
        PrintAt(20, 58, 8, 0, std::string(18, '\xC4'));
        common::DrawBoxSingleLine(s.ctx, 21, 4, 23, 78);

        common::IndexFields fields;
        int32_t record = 0;
        if (!change) {
            common::ShowHelpLine(s.ctx, " Nieuwe Index  [ESC]Terug");
            // Blanks at full width for the shown fields; field 4, which has no input step, starts
            // empty.
            fields = {std::string(13, ' '), std::string(35, ' '), std::string(3, ' '),
                      std::string(3, ' '), "", std::string(2, ' '), std::string(2, ' ')};
            if (s.index.Count() >= common::PrefixIndexMaxRecords) {
                ShowKeyNotice(s, " Index is vol:" + platform::Str(common::PrefixIndexMaxRecords) +
                                     " records ");
                return Step::PageRedraw;
            }
            // One past the last record, so the write appends; a change keeps its entry's own
            // number and overwrites in place.
            record = s.index.Count() + 1;
        } else {
            const common::PrefixEntry* e = EntryAt(s.index, s.keys, s.pos.SelectedEntry());
            if (!e) {
                platform::RestorePage(kPageSaved);
                return Step::PageRedraw;
            }
            record = e->record;
            fields = e->fields;
        }
        DrawInputRow(fields);

        bool startAgain = false;
        size_t i = 0;
        while (!startAgain) {
            const InputField& in = kFields[i];
            // A copy: when the field is left with a nonzero code, the typed text is dropped and
            // fields keeps its former value.
            std::string value = fields[static_cast<size_t>(in.field)];
            int code = 3;
            platform::Locate(22, in.column);
            common::EditFieldIndex(s.ctx, in.length, code, in.upper, value, 14, 0);
            // Nonzero means the field was left without accepting it. That goes back one field, or
            // out of the dialog from the first.
            if (code != 0) {
                if (i == 0) {
                    platform::RestorePage(kPageSaved);
                    return Step::PageRedraw;
                }
                --i;
                continue;
            }
            // Checked as soon as the key is accepted, before the other fields are typed. After the
            // notice the outer loop starts again with blank fields.
            if (i == 0 && !change && s.index.Find(value)) {
                ShowKeyNotice(s, " Index " + value + " is aanwezig ");
                startAgain = true;
                continue;
            }
            fields[static_cast<size_t>(in.field)] = value;
            // The confirmation is reached only when i becomes 6, one past the last field.
            if (++i < kFields.size()) continue;

            // All six accepted: the confirmation.
            platform::SavePage(kPageInput);
            common::ShowHelpLine(s.ctx, "Ingave in orde? [J]a");
            DrawConfirmation(s, " Gegevens in orde? [J]a ", 15, 0);
            std::string key = "J1";
            common::WaitKeyOrClickIndex(s.ctx, key);
            if (key != "J") {
                platform::RestorePage(kPageInput);
                // Without "J" the input resumes at the last field with all values kept, and the
                // user can go back from there to the others.
                i = kFields.size() - 1;
                continue;
            }
            // The last entry "0" keeps its key: the look-ups fall back on it.
            if (change && common::TrimTrailingBlanks(fields[0]) != "0" &&
                IsLastDefaultEntry(s.index, record)) {
                common::ShowHelpLine(s.ctx, "[Elke toets] terug");
                DrawConfirmation(s, kDefaultKept, 12, 0);
                std::string any;
                common::WaitKeyOrClickIndex(s.ctx, any);
                platform::RestorePage(kPageSaved);
                return Step::PageRedraw;
            }
            platform::RestorePage(kPageSaved);
            common::WritePrefixRecord(fields, record);
            // Brings the index in memory in line with the file just written.
            ReloadIndex(s);
            // A change leaves the list position alone. A new entry goes through the start-over,
            // which takes entryCount anew and returns to the top of the list.
            return change ? Step::PageRedraw : Step::StartOver;
        }
    }
}

}  // namespace prefixindex
