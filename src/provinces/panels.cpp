// The add and change panel and the delete panel below the list (rows 19-22).
#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/code_list.h"
#include "common/field_editor.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/record_rewrite.h"
#include "common/record_text.h"
#include "platform/screen.h"
#include "provinces/screens.h"

namespace provinces {

namespace {

// The panel's frame, its title and the record in hand.
void DrawPanel(ProvinceEditorState& s) {
    PrintAt(18, 63, 8, 0, Rule(12));  // over the list wait's "[H.Menu]"
    platform::SetColour(8, 0);
    common::DrawBoxSingleLine(s.ctx, 19, 4, 22, 77);
}

// Both captions are seven characters from column 5, so the values start in column 12, exactly
// where AddChangePanel places its edit fields.
void ShowRecord(ProvinceEditorState& s) {
    PrintAt(20, 5, 3, 0, " Code: ");
    platform::SetColour(14, 0);
    platform::Print(s.code);
    PrintAt(21, 5, 3, 0, "Omsch: ");
    platform::SetColour(14, 0);
    platform::Print(s.text);
}

// Reads the file afresh and trims only the stored code, so the caller must pass its code already
// trimmed.
bool CodeIsPresent(const std::string& code) {
    for (const common::CodeListRecord& r : common::ReadCodeList(kProvinceFile))
        if (common::TrimTrailingBlanks(r.code) == code) return true;
    return false;
}

}  // namespace

// Two nested loops: the outer one asks for the code, the inner one for the text and the
// confirmation. Leaving the text field goes back to the code; leaving the code field ends the
// panel without writing.
void AddChangePanel(ProvinceEditorState& s) {
    platform::SavePage(kPagePanel);
    for (;;) {  // the code field
        DrawPanel(s);
        platform::SetColour(15, 4);
        common::PrintCentred(s.ctx, 19, s.editNew ? " Nieuwe provincie toevoegen " : " Wijzigen provincie ");
        ShowRecord(s);
        common::ShowHelpLine(s.ctx, "Toets code [ESC]terug");
        std::string code = common::TrimTrailingBlanks(s.code);
        int exit = 0;
        platform::Locate(20, 12);
        common::EditFieldProvince(s.ctx, 2, exit, 1, code, 14, 0);
        if (exit != 0) return;
        if (code.empty()) continue;
        // Stored before the duplicate test, so a refused code is shown again for correction.
        s.code = code;
        // Tested for new records only: on a change the record's own code is in the file and would
        // be refused.
        if (s.editNew && CodeIsPresent(common::TrimTrailingBlanks(code))) {
            PrintAt(20, 15, 4, 7, " Is aanwezig ");
            PrintAt(22, 52, 8, 0, Rule(12));
            std::string any = "AANW";
            common::WaitKeyOrClickProvince(s.ctx, any);
            continue;
        }
        for (;;) {  // the text field and the confirmation
            common::ShowHelpLine(s.ctx, "Toets omschrijving. [ESC]terug");
            std::string text = common::TrimTrailingBlanks(s.text);
            platform::Locate(21, 12);
            common::EditFieldProvince(s.ctx, 64, exit, 0, text, 14, 0);
            if (exit != 0) break;
            // Kept before the question, so that an answer other than J returns to the field with
            // the typed text still in it.
            s.text = text;
            // Saved before the question is drawn; restoring this page takes the question and its
            // help line off again.
            platform::SavePage(kPageFilled);
            common::ShowHelpLine(s.ctx, "Controleer input. [J]in orde. [ESC]terug");
            PrintAt(22, 52, 8, 0, Rule(12));
            platform::SetColour(15, 4);
            common::PrintCentred(s.ctx, 22, " Input ok? [J]a ");
            std::string answer = "VERW";
            common::WaitKeyOrClickProvince(s.ctx, answer);
            if (answer != "J") {
                platform::RestorePage(kPageFilled);
                continue;
            }
            const std::string record = common::EncodeCodeListRecord({s.code, s.text});
            // A change overwrites the record under the list cursor, which does not move while the
            // panel is open. The list in memory is left alone, as the next drawing reads the file
            // again.
            if (s.editNew)
                common::AppendRecord(kProvinceFile, common::CodeListRecordLength, record);
            else
                common::ReplaceRecord(kProvinceFile, common::CodeListRecordLength, s.pos.Current(),
                                      record);
            return;
        }
    }
}

Step DeletePanel(ProvinceEditorState& s) {
    DrawPanel(s);
    ShowRecord(s);
    platform::SetColour(15, 4);
    common::PrintCentred(s.ctx, 19, " Verwijderen? ");
    common::ShowHelpLine(s.ctx, "[J]a. [ESC]terug");
    std::string answer = "VERW";
    common::WaitKeyOrClickProvince(s.ctx, answer);
    // Removes the panel for either answer, using the page ListKey saved before calling.
    platform::RestorePage(kPageList);
    if (answer != "J") return Step::List;
    // The record goes by its position and not by its code, so of two records with the same code
    // only the selected one is deleted.
    common::DeleteRecordByRewrite(kProvinceFile, common::CodeListRecordLength, s.pos.Current());
    return Step::Frame;
}

}  // namespace provinces
