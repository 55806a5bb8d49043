#include "common/write_failure.h"

#include <sys/stat.h>
#include <unistd.h>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/screen.h"

namespace common {

namespace {

constexpr size_t kLineWidth = 54;  // inside the box, a blank either side

// A file with other names is never written: the operator removes the other name.
constexpr const char* kOtherNames = "Tweede naam (harde koppeling)";

bool PlainFileWithOtherNames(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

// What is wrong with a file that raised 75, looked at now.
std::string AccessCause(const std::string& path) {
    struct stat st {};
    if (!path.empty() && ::lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return "Geen gewoon bestand";
        if (st.st_nlink > 1) return kOtherNames;
        if (::access(path.c_str(), R_OK) != 0) return "Geen leesrechten";
    }
    return "Geen schrijfrechten";
}

// A long text keeps its end, where a folder's own name stands.
std::string KeepEnd(const std::string& text, size_t width) {
    if (text.size() <= width) return text;
    return "..." + text.substr(text.size() - (width - 3));
}

bool EndsWithLck(const std::string& path) {
    return path.size() > 4 && platform::UpperCase(path.substr(path.size() - 4)) == ".LCK";
}

}  // namespace

std::string FileFailureCause(int number, const std::string& path) {
    switch (number) {
        case platform::err::BadFileNumber: return "Bestand niet geopend";
        case platform::err::FileNotFound: return "Bestand niet aanwezig";
        case platform::err::BadFileMode: return "Verkeerde bestandsmodus";
        case 57: return "Lees- of schrijffout op de schijf";
        case platform::err::FileAlreadyExists: return "Bestand bestaat al";
        case platform::err::LogShortened: return "Log is leeg of ingekort";
        case platform::err::DiskFull: return "Schijf vol";
        case platform::err::InputPastEnd: return "Bestand is onvolledig";
        case platform::err::BadFileName: return "Ongeldige bestandsnaam";
        case 67: return "Te veel bestanden open";
        case platform::err::AccessNotCarried: return "Rechten niet over te nemen";
        case platform::err::DiskNotReady:
        case platform::err::DeviceUnavailable: return "Schijf niet bereikbaar";
        case platform::err::DamagedFile: return "Bestand beschadigd (te groot)";
        case 74: return "Hernoemen naar een andere schijf";
        case platform::err::PathFileAccess: return AccessCause(path);
        case platform::err::PathNotFound: return "Pad niet gevonden";
        default: return {};
    }
}

namespace {

std::string CauseOrNumber(int number, const std::string& path) {
    std::string cause = FileFailureCause(number, path);
    return cause.empty() ? "Fout nr." + platform::Str(static_cast<int64_t>(number)) : cause;
}

}  // namespace

std::string UnreadableFileText(int number, const std::string& failedFile) {
    return platform::BaseName(failedFile) + " niet te lezen: " + CauseOrNumber(number, failedFile) + ".";
}

std::string FailedFileOf(const std::exception& e) {
    const auto* onFile = dynamic_cast<const platform::FileError*>(&e);
    return onFile ? onFile->path() : std::string();
}

namespace {

// `cause` given; the file and its folder from the path.
WriteFailure Naming(std::string cause, const std::string& path) {
    // A folder inside the program folder is named as the programs name it ("Inifiles").
    std::string folder = platform::FolderOf(path.starts_with('/') ? platform::RelativeToProgramFolder(path) : path);
    if (folder.empty()) folder = ".";
    WriteFailure f;
    f.cause = std::move(cause);
    const std::string label = EndsWithLck(path) ? "Slotbestand: " : "Bestand: ";
    f.file = label + KeepEnd(platform::BaseName(path), kLineWidth - label.size());
    f.folder = "Map: " + KeepEnd(folder, kLineWidth - 5);
    return f;
}

}  // namespace

// A write that was refused is told as such, whatever stands in the file's place.
WriteFailure DescribeWriteFailure(const platform::RunError& e, std::string_view writing) {
    const auto* onFile = dynamic_cast<const platform::FileError*>(&e);
    const std::string path = onFile && !onFile->path().empty() ? onFile->path() : platform::ResolvePath(writing);
    // A refused write is told as such, except for the one cause the operator can put right
    // without rights: a second name of the file.
    if (e.number() == platform::err::PathFileAccess && PlainFileWithOtherNames(path)) return Naming(kOtherNames, path);
    return Naming(CauseOrNumber(e.number(), {}), path);
}

WriteFailure DescribeFailure(int number, const std::string& failedFile) {
    if (failedFile.empty()) return WriteFailure{CauseOrNumber(number, {}), {}, {}};
    return Naming(CauseOrNumber(number, failedFile), failedFile);
}

void PrintWriteFailureLines(ScreenContext& ctx, int first, const WriteFailure& failure) {
    platform::SetColour(15);
    PrintCentred(ctx, first, failure.cause);
    platform::SetColour(11);
    PrintCentred(ctx, first + 1, failure.file);
    PrintCentred(ctx, first + 2, failure.folder);
}

void DrawWriteFailureBox(ScreenContext& ctx, std::string_view title, const WriteFailure& failure,
                         std::string_view advice) {
    platform::SetColour(8, 8);
    DrawBoxHalo(ctx, 8, 12, 16, 69);
    platform::SetColour(12, 0);
    DrawBoxEntry(ctx, 8, 12, 16, 69);
    platform::SetColour(14, 0);
    PrintCentred(ctx, 9, title);
    platform::SetColour(8);
    platform::Locate(10, 14);
    platform::Print(std::string(54, '\xC4'));
    PrintWriteFailureLines(ctx, 11, failure);
    platform::SetColour(7);
    PrintCentred(ctx, 15, advice);
}

}  // namespace common
