// A small program folder for the base-data programs: settings, three short code lists and
// executable stand-ins for the programs they start.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "e2e.h"

namespace bdtest {

using Lines = std::vector<std::string>;

inline std::string CodeRecord(const std::string& code, const std::string& text) {
    return (code + std::string(2, ' ')).substr(0, 2) + (text + std::string(64, ' ')).substr(0, 64);
}

// Recorded, never run.
inline void StandIn(e2e::Sandbox& box, const std::string& name) {
    box.Write(name, "stand-in\n");
    std::filesystem::permissions(box.Path(name), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

inline void BaseFolder(e2e::Sandbox& box) {
    box.Write("Inifiles/Datadir.ini", "Dataquam\r\n");
    box.Write("Dataquam/.keep", "");
    box.Write("temp/.keep", "");
    box.Write("Inifiles/Categqu.ini", CodeRecord("A", "Enkel operator") + CodeRecord("E", "Meer operators"));
    box.Write("Inifiles/Regiolst.ini", CodeRecord("NH", "Noord-Holland") + CodeRecord("ZH", "Zuid-Holland"));
    box.Write("Inifiles/Afdeling.ini", CodeRecord("01", "Amsterdam") + CodeRecord("02", "Rotterdam"));
    StandIn(box, "QUAMBEG");
    StandIn(box, "QUAMTCAB");
}

// Lets the program draw what the previous key did before the dump is taken.
inline std::vector<std::string> Dump(const std::string& name) { return {"wait 0.5", "dump " + name}; }

inline bool Contains(const std::string& row, const std::string& text) {
    return row.find(text) != std::string::npos;
}

// Every file (hidden ones too) under the folders of a contest's save, by path, with its bytes:
// two snapshots are equal when names, sizes and contents all are.
inline std::map<std::string, std::string> SavedFolders(const e2e::Sandbox& box) {
    std::map<std::string, std::string> files;
    for (const char* folder : {"Inifiles", "Dataquam"})
        for (const auto& e : std::filesystem::recursive_directory_iterator(box.Path(folder)))
            if (e.is_regular_file())
                files[std::filesystem::relative(e.path(), box.Dir()).string()] =
                    e2e::ReadFile(e.path().string());
    return files;
}

// The two ways a save fails part-way: a folder it may not write (Inifiles read-only, the run
// as an unprivileged user) and a full disk (no file may grow past a few bytes).
struct SaveFailure {
    const char* what;
    bool readOnlyInifiles;
    const char* message;  // as shown (the help line drops the brackets); "" when no dump can be
                          // written
};
inline const SaveFailure kSaveFailures[] = {
    {"read-only Inifiles", true, "Opslaan mislukt (fout 75). Controleer de map Inifiles."},
    {"full disk", false, ""},
};

inline std::string WithoutBrackets(std::string s) {
    std::erase_if(s, [](char c) { return c == '[' || c == ']'; });
    return s;
}

// After the failed run: every file as `before`, and the message on `row` of the dump "failed".
inline void ExpectNothingSaved(e2e::Sandbox& box, const std::map<std::string, std::string>& before,
                               const SaveFailure& f, const e2e::RunResult& r, int row) {
    EXPECT_EQ(r.status, 0) << f.what << ": " << r.stderrText;
    std::filesystem::permissions(box.Path("Inifiles"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(SavedFolders(box), before) << f.what;
    if (*f.message) {
        EXPECT_TRUE(Contains(WithoutBrackets(box.DumpRow("failed", row)), f.message))
            << f.what << ": " << box.DumpRow("failed", row);
    }
}

// Sets the sandbox up for the failure and gives the run's options; false (with `why`) when the
// failure cannot be made here.
inline bool PrepareSaveFailure(e2e::Sandbox& box, const SaveFailure& f, e2e::RunOptions& o,
                               std::string& why) {
    if (f.readOnlyInifiles) {
        why = e2e::UnprivilegedUnavailable();
        if (!why.empty()) return false;
        std::filesystem::permissions(box.Path("Inifiles"), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        o.unprivileged = true;
    } else {
        o.fileSizeLimit = 16;  // below any contest file: the first write already fails
    }
    return true;
}

}  // namespace bdtest
