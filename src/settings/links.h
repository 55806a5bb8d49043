// The web-site and mail links of the settings screen. They are settings of this PC, kept in
// Inifiles\Links.ini (one value a line: society site host, contest site host, contact mail
// address); missing lines keep neutral placeholders.
#pragma once

#include <string>

namespace settings {

struct Links {
    std::string SocietySiteHost = "vereniging.example.org";
    std::string ContestSiteHost = "contest.example.org";
    std::string ContactMailAddress = "contact@example.org";
};

inline constexpr const char* kLinksFile = "Inifiles\\Links.ini";

// The links of this PC; the placeholders where the file or a line is missing or empty.
Links ReadLinks();

}  // namespace settings
