#include "processing/browser.h"

#include <algorithm>

#include "common/help_line.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "processing/records.h"

namespace processing {

void RecomputePage(BrowsePosition& p, int32_t count) {
    if (p.top < 1) p.top = 1;
    p.last = std::min<int32_t>(p.top + kBrowseRows - 1, count);
}

void ClampCursor(BrowsePosition& p) {
    if (p.cursorRow > p.last - p.top - 1) p.cursorRow = p.last - p.top;
    if (p.cursorRow < 0) p.cursorRow = 0;
}

bool ApplyBrowseMove(BrowsePosition& p, int32_t count, const std::string& key) {
    const int32_t lastTop = count - (kBrowseRows - 1);  // the top of the last full page
    const auto recompute = [&] { p.last = std::min<int32_t>(p.top + kBrowseRows - 1, count); };
    if (key == "+") {
        p.top = std::min(p.top + 1, lastTop);
        RecomputePage(p, count);
        return true;
    }
    if (key == "-") {
        p.top = std::max(p.top - 1, 1);
        RecomputePage(p, count);
        return true;
    }
    if (key.size() == 2 && key[0] == '\0') {
        switch (key[1]) {
            case platform::key::PgDn:
                p.top = p.last + 1;
                if (p.top + kBrowseRows - 1 > count) p.top = lastTop;
                if (p.top < 1) p.top = 1;
                recompute();
                ClampCursor(p);
                return true;
            case platform::key::PgUp:
                p.top = std::max(p.top - 14, 1);
                recompute();
                ClampCursor(p);
                return true;
            case platform::key::Up:
                if (--p.cursorRow < 0) {
                    p.cursorRow = 0;
                    p.top = std::max(p.top - 1, 1);
                    recompute();
                }
                ClampCursor(p);
                return true;
            case platform::key::End:
                p.cursorRow = 14;
                ClampCursor(p);
                return true;
            case platform::key::Home:
                p.cursorRow = 0;
                ClampCursor(p);
                return true;
            default:
                break;
        }
    }
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
        const int64_t d = key[0] - '0';
        p.top = static_cast<int32_t>((d - 1) * count / 9) + 1;
        if (p.top + kBrowseRows - 1 > count) p.top = lastTop;
        RecomputePage(p, count);
        ClampCursor(p);
        return true;
    }
    // Down and every other key.
    if (++p.cursorRow > kBrowseRows - 1) {
        p.cursorRow = kBrowseRows - 1;
        p.top = std::min(p.top + 1, lastTop);
        recompute();
    }
    ClampCursor(p);
    return true;
}

bool LoadCursorQso(ProcessingState& s) {
    const int32_t entry = s.browse.top + s.browse.cursorRow;
    if (entry < 1 || entry > static_cast<int32_t>(s.list.entries.size())) return false;
    const int32_t number = s.list.entries[static_cast<size_t>(entry - 1)].recordNumber;
    common::QsoFile::Snapshot snap = s.qsoFile.ReadForUpdate(number);
    if (!snap.file.SameFile(s.list.file)) return false;
    s.cursorSnapshot = snap;
    s.qsoRecordNumber = number;
    TakeQsoRecord(s, snap.record);
    FormatQsoFieldsProcessing(s);
    return true;
}

Step ShowChangedMeanwhile(ProcessingState& s) {
    common::ShowHelpLine(s.ctx, " QSO is intussen door een ander werkstation gewijzigd. Niets opgeslagen. ");
    platform::PauseForKey(3);
    s.qsoFile.Refresh();
    if (!s.qsoFile.Identity().SameFile(s.list.file)) return Step::MainScreen;
    return Step::BrowsePage;
}

Step BrowseStep(ProcessingState&, Step) { return Step::MainScreen; }

}  // namespace processing
