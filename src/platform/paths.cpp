/*
 * Turns program paths into disk paths and keeps the folder that rooted paths start from.
 * ResolvePath first has NormalisePath settle separators, drive letters and the root, then looks up
 * each component on disk through MatchInFolder. The program folder is stored on first request, or
 * anew by ResetProgramFolder, so it must be asked for before the working folder changes;
 * ChangeFolder does this itself. The remaining functions compare, split or check names as plain
 * text, apart from RelativeToProgramFolder, which also needs the current folders.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/drives.h"
#include "platform/errors.h"

namespace platform {

namespace {

std::string& StartFolder() {
    static std::string folder;
    return folder;
}

std::string WorkingFolder() {
    std::vector<char> buf(4096);
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
        // ERANGE means the buffer was too small and is doubled; any other failure ends the loop
        // with ".".
        if (errno != ERANGE) return ".";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a symbolic link whose target is gone still counts as an
    // existing name.
    return ::lstat(path.c_str(), &st) == 0;
}

// The on-disk spelling of `name` inside `folder`: exact first, else the lowest in byte order of
// the spellings equal without regard to case; "" when there is none.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
    // An empty folder stands for the working folder, so the name is used bare to keep the path
    // relative.
    std::string full = folder.empty() ? name : (folder == "/" ? "/" + name : folder + "/" + name);
    if (Exists(full)) return name;
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return {};
    std::string best;
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        // Directory order is arbitrary, so the whole folder is read and the lowest spelling kept:
        // of "LOG" and "Log", "LOG" wins.
        if (EqualsNoCase(n, name) && (best.empty() || n < best)) best = n;
    }
    ::closedir(d);
    return best;
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned, bytes above 127 sort after the ASCII ones whether or not char is
        // signed.
        unsigned char x = static_cast<unsigned char>(Lower(a[i]));
        unsigned char y = static_cast<unsigned char>(Lower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // When one text begins the other, the shorter sorts first: "AB" before "abc".
    return a.size() < b.size() ? -1 : 1;
}

std::string ProgramFolder() {
    std::string& f = StartFolder();
    if (f.empty()) f = WorkingFolder();
    return f;
}

std::string CurrentFolder() { return WorkingFolder(); }

void ChangeFolder(std::string_view path) {
    ProgramFolder();  // remember where we started
    std::string p = ResolvePath(path);
    if (::chdir(p.c_str()) != 0) ThrowForFolderErrno(errno, "cannot change to " + p);
}

std::string NormalisePath(std::string_view path) {
    std::string p(path);
    // Must be read before the loop below, after which "\Fonts" and "/Fonts" look the same although
    // only the first belongs to the program folder.
    bool rootOfDrive = !p.empty() && p[0] == '\\';
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.size() >= 2 && p[1] == ':' &&
        ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) {
        if (auto folder = DriveFolder(p[0])) {
            // If K maps to "/data/k", "K:\QUAM\X.QLG" gives "/data/k/QUAM/X.QLG". Leading slashes
            // are dropped, so "K:X" and "K:\X" give the same path.
            std::string rest = p.substr(2);
            while (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
            return rest.empty() ? *folder : *folder + "/" + rest;
        }
        return p;
    }
    if (rootOfDrive) {
        std::string rest = p;
        while (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
        return rest.empty() ? ProgramFolder() : ProgramFolder() + "/" + rest;
    }
    return p;
}

std::string ResolvePath(std::string_view path) {
    std::string p = NormalisePath(path);
    bool absolute = !p.empty() && p[0] == '/';
    std::string out = absolute ? "/" : "";
    bool matching = true;  // stops once a component does not exist
    size_t i = 0;
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string comp = p.substr(i, j - i);
        i = j + 1;
        // Doubled and trailing slashes produce empty components, so "a//b/" becomes "a/b".
        if (comp.empty()) continue;
        if (matching && comp != "." && comp != "..") {
            // `out` already holds the spellings found on disk, so each lookup happens in the real
            // folder. With "Temp" on disk but no result file in it, "temp\Result" becomes
            // "Temp/Result".
            std::string found = MatchInFolder(out, comp);
            if (found.empty())
                matching = false;
            else
                comp = found;
        }
        if (!out.empty() && out.back() != '/') out += '/';
        out += comp;
    }
    if (out.empty()) out = ".";
    return out;
}

std::string RelativeToProgramFolder(std::string_view path) {
    namespace fs = std::filesystem;
    fs::path p(std::string{path});
    if (p.is_relative()) p = fs::path(CurrentFolder()) / p;
    // Normalising works on the text alone: "." and ".." are folded, but symbolic links are not
    // followed.
    std::string abs = p.lexically_normal().generic_string();
    std::string base = fs::path(ProgramFolder()).lexically_normal().generic_string();
    if (!base.empty() && base.back() == '/') base.pop_back();
    if (abs == base) return ".";
    // The character after the base must be a slash, otherwise "/quam2/x" would count as lying
    // inside "/quam".
    if (abs.size() > base.size() && abs.compare(0, base.size(), base) == 0 &&
        abs[base.size()] == '/')
        return abs.substr(base.size() + 1);
    return abs;
}

bool IsSafePathName(std::string_view name) {
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    // Read as unsigned, bytes from 128 up are not taken for control characters and pass.
    for (unsigned char c : name) {
        if (c < 32 || c == 127) return false;
        switch (c) {
        case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
            return false;
        default: break;
        }
    }
    return true;
}

std::string BaseName(std::string_view path) {
    // Only "/" separates here, so a path written with "\" has to be normalised first or it comes
    // back whole.
    size_t s = path.find_last_of('/');
    return std::string(s == std::string_view::npos ? path : path.substr(s + 1));
}

std::string FolderOf(std::string_view path) {
    size_t s = path.find_last_of('/');
    if (s == std::string_view::npos) return {};
    // For "/x" the folder is the root itself; cutting at the slash would leave an empty text, the
    // result for a path without a folder.
    if (s == 0) return "/";
    return std::string(path.substr(0, s));
}

void ResetProgramFolder() { StartFolder() = WorkingFolder(); }

}  // namespace platform
