// A store at a workstation whose operator answers "J" when asked whether to go on in a log found
// shorter than known: the record goes in after the log as it stands.
#pragma once

#include <optional>

#include "common/qso_file.h"

inline int32_t AppendGoingOn(common::QsoFile& file, const common::QsoRecord& record) {
    try {
        return file.Append(record);
    } catch (const common::ShortenedLog& found) {
        return file.AppendSince(
            {}, [&](const common::QsoFile::Update&) { return std::optional(record); }, &found.File());
    }
}
