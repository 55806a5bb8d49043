// The multiplier chooser: a window of ten entries of the multiplier list over the browser, for
// the QSO under the cursor. ENTER gives the number under the bar, F7 takes the multiplier away,
// ESC leaves the QSO as it is.
#pragma once

#include <string>
#include <vector>

#include "common/multiplier_lists.h"
#include "processing/state.h"

namespace processing {

// The window: the entry under the bar, the first and last entries shown (from 1).
struct ChooserWindow {
    int cursor = 1;
    int top = 1;
    int bottom = 0;
    bool operator==(const ChooserWindow&) const = default;
};

enum class ChooserOutcome { Stay, Choose, Remove, Leave };

// The start: the first entry whose name begins with the call's first character, five rows below
// the top (the window raised to 1); entry 1 when none.
ChooserWindow ChooserStart(const std::vector<common::MultiplierEntry>& list, const std::string& call);
// The window's clamp and its last entry, as drawn.
void SettleChooser(ChooserWindow& w, int count);
// One key (upper-cased key string) on a settled window; the window is settled again afterwards.
// ENTER chooses only an entry with a number other than 0 (otherwise it leaves like ESC).
ChooserOutcome ChooserKey(ChooserWindow& w, const std::vector<common::MultiplierEntry>& list,
                          const std::string& key);

// ChooseQsoMultiplier: the chooser for the QSO in the fields (1 call, 11 its multiplier). Returns
// the multiplier to store, or nothing to keep the QSO as it is. The screen is put back.
std::optional<int16_t> ChooseQsoMultiplier(ProcessingState& s);

}  // namespace processing
