/*
 * Reads a folder in one pass: names are filtered first, so only those that pass cost a stat, and
 * the collected entries are sorted at the end. Failures leave as exceptions, so a caller never
 * gets a partial list.
 */
#include "platform/listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/paths.h"

namespace platform {

std::vector<FolderEntry> ListFolder(std::string_view folder, std::string_view pattern) {
    std::string f = ResolvePath(folder);
    // Closes the folder on every way out, the throws below included.
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(f.c_str()), ::closedir);
    if (!d) ThrowForFolderErrno(errno, "cannot list " + f);
    std::vector<FolderEntry> out;
    for (;;) {
        // readdir gives null both at the end and on failure; only errno tells them apart, and
        // calls in the previous round may have left it set.
        errno = 0;
        dirent* e = ::readdir(d.get());
        if (!e) {
            if (errno != 0) ThrowForFolderErrno(errno, "cannot list " + f);
            break;
        }
        std::string name = e->d_name;
        // This also drops "." and "..".
        if (name.empty() || name[0] == '.') continue;
        if (!MatchesPattern(name, pattern)) continue;
        // A dangling link, or an entry removed meanwhile, is not listed; an entry that cannot
        // be looked at (a folder readable but not searchable) is an error, not a gap.
        std::optional<struct ::stat> found = StatIfPresent(f + "/" + name);
        if (!found) continue;
        const struct stat& st = *found;
        FolderEntry entry;
        entry.name = name;
        entry.isFolder = S_ISDIR(st.st_mode);
        entry.isFile = S_ISREG(st.st_mode);
        entry.size = entry.isFolder ? 0 : static_cast<int64_t>(st.st_size);
        std::tm tm {};
        time_t t = st.st_mtime;
        ::localtime_r(&t, &tm);
        // tm counts years from 1900 and months from 0: 126 and 0 become 2026 and 1.
        entry.modified.year = tm.tm_year + 1900;
        entry.modified.month = tm.tm_mon + 1;
        entry.modified.day = tm.tm_mday;
        entry.modified.hour = tm.tm_hour;
        entry.modified.minute = tm.tm_min;
        entry.modified.second = tm.tm_sec;
        entry.modified.weekday = tm.tm_wday;
        out.push_back(std::move(entry));
    }
    std::sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) {
        int c = CompareNoCase(a.name, b.name);
        // Names differing only in case fall back to byte order ("LOG" before "log"), so the result
        // doesn't depend on readdir's order.
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return out;
}

}  // namespace platform
