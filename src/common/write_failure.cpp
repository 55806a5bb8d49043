#include "common/write_failure.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/screen.h"

namespace common {

namespace {

constexpr size_t kLineWidth = 54;  // inside the box, a blank either side

std::string CauseOf(int number) {
    switch (number) {
        case platform::err::DiskFull: return "Schijf vol";
        case platform::err::PathFileAccess: return "Geen schrijfrechten";
        case platform::err::PathNotFound: return "Pad niet gevonden";
        case platform::err::DiskNotReady:
        case platform::err::DeviceUnavailable: return "Schijf niet bereikbaar";
        default: return "Fout nr." + platform::Str(static_cast<int64_t>(number));
    }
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

WriteFailure DescribeWriteFailure(const platform::RunError& e, std::string_view writing) {
    const auto* onFile = dynamic_cast<const platform::FileError*>(&e);
    const std::string path = onFile && !onFile->path().empty() ? onFile->path() : platform::ResolvePath(writing);
    std::string folder = platform::FolderOf(path);
    if (folder.empty()) folder = ".";
    WriteFailure f;
    f.cause = CauseOf(e.number());
    const std::string label = EndsWithLck(path) ? "Slotbestand: " : "Bestand: ";
    f.file = label + KeepEnd(platform::BaseName(path), kLineWidth - label.size());
    f.folder = "Map: " + KeepEnd(folder, kLineWidth - 5);
    return f;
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
    platform::SetColour(15);
    PrintCentred(ctx, 11, failure.cause);
    platform::SetColour(11);
    PrintCentred(ctx, 12, failure.file);
    PrintCentred(ctx, 13, failure.folder);
    platform::SetColour(7);
    PrintCentred(ctx, 15, advice);
}

}  // namespace common
