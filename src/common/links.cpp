/*
 * Lines of the links file count by position: the order of the pointers decides which field each
 * one fills.
 */
#include "common/links.h"

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/textfile.h"

namespace common {

Links ReadLinks() {
    Links links;
    std::optional<std::string> data = platform::ReadWholeFileIfPresent(kLinksFile, LinksFileMaxBytes);
    if (!data) return links;
    platform::TextReader in(*data);
    std::string* values[] = {&links.SocietySiteHost, &links.ContestSiteHost,
                             &links.ContactMailAddress, &links.CommitteeMailAddress};
    for (std::string* v : values) {
        if (in.AtEnd()) break;
        std::string line = in.ReadLine();
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        // A blank line keeps its placeholder but still uses up its turn: after "a", "", "b" the b
        // lands in ContactMailAddress.
        if (start != std::string::npos) *v = line.substr(start);
    }
    return links;
}

}  // namespace common
