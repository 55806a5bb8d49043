// The call look-up: which entry applies to a call, and a call's own exact-call entry.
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

// Drawn anew for each call, which also clears what the previous look-up left in the dialog.
void DrawCallDialog(IndexEditorState& s) {
    PrintAt(20, 58, 8, 0, std::string(18, '\xC4'));
    common::ShowHelpLine(s.ctx, "[ESC]Terug. Geef call ");
    DrawDialog(s, {5, 16, 18, 65, 63, 8, 20, 42, 7, " Call inbrengen "});
    PrintAt(10, 21, 3, 0, " Call: ");
}

// The entry found, or blank values when nothing applies (an index without "0").
void ShowFoundEntry(const common::IndexFields& f) {
    auto label = [](int row, int col, const char* text) { PrintAt(row, col, 3, 0, text); };
    // Prints at the cursor, straight after the label before it, so each label and value must stay
    // in this order. The padding to a fixed width overwrites a longer earlier value.
    auto value = [](int fg, const std::string& text, size_t width) {
        platform::SetColour(fg, 0);
        platform::Print(common::PadText(text, width));
    };
    label(12, 21, "Index: ");
    value(14, f[0], 13);
    label(13, 21, " Info: ");
    value(12, f[1], 35);
    label(14, 21, " Hoek: ");
    value(10, f[2], 3);
    platform::SetColour(3, 0);
    platform::Print(" graden");
    label(15, 21, "  WAC: ");
    value(10, f[3] + " ", 4);
    platform::SetColour(3, 0);
    platform::Print("CQZ: ");
    value(10, f[5] + " ", 3);
    platform::SetColour(3, 0);
    platform::Print("ITUZ: ");
    value(10, f[6], 2);
}

}  // namespace

// Asks for a call, shows the entry that applies and, where OffersExactCallEntry agrees, lets the
// user store an entry for that call alone. It goes on with the next call until the call field is
// left, the index turns out to be full or an entry has been stored.
void LookupCallIndex(IndexEditorState& s) {
    for (;;) {  // one call after another
        DrawCallDialog(s);
        std::string call;
        int code = 5;
        platform::Locate(10, 28);
        // Twelve characters at most, so that the call with "&" added still fits the key's 13.
        common::EditFieldIndex(s.ctx, 12, code, 1, call, 15, 0);
        if (code != 0) return;

        const common::PrefixEntry* found = common::LookupCallEntry(s.index, call, common::DefaultEntry::Use);
        const common::IndexFields foundFields =
            found ? found->fields
                  : common::IndexFields{"", "", "", "", "", "", ""};
        ShowFoundEntry(foundFields);
        common::ShowHelpLine(s.ctx, "[Elke toets] terug");
        // True only when found is not null, so the code past the "I" test may use found without
        // checking it again.
        const bool offer = OffersExactCallEntry(call, found);
        common::IndexFields fields;
        if (offer) {
            PrintAt(10, 40, 11, 0, "[I]");
            platform::SetColour(3);
            platform::Print("nbrengen call");
            common::ShowHelpLine(s.ctx, "[I]nbrengen call. [ESC] Terug");
        }
        std::string key = "TEST";
        common::WaitKeyOrClickIndex(s.ctx, key);
        // Any other key, or "I" when nothing was offered, goes on to the next call.
        if (!offer || key != "I") continue;

        // Tested before the info is typed, so nobody fills in an entry that has no room.
        if (s.index.Count() >= common::PrefixIndexMaxRecords) {
            ShowKeyNotice(s, " Index is vol:" + platform::Str(common::PrefixIndexMaxRecords) +
                                 " records ");
            return;
        }
        // The call's own entry: key call + "&", the typed info, the rest of the entry found.
        fields[0] = (call + "&").substr(0, 13);
        PrintAt(12, 21, 3, 0, "Index: ");
        PrintAt(12, 28, 14, 0, fields[0]);
        common::ShowHelpLine(s.ctx, "Voeg naam,qth of info toe. [ESC] Terug.");
        // Repeats the info input until it is stored or left. Text typed before an answer other
        // than "J" stays in fields[1] and is offered again.
        for (;;) {
            PrintAt(13, 21, 3, 0, " Info: ");
            // The found entry's info, cut to 17 characters, stands beside the input field as an
            // example; it is not copied into the new entry.
            PrintAt(13, 47, 12, 0, found->Country().substr(0, 17));
            std::string info = fields[1];
            int infoCode = 0;
            platform::Locate(13, 28);
            common::EditFieldIndex(s.ctx, 17, infoCode, 0, info, 14, 0);
            fields[1] = info;
            // Leaving the info field drops the new entry and returns to the call input, not to the
            // list.
            if (infoCode != 0) break;
            PrintAt(13, 47, 7, 0, std::string(18, ' '));
            // The remaining shown values come from the entry that applied until now, so the new
            // entry changes only the key and info for this call. Field 4 is not taken over.
            fields[2] = found->fields[2];
            fields[3] = found->fields[3];
            fields[5] = found->fields[5];
            fields[6] = found->fields[6];
            common::ShowHelpLine(s.ctx, "[J] voor opslag. [Elke toets] terug");
            platform::SetColour(14, 4);
            common::PrintCentred(s.ctx, 17, " Ingave in orde? [J]a ");
            std::string answer = key;  // a key string of the wait before: no labels here
            common::WaitKeyOrClickIndex(s.ctx, answer);
            if (answer == "J") {
                // Count() + 1 appends the entry. The reload follows at once, and found is not used
                // after it, since the index it was looked up in has been read anew.
                common::WritePrefixRecord(fields, s.index.Count() + 1);
                ReloadIndex(s);
                return;
            }
        }
    }
}

}  // namespace prefixindex
