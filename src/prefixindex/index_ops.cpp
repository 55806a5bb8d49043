/*
 * Answers questions about the loaded index and builds texts from it, without drawing or changing
 * it. A key list holds record numbers, and EntryAt is the step from a place in that list to the
 * entry; the printout goes through it for each line. SearchHits builds such a list from the index
 * itself.
 */
#include "prefixindex/index_ops.h"

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "prefixindex/browse_model.h"

namespace prefixindex {

const common::PrefixEntry* EntryAt(const common::PrefixIndex& index,
                                   const std::vector<common::PrefixKeyRecord>& keys,
                                   int32_t entry) {
    if (entry < 1 || entry > static_cast<int32_t>(keys.size())) return nullptr;
    // Two numberings, both from 1: list entry 3 is keys[2], whose record may be 120, and that
    // number picks the entry in the index.
    const int32_t record = keys[static_cast<size_t>(entry - 1)].record;
    if (record < 1 || record > index.Count()) return nullptr;
    return &index.Record(record);
}

bool OffersExactCallEntry(const std::string& call, const common::PrefixEntry* found) {
    return found && call.size() >= 4 && !found->Key().ends_with('&');
}

std::vector<common::PrefixKeyRecord> SearchHits(const common::PrefixIndex& index,
                                                const std::string& text, bool inInfo) {
    std::vector<common::PrefixKeyRecord> hits;
    for (const common::PrefixEntry& e : index.Entries()) {
        const std::string field = platform::UpperCase(e.fields[inInfo ? 1 : 0]);
        // The field is upper-cased but text is not, so the caller must pass it in upper case. An
        // empty text matches every record.
        if (field.find(text) != std::string::npos)
            hits.push_back({e.fields[0], static_cast<int16_t>(e.record)});
    }
    return hits;
}

std::string PrintoutText(const common::PrefixIndex& index,
                         const std::vector<common::PrefixKeyRecord>& keys,
                         const std::string& dateText) {
    const std::string eol = platform::LineEnd;
    const std::string header =
        "-- Index ---------------- Info tekst --------------- Hoek - WAC  CQz ITUz --" + eol;
    const std::string rule = std::string(76, '-') + eol;
    std::string out = eol + eol + header;
    for (int32_t n = 1; n <= static_cast<int32_t>(keys.size()); ++n) {
        // An unresolved entry still prints as a line with empty fields, which keeps the count of
        // 55 lines a page.
        const common::PrefixEntry* e = EntryAt(index, keys, n);
        out += PrintLineText(e ? e->fields : common::IndexFields{}) + eol;
        // Closes the page with a rule and form feed and opens the next with its header. With 60
        // entries this happens once, after entry 55, and five lines follow on the second page.
        if (n % 55 == 0) out += rule + "\f" + eol + eol + eol + header;
    }
    return out + rule + dateText + eol + eol;
}

bool IsLastDefaultEntry(const common::PrefixIndex& index, int32_t record) {
    if (record < 1 || record > index.Count() || index.Record(record).Key() != "0") return false;
    // Counted over the whole index: with two "0" entries either one may go, and the guard takes
    // hold once a single one is left.
    int defaults = 0;
    for (const common::PrefixEntry& e : index.Entries())
        if (e.Key() == "0") ++defaults;
    return defaults == 1;
}

}  // namespace prefixindex
