/*
 * Builds a table of letter and folder pairs from two text sources, the drive table under the
 * program folder and the system's mount list. Table entries claim their letters first, and
 * removable mounts then fill the free ones from D on. Neither list is cached; the one piece of
 * shared state is the path of the mount list, which the test hook can replace. A look-up by letter
 * tries the table alone before it combines both lists.
 */
#include "platform/drives.h"

#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "platform/env.h"
#include "platform/fileops.h"
#include "platform/paths.h"

namespace platform {

namespace {

std::string DefaultMountsFile() {
    const std::string chosen = GetEnv("QUAM_MOUNTS");
    return chosen.empty() ? "/proc/mounts" : chosen;
}

// The environment is consulted at the first use and the answer kept, so a later change of
// QUAM_MOUNTS shows only after SetMountsFileForTesting(""). The reference lets that function
// assign a new path.
std::string& MountsFile() {
    static std::string file = DefaultMountsFile();
    return file;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Mount points in /proc/mounts escape blanks and the like as \040.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Exactly three octal digits must follow the backslash: "\040" gives 4 * 8 = 32, a blank.
        // A shorter or non-octal sequence is kept as it stands.
        if (s[i] == '\\' && i + 3 < s.size() &&
            s.substr(i + 1, 3).find_first_not_of("01234567") == std::string::npos) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The mount list of a machine with many mounts runs to some hundred KB; the drive table is a
// line a drive. Larger files are damaged and are not read.
constexpr int64_t kMountsMaxBytes = 4 << 20;
constexpr int64_t kDriveTableMaxBytes = 64 << 10;

// A missing file reads as empty; a pipe, folder or device there raises 75 naming it, never waits.
std::istringstream ReadIfPresent(const std::string& path, int64_t bound) {
    return std::istringstream(ReadWholeFileIfPresent(path, bound).value_or(std::string()));
}

std::vector<std::string> RemovableMounts() {
    std::vector<std::string> out;
    std::istringstream in = ReadIfPresent(MountsFile(), kMountsMaxBytes);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string dev, mnt;
        if (!(ls >> dev >> mnt)) continue;
        // Unescaped only after the split at blanks: "/media/My\040Disk" is still one word there,
        // and becomes "/media/My Disk" here.
        mnt = Unescape(mnt);
        for (const char* root : {"/media/", "/run/media/", "/mnt/"}) {
            // The length test leaves out an entry that is nothing but the root itself, such as
            // "/mnt/".
            if (mnt.rfind(root, 0) == 0 && mnt.size() > std::string(root).size()) {
                out.push_back(mnt);
                break;
            }
        }
    }
    // Sorting makes the letters independent of the mount order and puts equal mount points side by
    // side, which unique needs to drop repeats.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

void SetMountsFileForTesting(const std::string& path) {
    MountsFile() = path.empty() ? DefaultMountsFile() : path;
}

std::vector<Drive> DriveTable() {
    std::vector<Drive> out;
    std::string base = ProgramFolder();
    std::istringstream in = ReadIfPresent(base + "/" + DriveTableFile, kDriveTableMaxBytes);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Trim(line.substr(0, eq));
        if (!key.empty() && key.back() == ':') key.pop_back();
        std::string folder = Trim(line.substr(eq + 1));
        // A key of another length than one becomes 0 and fails the range test below, as does a
        // digit or a sign.
        char letter = key.size() == 1 ? Upper(key[0]) : 0;
        if (letter < 'A' || letter > 'Z' || folder.empty()) continue;
        for (char& c : folder)
            if (c == '\\') c = '/';
        // Tested after the backslashes are turned, so "\data" counts as absolute while "data\x"
        // lands under the program folder.
        if (folder[0] != '/') folder = base + "/" + folder;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        // The first line for a letter wins; later ones for it are ignored.
        if (std::none_of(out.begin(), out.end(), [&](const Drive& d) { return d.letter == letter; }))
            out.push_back({letter, folder});
    }
    return out;
}

namespace {

std::vector<Drive> AllDrives(bool onlyPresent) {
    std::vector<Drive> out;
    for (const Drive& d : DriveTable())
        if (!onlyPresent || IsFolder(d.folder)) out.push_back(d);
    // Letters are reserved by the whole table, including drives whose folder is absent, so a
    // removable medium gets the same letter whatever onlyPresent says.
    std::vector<Drive> table = DriveTable();
    auto taken = [&](char l) {
        return std::any_of(table.begin(), table.end(), [&](const Drive& d) { return d.letter == l; });
    };
    // With D and F in the table, two mounts get E and G.
    char next = 'D';
    for (const std::string& m : RemovableMounts()) {
        while (next <= 'Z' && taken(next)) ++next;
        if (next > 'Z') break;
        if (!onlyPresent || IsFolder(m)) out.push_back({next, m});
        // The letter is used up even when the mount was left out above, so ProbeDrives and
        // DriveFolder agree on the letters that follow.
        ++next;
    }
    std::sort(out.begin(), out.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return out;
}

}  // namespace

std::vector<Drive> ProbeDrives() { return AllDrives(true); }

// Gives the folder without testing that it exists, unlike ProbeDrives.
std::optional<std::string> DriveFolder(char letter) {
    letter = Upper(letter);
    // The table alone answers most look-ups without reading the mounts.
    for (const Drive& d : DriveTable())
        if (d.letter == letter) return d.folder;
    for (const Drive& d : AllDrives(false))
        if (d.letter == letter) return d.folder;
    return std::nullopt;
}

}  // namespace platform
