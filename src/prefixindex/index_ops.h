// What the editor does with the index beyond drawing it: the key-list entries' records, the
// search hits, the printout, the default entry's guard and the deletion.
//
// The index is held in memory (read whole at each start-over and after each write). Writes go
// to Indexfle.ini at once: a change in place, a new entry appended, a deletion as a whole new
// file renamed over the old one (record_rewrite.h), so readers always find a complete index.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/prefix_index.h"

namespace prefixindex {

// The index record that key-list entry `entry` (from 1) names; nullptr outside the list or when
// the record number lies outside the index.
const common::PrefixEntry* EntryAt(const common::PrefixIndex& index,
                                   const std::vector<common::PrefixKeyRecord>& keys,
                                   int32_t entry);

// Whether the look-up offers the call an exact-call entry of its own: a call of four characters
// or more whose entry found is no exact-call entry (and is there at all).
bool OffersExactCallEntry(const std::string& call, const common::PrefixEntry* found);

// The search: every record whose key (inInfo false) or info text (true), taken at full width
// and upper-cased, holds `text`; in file order, each as its key and record number.
std::vector<common::PrefixKeyRecord> SearchHits(const common::PrefixIndex& index,
                                                const std::string& text, bool inInfo);

// The printout of the key list's entries in list order: 55 entry lines a page, CR LF lines.
std::string PrintoutText(const common::PrefixIndex& index,
                         const std::vector<common::PrefixKeyRecord>& keys,
                         const std::string& dateText);

// True when record `record` is the only one left whose key is "0": the default entry the
// look-ups fall back on, which is never deleted or given another key.
bool IsLastDefaultEntry(const common::PrefixIndex& index, int32_t record);

}  // namespace prefixindex
