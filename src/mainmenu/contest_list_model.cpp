/*
 * Turns listing text into contest names, moves a window over them and picks the files a deletion
 * takes. Entries count from 1. ListWindow needs its count set and Normalise run before Next or
 * ScrollMark, since both read the bottom that Normalise computes.
 */
#include "mainmenu/contest_list_model.h"

#include <algorithm>

#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace mainmenu {

bool ListingQualifies(const std::string& entryName) {
    if (entryName.find(',') != std::string::npos) return false;
    // The added blanks let a name that ends in .INF match: "PA21.INF" is found at 4, "PA21.INFO"
    // is not. The search is case-sensitive, and a bare ".INF" fails because something must precede
    // it.
    std::string e = entryName + "   ";
    size_t at = e.find(".INF  ");
    return at != std::string::npos && at >= 1;
}

std::string ListingLine(const std::string& entryName) {
    return (entryName + "   ").substr(0, 12);
}

std::vector<std::string> ContestNamesFromListing(const std::string& text) {
    std::vector<std::string> names;
    platform::TextReader in(text);
    try {
        while (!in.AtEnd() && static_cast<int>(names.size()) < kMaxContests) {
            std::string field = in.ReadField();
            std::string upper = platform::UpperCase(field);
            size_t at = upper.find(".INF");
            if (at == std::string::npos) continue;
            names.push_back(field.substr(0, std::min<size_t>(at, 8)));
        }
    } catch (...) {
        // A read failure ends the list with what was read.
    }
    return names;
}

void ListWindow::Normalise() {
    if (top < 1) {
        top = 1;
        selected = 1;
    }
    // With 20 entries and top 3 the bottom is 9; with 5 entries and top 1 it is 5.
    bottom = std::min(top + kShownEntries - 1, count);
}

void ListWindow::Previous() {
    if (selected <= 1) return;
    --selected;
    if (selected < top) --top;
    Normalise();
}

void ListWindow::Next() {
    if (selected >= count) {
        // At the last entry only a list shorter than the window wraps to the first; a longer one
        // stays put.
        if (count < kShownEntries) {
            selected = 1;
            top = 1;
        }
        Normalise();
        return;
    }
    ++selected;
    if (selected > bottom) ++top;
    Normalise();
}

char ListWindow::ScrollMark() const {
    // Later tests override earlier ones. With 20 entries, top 1 gives 25, top 5 gives 18 and top
    // 14 gives 24.
    char mark = 18;
    if (bottom == count) mark = 24;
    if (top == 1) mark = 25;
    if (bottom < kShownEntries) mark = ' ';
    return mark;
}

bool IsContestInWork(const std::string& entry, const std::string& qsoFileName) {
    std::string base = qsoFileName.size() > 4 ? qsoFileName.substr(0, qsoFileName.size() - 4)
                                              : std::string();
    return platform::EqualsNoCase(entry, base);
}

std::vector<std::string> ContestFilesToDelete(const std::string& name,
                                              const std::vector<std::string>& fileNames) {
    std::vector<std::string> files;
    if (!platform::IsSafePathName(name)) return files;
    std::vector<std::string> infos;  // more than one spelling may exist
    for (const std::string& f : fileNames) {
        // The length test comes first: it keeps the index in range and demands an extension after
        // the dot.
        if (f.size() <= name.size() + 1 || f[name.size()] != '.') continue;
        if (!platform::EqualsNoCase(f.substr(0, name.size()), name)) continue;
        std::string ext = f.substr(name.size() + 1);
        if (ext.find('.') != std::string::npos) continue;
        (platform::EqualsNoCase(ext, "INF") ? infos : files).push_back(f);
    }
    files.insert(files.end(), infos.begin(), infos.end());
    return files;
}

}  // namespace mainmenu

