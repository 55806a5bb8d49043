/*
 * Parses the two list files into memory: title, count, then as many entries as the count says.
 * Entries are appended one by one, so after an error the list holds those already read, while its
 * count is still the file's number.
 */
#include "common/multiplier_lists.h"

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/textfile.h"

namespace common {

void ReadMultiplierPrefixList(MultiplierPrefixList& list, std::string_view path) {
    // Clears the old content before the file is opened, so a failed read leaves no stale entries.
    list = MultiplierPrefixList{};
    platform::TextReader in(platform::ReadWholeFile(path, MultiplierListMaxBytes));
    list.title = in.ReadField();
    list.count = platform::CInt(in.ReadNumber());
    for (int i = 0; i < list.count; ++i) {
        MultiplierPrefixEntry e;
        e.prefix = in.ReadLine();
        e.number = platform::CInt(in.ReadNumber());
        list.entries.push_back(std::move(e));
    }
}

void ReadMultiplierList(MultiplierList& list, std::string_view path) {
    // The count is 16-bit, so i stays below 0x7FFF and the table check cannot fire.
    ReadMultiplierList(list, 0x7FFF, path);
}

void ReadMultiplierList(MultiplierList& list, int tableSize, std::string_view path) {
    list = MultiplierList{};
    platform::TextReader in(platform::ReadWholeFile(path, MultiplierListMaxBytes));
    list.title = in.ReadField();
    list.count = platform::CInt(in.ReadNumber());
    for (int i = 0; i < list.count; ++i) {
        // Tested before the entry is read: with a table of 700, a count of 700 passes and 701
        // throws at i = 700.
        if (i == tableSize)
            throw platform::RunError(platform::err::SubscriptOutOfRange, "more multipliers than the table holds");
        MultiplierEntry e;
        e.name = in.ReadField();
        e.number = platform::CInt(in.ReadNumber());
        list.entries.push_back(std::move(e));
    }
}

}  // namespace common
