// The contest list without its screen: the entries read from temp\Dirfile.v08, the window of
// seven shown entries and the selection, and which files a deletion removes.
#pragma once

#include <string>
#include <vector>

namespace mainmenu {

inline constexpr int kMaxContests = 150;
inline constexpr int kShownEntries = 7;

// One line of the contest listing file: does it qualify, and which line is written.
bool ListingQualifies(const std::string& entryName);
std::string ListingLine(const std::string& entryName);

// The contest names of the listing file's text (the part of each field before ".INF", any case,
// at most 8 characters), at most 150.
std::vector<std::string> ContestNamesFromListing(const std::string& listingText);

// The shown window of the list.
struct ListWindow {
    int count = 0;
    int top = 0;
    int bottom = 0;
    int selected = 0;

    void Normalise();       // top below 1 -> first entry; bottom from top
    void Previous();        // "-" and Up
    void Next();            // every other key
    char ScrollMark() const;  // code page 437 18, 24, 25 or a blank
};

// True when `entry` names the contest in work, whose QSO file is `qsoFileName`.
bool IsContestInWork(const std::string& entry, const std::string& qsoFileName);

// The files of contest `name` among the names of a folder: exactly `name` + "." + an extension
// without further dots, the name compared without regard to case; the ".INF" file comes last.
// A name the path rule refuses gives nothing.
std::vector<std::string> ContestFilesToDelete(const std::string& name,
                                              const std::vector<std::string>& fileNames);

}  // namespace mainmenu
