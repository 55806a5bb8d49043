// The processing program's screens on a scripted screen against a small log of their own in a
// scratch program folder ("Dataquam\\TEST.QLG").
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/qso_file.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "processing/state.h"
#include "scripted_screen.h"

using common::QsoField;
using common::QsoFile;
using common::QsoRecord;

// The log's name as the program is given it, with a backslash. kLogPath is the same file with a
// slash, for direct access through the test's own streams.
inline constexpr const char* kLog = "Dataquam\\TEST.QLG";
inline constexpr const char* kLogPath = "Dataquam/TEST.QLG";

// Fills a whole record. The defaults are a CW QSO on band 2, so a test names only what matters to
// it.
inline QsoRecord Qso(const std::string& call, const std::string& time = "1234", int16_t multiplier = 0,
              const std::string& received = "599012", const std::string& sent = "599NHq") {
    QsoRecord r;
    r.Set(QsoField::Call, call);
    r.Set(QsoField::Band, "2");
    r.Set(QsoField::Time, time);
    r.Set(QsoField::Received, received);
    r.Set(QsoField::Sent, sent);
    r.Set(QsoField::Workstation, "2");
    r.Set(QsoField::Date, "140226");
    r.Set(QsoField::Mode, "C");
    r.SetMultiplier(multiplier);
    return r;
}

// A log file is its records one after another with no header or separator, so this is also the
// expected contents of a whole file.
inline std::string Bytes(const std::vector<QsoRecord>& records) {
    std::string s;
    for (const auto& r : records) s += r.Bytes();
    return s;
}

// Connects the scripted screen with a ProcessingState that a screen routine can be called with
// directly. A test usually writes the log with Log, sets the input with Script, calls the screen
// and compares the file with Bytes.
class ProcessingScreens : public ScriptedScreenTest {
protected:
    ProcessingScreens() : ScriptedScreenTest(common::Program::Quamverw) {}
    void SetUp() override {
        // The base class comes first, because dir_ and ctx_ are used right below.
        ScriptedScreenTest::SetUp();
        std::filesystem::create_directories(dir_ / "Dataquam");
        std::filesystem::create_directories(dir_ / "Files");
        s_.ctx = ctx_;
        const char* heads[] = {" Mode ", " Band ", " Call ", " Rstr ", " Rsts ", " Tijd ", "Datum "};
        // The seven headings belong in the slots 10 to 16, hence the offset of 10.
        for (int k = 10; k <= 16; ++k) s_.fieldHeadTexts[k] = heads[k - 10];
        s_.programFolder = dir_.string();
        s_.contest.ContestDate = "140226";
        s_.contest.StationCall = "PA3ABC";
        ::setenv("QUAM_RECORD", (dir_ / "record.txt").c_str(), 1);
    }
    void TearDown() override {
        // Takes up input that is still due before the base class ends the screen, so that none of
        // it reaches the next test.
        Settle();
        ::unsetenv("QUAM_RECORD");
        s_.qsoFile.Close();
        ScriptedScreenTest::TearDown();
    }
    // Writes a fresh log and opens it. A test that loops over cases closes s_.qsoFile at the end
    // of each, before this opens it again.
    void Log(const std::vector<QsoRecord>& records) {
        Put(kLogPath, Bytes(records));
        s_.qsoFile.Open(kLog);
    }
    void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(dir_ / path, std::ios::binary) << bytes;
    }
    // An absent file reads as empty, so an empty Recorded() also covers the case that no record
    // file was made.
    std::string Get(const std::string& path) {
        std::ifstream in(dir_ / path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string Recorded() { return Get("record.txt"); }
    // A new script once the last one has delivered what it still had due (the release after a
    // double click), so no button stays down.
    void Script(const std::vector<std::string>& lines) {
        Settle();
        ScriptedScreenTest::Script(lines);
    }
    static void Settle() {
        // Polls until no mouse event is left and the button is up. The limit of 200 passes keeps a
        // button that never comes up from hanging the test.
        for (int pass = 0; pass < 200 && (platform::MouseInput() || platform::MouseButton(1)); ++pass) {
        }
        platform::DiscardKeys();
    }

    processing::ProcessingState s_;
};

