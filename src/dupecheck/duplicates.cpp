/*
 * Marks as duplicate each QSO whose call, band code and mode letter repeat those of an earlier
 * record, and builds the texts and the removal on that. DuplicateFlags is the one test behind both
 * the list of calls and ApplyRemoval, so the two judge records alike. RemoveFromLog runs
 * ApplyRemoval inside a rewrite of the log, with the backup made first, and tries again when the
 * rewrite was not carried out. Nothing here touches the screen.
 */
#include "dupecheck/duplicates.h"

#include <unordered_set>

#include "common/block_copy.h"
#include "common/qso_file.h"
#include "platform/errors.h"
#include "platform/numtext.h"

namespace dupecheck {

namespace {

constexpr int kSubscriptOutOfRange = 9;
constexpr int kRewriteAttempts = 3;

// Ends the rewrite without replacing the log when the pass found nothing to change.
struct NothingToChange {};
constexpr size_t kModeOffset = 38;

// The 15 bytes that make two QSOs equal: call and band code (bytes 0-13), mode letter.
std::string DuplicateKey(const common::QsoRecord& r) {
    const std::string_view b = r.Bytes();
    return std::string(b.substr(0, 14)) + b[kModeOffset];
}

std::string Cut10(const std::string& call) { return (call + std::string(10, ' ')).substr(0, 10); }

}  // namespace

std::vector<bool> DuplicateFlags(const std::vector<common::QsoRecord>& records) {
    std::vector<bool> flags(records.size(), false);
    std::unordered_set<std::string> seen;
    seen.reserve(records.size());
    // insert reports false for a key already in the set, so the first of a group stays unflagged:
    // keys A, B, A, A give false, false, true, true.
    for (size_t i = 0; i < records.size(); ++i) flags[i] = !seen.insert(DuplicateKey(records[i])).second;
    return flags;
}

std::vector<std::string> DuplicateCalls(const std::vector<common::QsoRecord>& records) {
    const std::vector<bool> flags = DuplicateFlags(records);
    std::vector<std::string> calls;
    for (size_t i = 0; i < records.size(); ++i) {
        if (!flags[i]) continue;
        // Tested before adding, so 500 calls fit and the 501st raises the error.
        if (static_cast<int>(calls.size()) == kMaxListed)
            throw platform::RunError(kSubscriptOutOfRange, "more than 500 duplicates");
        calls.push_back(records[i].Get(common::QsoField::Call));
    }
    return calls;
}

std::string CountText(int32_t d) {
    if (d == 0) return "Er zijn geen dubbele QSO's.";
    if (d == 1) return "   Er is 1 dubbele QSO.    ";
    // Str puts a blank before a positive number, which is why none stands after "zijn".
    return "Er zijn" + platform::Str(d) + " dubbele QSO's";
}

std::string ContentText(int32_t n) { return " Inhoud" + platform::Str(n) + " QSO's "; }

std::string CallsText(const std::vector<std::string>& calls, size_t first, size_t last) {
    std::string out;
    // The second bound cuts a short last line: with 10 calls, a line asked for 9 to 16 holds only
    // 9 and 10.
    for (size_t k = first; k <= last && k <= calls.size(); ++k) out += Cut10(calls[k - 1]);
    return out;
}

std::string PrintFileText(const std::vector<std::string>& calls) {
    std::string out;
    for (size_t a = 1; a <= calls.size(); a += 8) out += CallsText(calls, a, a + 7) + "\r\n";
    return out;
}

int32_t ApplyRemoval(std::vector<common::QsoRecord>& records, Removal removal,
                     const common::MultiplierRule& rule) {
    // The flags are fixed before a record is altered, so blanking a band code cannot change which
    // later records count as duplicates.
    const std::vector<bool> flags = DuplicateFlags(records);
    int32_t changed = 0;
    std::vector<common::QsoRecord> kept, dropped;
    if (removal == Removal::Delete) kept.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (flags[i]) ++changed;
        if (removal == Removal::Invalidate) {
            if (flags[i]) records[i].Set(common::QsoField::Band, " ");
        } else if (!flags[i]) {
            kept.push_back(records[i]);
        } else if (common::GroupHeldBy(records[i])) {
            dropped.push_back(records[i]);
        }
    }
    if (removal == Removal::Delete) records.swap(kept);
    // Runs after the swap, so the number passes to a QSO that stays in the log. After an
    // invalidation the list is empty and nothing happens.
    for (const common::QsoRecord& gone : dropped) common::MendMultipliersAfterRemoval(records, gone, rule);
    return changed;
}

std::string ResultText(Removal removal, int32_t n) {
    if (removal == Removal::Invalidate) {
        if (n == 0) return "Er zijn geen QSO's gewijzigd.";
        if (n == 1) return "Er is gewijzigd 1 QSO.";
        return "Er zijn gewijzigd " + platform::Str(n) + " QSO's";
    }
    if (n == 0) return "Er zijn geen dubbele QSO's.";
    if (n == 1) return "Er is verwijderd 1 QSO.";
    return "Er zijn verwijderd" + platform::Str(n) + " QSO's";
}

RemovalOutcome RemoveFromLog(const std::string& qsoPath, const std::string& backupPath, Removal removal,
                             const common::MultiplierRule& rule) {
    RemovalOutcome out;
    auto pass = [&](std::vector<common::QsoRecord>& records) {
        common::CopyFileBlocks(qsoPath, backupPath);
        out.changed = ApplyRemoval(records, removal, rule);
        // Leaves RewriteQsoFile by exception, before the log is replaced. The backup has been
        // written by then.
        if (out.changed == 0) throw NothingToChange{};
    };
    for (int attempt = 1; attempt <= kRewriteAttempts && !out.done; ++attempt) {
        // Taken anew for each attempt, since a change to the log makes the earlier identity
        // useless.
        const platform::FileIdentity expected = platform::IdentityOfPath(qsoPath);
        try {
            out.done = common::RewriteQsoFile(qsoPath, expected, pass) == common::QsoFile::WriteResult::Written;
        } catch (const NothingToChange&) {
            out.done = true;
        }
    }
    return out;
}

}  // namespace dupecheck
