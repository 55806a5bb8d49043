// The web-site and mail links the programs show (the settings screen's links, the maker's contact
// address on the base-data programs' help line). They are settings of this PC, kept in
// Inifiles\Links.ini (one value a line: society site host, contest site host, contact mail
// address, the contest committee's mail address for the logs); missing lines keep neutral
// placeholders (the reserved ".example" names, short enough for their labels: 13 and 17 columns).
#pragma once

#include <cstdint>
#include <string>

namespace common {

struct Links {
    std::string SocietySiteHost = "ormix.example";
    std::string ContestSiteHost = "quam.example";
    std::string ContactMailAddress = "contact@ormix.example";
    std::string CommitteeMailAddress = "log@quam.example";
};

inline constexpr const char* kLinksFile = "Inifiles\\Links.ini";
// Four short lines; a larger file is damaged and is not read.
inline constexpr int64_t LinksFileMaxBytes = 64 << 10;

// The links of this PC; the placeholders where the file or a line is missing or empty. A file
// that is there but cannot be read raises its error.
Links ReadLinks();

}  // namespace common
