// Whole QSOs through the entry screen, the call field, the reports, the time and the box, checked
// on the records the program stores.
#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "common/qso_file.h"
#include "held_program.h"
#include "loop_fixture.h"

using looptest::Bytes;
using looptest::Contest;
using looptest::kEnter;

TEST(EntryQso, StoredRecordsByExchangeAndWorkMode) {
    struct Case {
        const char* what;
        Contest contest;
        std::string clock;
        std::vector<std::string> script;
        std::string record;
    } cases[] = {
        {"serial, CW, after the fact",
         {.clockMode = 3, .band = "20", .mode = "CW"},
         "2026-02-14T12:30:00",
         {"text DL1ABC", kEnter, "text 17", kEnter, kEnter, "text 1315", kEnter, kEnter},
         Bytes("DL1ABC", "2", "1315", "5990017", "599042", "140226", "C", 3)},
        {"serial, SSB, direct, winter",
         {.clockMode = 3, .direct = true, .band = "20", .mode = "SSB"},
         "2026-02-14T12:30:00",
         {"text DL2XYZ", kEnter, "text 12", kEnter, kEnter, kEnter},
         Bytes("DL2XYZ", "2", "1130", "590012", "590042", "150226", "S", 3)},
        {"serial, SSB, direct, summer",
         {.clockMode = 3, .direct = true, .band = "20", .mode = "SSB"},
         "2026-06-20T12:30:00",
         {"text DL2XYZ", kEnter, "text 12", kEnter, kEnter, kEnter},
         Bytes("DL2XYZ", "2", "1030", "590012", "590042", "150226", "S", 3)},
        {"province, SSB, after the fact",
         {.clockMode = 2, .band = "80", .mode = "SSB"},
         "2026-02-14T12:30:00",
         {"text PA3XYZ", kEnter, "text NH", kEnter, "text 1217", kEnter, kEnter},
         Bytes("PA3XYZ", "8", "1217", "59NH", "59ZH", "140226", "S", 1)},
        {"province, CW, direct",
         {.clockMode = 2, .direct = true, .band = "160", .mode = "CW"},
         "2026-02-14T14:30:00",
         {"text PA2CCC", kEnter, "text GR", kEnter, kEnter, kEnter},
         Bytes("PA2CCC", "6", "1330", "599GR", "599ZH", "140226", "C", 1)},
        // A band or mode change redraws the screen from the last QSO (time 1300); TAB out of the
        // received field must still leave the clock's time, not that one.
        {"serial, SSB, direct, PgUp then TAB",
         {.clockMode = 3, .direct = true, .band = "20", .mode = "SSB"},
         "2026-02-14T12:30:00",
         {"key PGUP", "text DL2XYZ", kEnter, "text 12", "key TAB", kEnter, kEnter},
         Bytes("DL2XYZ", "1", "1130", "590012", "590042", "150226", "S", 3)},
        {"province, CW, direct, PgDn then TAB",
         {.clockMode = 2, .direct = true, .band = "160", .mode = "SSB"},
         "2026-02-14T14:30:00",
         {"key PGDN", "text PA2CCC", kEnter, "text GR", "key TAB", kEnter, kEnter, kEnter},
         Bytes("PA2CCC", "6", "1330", "599GR", "599ZH", "140226", "C", 1)},
    };
    for (const Case& c : cases) {
        auto box = looptest::NewBox(c.contest);
        std::vector<std::string> script = c.script;
        script.push_back("dump after");
        script.push_back("key CTRL+F12");
        e2e::RunOptions options;
        options.clock = c.clock;
        auto r = box->Run("Quaminpt", script, options);
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        ASSERT_EQ(looptest::Records(*box), 42) << c.what << "\n" << box->DumpRows("after")[24];
        EXPECT_EQ(looptest::Record(*box, 42), c.record) << c.what;
        EXPECT_EQ(box->Record().back(), "start QUAMBEG") << c.what;
    }
}

// A quick typist's QSOs: every field typed in one burst, all queued before the program reads
// the first key, across the Enters that open the next fields. The confirmation always follows
// the last field's Enter, so a "J" typed after that Enter answers it even when the box shows
// later, and the next QSO typed on in the same burst goes into the next entry screen; without
// it, the box waits for its answer. So do the steps of an edit: F1 and the keys after it change
// the last QSO, and the QSO typed on after its "J" is stored as well.
TEST(EntryQso, QsosTypedInOneBurstAreStoredExactly) {
    struct Case {
        const char* what;
        Contest contest;
        std::vector<std::string> script;
        std::vector<std::string> records;
    } cases[] = {
        {"province, SSB, after the fact, the box answered once open",
         {.clockMode = 2, .band = "80", .mode = "SSB"},
         {"burst text PA5TUV key ENTER text NH key ENTER text 1217 key ENTER", kEnter},
         {Bytes("PA5TUV", "8", "1217", "59NH", "59ZH", "140226", "S", 1)}},
        {"serial, SSB, direct, the box answered once open",
         {.clockMode = 3, .direct = true, .band = "20", .mode = "SSB"},
         {"burst text DL2XYZ key ENTER text 12 key ENTER key ENTER", kEnter},
         {Bytes("DL2XYZ", "2", "1130", "590012", "590042", "150226", "S", 3)}},
        {"province, SSB, after the fact, typed on",
         {.clockMode = 2, .band = "80", .mode = "SSB"},
         {"burst text PA5TUV key ENTER text NH key ENTER text 1217 key ENTER text j "
          "text ON4XYZ key ENTER text GR key ENTER text 1218 key ENTER text j "
          "text OK1ZZZ key ENTER text 33 key ENTER text 1219 key ENTER key ENTER"},
         {Bytes("PA5TUV", "8", "1217", "59NH", "59ZH", "140226", "S", 1),
          Bytes("ON4XYZ", "8", "1218", "59GR", "59ZH", "140226", "S", 2),
          Bytes("OK1ZZZ", "8", "1219", "59033", "59ZH", "140226", "S", 14)}},
        {"serial, CW, direct, typed on",
         {.clockMode = 3, .direct = true, .band = "20", .mode = "CW"},
         {"burst text DL2XYZ key ENTER text 12 key ENTER key ENTER text J "
          "text ON4XYZ key ENTER text 21 key ENTER key ENTER text j "
          "text SP9XYZ key ENTER text 1014 key ENTER key ENTER key ENTER"},
         {Bytes("DL2XYZ", "2", "1130", "5990012", "599042", "150226", "C", 3),
          Bytes("ON4XYZ", "2", "1130", "5990021", "599043", "150226", "C", 2),
          Bytes("SP9XYZ", "2", "1130", "5991014", "599044", "150226", "C", 16)}},
        {"province, SSB, after the fact, an edit typed on",
         {.clockMode = 2, .band = "80", .mode = "SSB"},
         {"burst text PA5TUV key ENTER text NH key ENTER text 1217 key ENTER text j "
          "key F1 key ENTER key ENTER key F5 text PA5TUW key ENTER key ENTER key ENTER key ENTER key ENTER "
          "text j text ON4XYZ key ENTER text GR key ENTER text 1218 key ENTER text j"},
         {Bytes("PA5TUW", "8", "1217", "59NH", "59ZH", "140226", "S", 1),
          Bytes("ON4XYZ", "8", "1218", "59GR", "59ZH", "140226", "S", 2)}},
    };
    for (const Case& c : cases) {
        auto box = looptest::NewBox(c.contest);
        std::vector<std::string> script = c.script;
        script.push_back("dump after");
        script.push_back("key CTRL+F12");
        auto r = box->Run("Quaminpt", script);
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        const int stored = 41 + static_cast<int>(c.records.size());
        ASSERT_EQ(looptest::Records(*box), stored) << c.what << "\n" << box->DumpRows("after")[19];
        for (int n = 42; n <= stored; ++n)
            EXPECT_EQ(looptest::Record(*box, n), c.records[static_cast<size_t>(n - 42)]) << c.what << " " << n;
    }
}

// A box that may or may not come, here the duplicate question, drops what was typed before it
// showed: a "J" typed on behind the call does not accept the duplicate.
TEST(EntryQso, AJTypedAheadOfTheDuplicateQuestionIsDropped) {
    auto box = looptest::NewBox({.band = "20", .mode = "SSB"});
    auto r = box->Run("Quaminpt", {"burst text PA1AA key ENTER text J text NH key ENTER key ENTER key ENTER",
                                   "dump box", "key ESC", "key CTRL+F12"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    std::string shown;
    for (const auto& row : box->DumpRows("box")) shown += row + "\n";
    EXPECT_NE(shown.find("Reeds gewerkt"), std::string::npos) << shown;
    EXPECT_EQ(looptest::Records(*box), 41);
}

namespace {

// A box no one can expect, the keys that bring it up and a burst typed on into it.
struct UnexpectedBox {
    const char* what;
    Contest contest;
    std::vector<std::string> toBox;  // the keys that bring the box up
    const char* typedOn;             // the burst's keys that follow them, unseen
    const char* shown;               // a text of the box
    std::vector<std::string> after;  // the answer, once it has shown, and the QSO
    std::string record;              // what is stored
};

std::vector<UnexpectedBox> UnexpectedBoxes() {
    const char* const kNextQso = "text PA7ZZZ key ENTER text GR key ENTER key ENTER text J";
    return {
        {"duplicate", {.band = "20", .mode = "SSB"}, {"text PA1AA", kEnter}, kNextQso, "Reeds gewerkt",
         {"burst text J", "text NH", kEnter, kEnter, kEnter},
         Bytes("PA1AA", "2", "1300", "59NH", "59ZH", "140226", "S", 1)},
        {"wrong province", {.band = "80", .mode = "SSB"}, {"text PA5TUV", kEnter, "text XX", kEnter},
         "text 1217 key ENTER text J", "Prov. fout",
         {"burst key ESC", "text NH", kEnter, kEnter, kEnter},
         Bytes("PA5TUV", "8", "1300", "59NH", "59ZH", "140226", "S", 1)},
        {"prefix", {.band = "80", .mode = "SSB"}, {"text PAAA", kEnter}, kNextQso, "Onjuiste prefix",
         {"burst key ESC", "key F5", "text PA5TUV", kEnter, "text NH", kEnter, kEnter, kEnter},
         Bytes("PA5TUV", "8", "1300", "59NH", "59ZH", "140226", "S", 1)},
        {"category's mode", {.category = "B", .band = "80", .mode = "SSB"}, {"key PGDN"}, kNextQso,
         "Mode is nu alleen SSB",
         {"burst key ESC", "text PA5TUV", kEnter, "text NH", kEnter, kEnter, kEnter},
         Bytes("PA5TUV", "8", "1300", "59NH", "59ZH", "140226", "S", 1)},
        {"time too short", {.band = "80", .mode = "SSB"},
         {"text PA5TUV", kEnter, "text NH", kEnter, "key DEL", "key DEL", "key DEL", "key DEL", "text 12", kEnter},
         "text J text PA7ZZZ key ENTER text GR key ENTER text 1217 key ENTER text J", "Tijd als UUMM",
         {"burst key ESC", "text 1218", kEnter, kEnter},
         Bytes("PA5TUV", "8", "1218", "59NH", "59ZH", "140226", "S", 1)},
    };
}

// Brings the box up with the keys given, typed on as `typing` says, and answers it once it has
// shown: the answer's QSO alone is stored, and the QSOs before it stay as they were.
void TypeOnIntoTheBox(const UnexpectedBox& c, const std::vector<std::string>& typing, const std::string& what) {
    auto box = looptest::NewBox(c.contest);
    std::vector<std::string> script = typing;
    script.insert(script.end(), {"wait 0.2", "dump box", "wait 1"});
    script.insert(script.end(), c.after.begin(), c.after.end());
    script.push_back("key CTRL+F12");
    auto r = box->Run("Quaminpt", script);
    EXPECT_EQ(r.status, 0) << what << r.stderrText;
    std::string shown;
    for (const auto& row : box->DumpRows("box")) shown += row + "\n";
    EXPECT_NE(shown.find(c.shown), std::string::npos) << what << "\n" << shown;
    ASSERT_EQ(looptest::Records(*box), 42) << what;
    EXPECT_EQ(looptest::Record(*box, 42), c.record) << what;
    EXPECT_EQ(box->Read(entrytest::kQsoFile).substr(0, 41 * 41), entrytest::Log(41)) << what;
}

}  // namespace

// A box no one can expect shows while a quick operator types on: what they type a tenth of a
// second after it, before they can have seen it, is dropped with what they typed before it
// showed, so it neither answers the box nor runs on into the fields behind it (where a "J" at
// the end could store a QSO of the wrong pieces). What they type once the box has shown a
// moment answers it.
TEST(EntryQso, KeysTypedOnIntoABoxNoOneExpectsAreDropped) {
    for (const UnexpectedBox& c : UnexpectedBoxes()) {
        std::vector<std::string> typing = c.toBox;
        typing.insert(typing.end(), {"wait 0.1", std::string("burst ") + c.typedOn});
        TypeOnIntoTheBox(c, typing, c.what);
    }
}

// The same burst running on from the keys that bring the box up, at 1 to 100 ms a key: the
// keys that reach the box are dropped for as long as the burst lasts, without a pause in which
// anyone can have read it, nor do they reach the QSO before it.
class EntryBurstPace : public ::testing::TestWithParam<int> {};

TEST_P(EntryBurstPace, ABurstRunningOnIntoABoxNoOneExpectsStoresNothingWrong) {
    for (const UnexpectedBox& c : UnexpectedBoxes()) {
        std::string typed = "typed " + std::to_string(GetParam());
        for (const std::string& line : c.toBox) typed += " " + line;
        TypeOnIntoTheBox(c, {typed + " " + c.typedOn}, std::string(c.what) + ", " + std::to_string(GetParam()) + " ms a key");
    }
}

INSTANTIATE_TEST_SUITE_P(MsAKey, EntryBurstPace, ::testing::Values(1, 5, 30, 100));

// The operator who knows the station was worked answers the duplicate question as soon as a
// person can, a fifth of a second or so after the call's Enter: a key after a pause in which
// they can have read the box is its answer. "J" stores the QSO once; "N" refuses it and the next
// call typed goes into the call field whole.
TEST(EntryQso, AQuickAnswerToTheDuplicateQuestionIsTaken) {
    for (const char* answerAfter : {"0.2", "0.25", "0.35"}) {
        for (const bool yes : {true, false}) {
            const std::string what = std::string(yes ? "j" : "n") + " after " + answerAfter + " s";
            auto box = looptest::NewBox({.band = "20", .mode = "SSB"});
            std::vector<std::string> script = {"typed 40 text pa1aa key ENTER", std::string("wait ") + answerAfter,
                                               yes ? "typed 0 text j" : "typed 0 text n", "wait 0.6"};
            if (yes) script.push_back("typed 60 text nh key ENTER key ENTER key ENTER");
            else script.push_back("typed 60 text dl5xyz key ENTER text 12 key ENTER key ENTER key ENTER");
            script.insert(script.end(), {"wait 1", "key CTRL+F12"});
            auto r = box->Run("Quaminpt", script);
            EXPECT_EQ(r.status, 0) << what << r.stderrText;
            ASSERT_EQ(looptest::Records(*box), 42) << what;
            EXPECT_EQ(looptest::Record(*box, 42),
                      yes ? Bytes("PA1AA", "2", "1300", "59NH", "59ZH", "140226", "S", 1)
                          : Bytes("DL5XYZ", "2", "1300", "59012", "59ZH", "140226", "S", 3))
                << what;
        }
    }
}

// The program is held up (another process has the CPU, a swap) while the operator types on after
// the call's Enter into the duplicate question, and meets those keys at once long after: none
// of them was pressed after a pause to read it, whether the window stamps its keys' presses
// (held) or not (burst, which counts as typed ahead). None answers it nor lands in a field; the
// answer given a moment later stores the QSO once, and the next call is typed whole.
TEST(EntryQso, KeysMetAtOnceAfterAHoldUpDoNotAnswerTheDuplicateQuestion) {
    // "u" 60 ms after the Enter, the three met 0.36 s after it.
    const std::pair<const char*, const char*> holdUps[] = {{"wait 0.06", "held 60 0.3 text utx"},
                                                           {"wait 0.36", "burst text utx"}};
    for (const auto& [wait, keys] : holdUps) {
        const std::string what = keys;
        auto box = looptest::NewBox({.band = "20", .mode = "SSB"});
        std::vector<std::string> script = {"typed 40 text pa1aa key ENTER", wait, keys};
        script.insert(script.end(), {"wait 0.6", "typed 0 text j", "wait 0.6",
                                     "typed 60 text nh key ENTER key ENTER key ENTER", "wait 1",
                                     "typed 60 text dl5xyz key ENTER text 12 key ENTER key ENTER key ENTER",
                                     "wait 1", "key CTRL+F12"});
        auto r = box->Run("Quaminpt", script);
        EXPECT_EQ(r.status, 0) << what << r.stderrText;
        ASSERT_EQ(looptest::Records(*box), 43) << what;
        EXPECT_EQ(looptest::Record(*box, 42), Bytes("PA1AA", "2", "1300", "59NH", "59ZH", "140226", "S", 1))
            << what;
        EXPECT_EQ(looptest::Record(*box, 43), Bytes("DL5XYZ", "2", "1300", "59012", "59ZH", "140226", "S", 3))
            << what;
    }
}

// The operator holds the call's Enter down through the duplicate question, 0.68 s (the display
// repeats it once, after the reading pause) or 0.9 s (six times): the question waits through
// every repeat and the release, and the fresh "j" a moment later stores the QSO once.
TEST(EntryQso, AnEnterHeldThroughTheDuplicateQuestionNeverAnswersIt) {
    for (const char* held : {"0.68", "0.9"}) {
        auto box = looptest::NewBox({.band = "20", .mode = "SSB"});
        auto r = box->Run("Quaminpt", {"typed 40 text pa1aa", std::string("down ") + held + " key ENTER", "dump released",
                                       "wait 0.3", "typed 0 text j", "wait 0.6",
                                       "typed 60 text nh key ENTER key ENTER key ENTER", "wait 1", "key CTRL+F12"});
        EXPECT_EQ(r.status, 0) << held << r.stderrText;
        std::string shown;
        for (const auto& row : box->DumpRows("released")) shown += row + "\n";
        EXPECT_NE(shown.find("Reeds gewerkt"), std::string::npos) << held << "\n" << shown;
        ASSERT_EQ(looptest::Records(*box), 42) << held;
        EXPECT_EQ(looptest::Record(*box, 42), Bytes("PA1AA", "2", "1300", "59NH", "59ZH", "140226", "S", 1)) << held;
    }
}

namespace {

// A province-exchange QSO in the after-the-fact mode: call, "NH" after the report, the time
// offered (or typed), the box confirmed.
std::vector<std::string> ProvinceQso(const std::string& call, const std::string& time = "") {
    std::vector<std::string> keys = {"text " + call, kEnter, "text NH", kEnter};
    if (!time.empty()) keys.push_back("text " + time);
    keys.push_back(kEnter);
    keys.push_back(kEnter);
    return keys;
}

std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(EntryQso, DateOfAQsoAfterMidnight) {
    struct Case {
        const char* contestDate;
        const char* time;
        const char* date;
    } cases[] = {{"280226", "0030", "010326"}, {"311226", "0030", "010127"}, {"140226", "1200", "140226"}};
    for (const Case& c : cases) {
        auto box = looptest::NewBox({.contestDate = c.contestDate, .band = "80", .mode = "SSB"});
        auto r = box->Run("Quaminpt", Then(ProvinceQso("PA3XYZ", c.time), {"key CTRL+F12"}));
        EXPECT_EQ(r.status, 0) << r.stderrText;
        EXPECT_EQ(looptest::Record(*box, 42).substr(32, 6), c.date) << c.contestDate << " " << c.time;
    }
}

TEST(EntryQso, DuplicatesAndMultipliersPerBandAndMode) {
    auto box = looptest::NewBox({.band = "20", .mode = "SSB"});
    std::vector<std::string> script = {"text PA1AA", kEnter, "text j", "text NH", kEnter, kEnter, kEnter};
    script = Then(script, {"text PA1AA", kEnter, kEnter});       // refused at the warning
    script = Then(script, ProvinceQso("DL1AA"));                   // typed over the kept call
    script = Then(script, ProvinceQso("DL2BB"));
    script = Then(script, {"text DL3CC", kEnter, "key PGDN", "text NH", kEnter, kEnter, kEnter});
    script = Then(script, ProvinceQso("PA1AA"));                   // CW now: no duplicate
    script = Then(Then(script, {"key PGUP"}), ProvinceQso("PA1AA")); // another band: none either
    script.push_back("key CTRL+F12");
    auto r = box->Run("Quaminpt", script);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    ASSERT_EQ(looptest::Records(*box), 47);
    EXPECT_EQ(looptest::Record(*box, 42), Bytes("PA1AA", "2", "1300", "59NH", "59ZH", "140226", "S", 1));
    EXPECT_EQ(looptest::Record(*box, 43), Bytes("DL1AA", "2", "1300", "59NH", "59ZH", "140226", "S", 3));
    EXPECT_EQ(looptest::Record(*box, 44), Bytes("DL2BB", "2", "1300", "59NH", "59ZH", "140226", "S", 0));
    // Switched to CW in the received field: the multiplier new in CW is marked when stored.
    EXPECT_EQ(looptest::Record(*box, 45), Bytes("DL3CC", "2", "1300", "599NH", "599ZH", "140226", "C", 3));
    EXPECT_EQ(looptest::Record(*box, 46), Bytes("PA1AA", "2", "1300", "599NH", "599ZH", "140226", "C", 1));
    EXPECT_EQ(looptest::Record(*box, 47), Bytes("PA1AA", "1", "1300", "599NH", "599ZH", "140226", "C", 1));
}

TEST(EntryQso, EscapeStepsBackAndTheBoxSendsOnlyAltKeys) {
    struct Case {
        const char* what;
        Contest contest;
        std::vector<std::string> script;
        std::vector<const char*> helpLines;  // the help line of each dump, d1, d2, ...
        int escapes;  // back to the call field (ESC there opens the choice menu, ESC again leaves it)
    } cases[] = {
        {"time, sent, received, call",
         {.clockMode = 3, .band = "20", .mode = "SSB"},
         {"text DL1ABC", kEnter, "text 12", kEnter, kEnter, "dump d1", "key ESC", "dump d2", "key ESC",
          "dump d3", "key ESC", "dump d4"},
         {"Tijd in UTC.", "ESCTerug.", "PgDnMode", "F6WST wijzigen"},
         2},
        {"box, direct: ESC to received, Up to sent",
         {.clockMode = 2, .direct = true, .band = "20", .mode = "SSB"},
         {"text DL1ABC", kEnter, "text NH", kEnter, kEnter, "key ESC", "dump d1", kEnter, kEnter,
          "key UP", "dump d2"},
         {"PgDnMode", "Tijd in UTC."},
         3},
        {"box, after the fact: to sent (the time, with provinces)",
         {.clockMode = 2, .band = "20", .mode = "SSB"},
         {"text DL1ABC", kEnter, "text NH", kEnter, kEnter, "key ESC", "dump d1"},
         {"Tijd in UTC."},
         3},
    };
    for (const Case& c : cases) {
        auto box = looptest::NewBox(c.contest);
        std::vector<std::string> script = c.script;
        for (int i = 0; i < c.escapes; ++i) script.push_back("key ESC");
        script.push_back("key CTRL+F12");
        auto r = box->Run("Quaminpt", script);
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        EXPECT_EQ(box->Record(), (std::vector<std::string>{"start QUAMBEG"})) << c.what;
        for (size_t i = 0; i < c.helpLines.size(); ++i) {
            const std::string dump = "d" + std::to_string(i + 1);
            EXPECT_NE(box->DumpRow(dump, 25).find(c.helpLines[i]), std::string::npos)
                << c.what << " " << dump << ": " << box->DumpRow(dump, 25);
        }
        EXPECT_EQ(looptest::Records(*box), 41) << c.what;
    }
    // Back in the call field the call is kept.
    auto box = looptest::NewBox({.clockMode = 3, .band = "20", .mode = "SSB"});
    box->Run("Quaminpt", {"text DL1ABC", kEnter, "key ESC", "dump call", "key CTRL+F12"});
    EXPECT_EQ(box->DumpCells("call", 20, 28, 5), "L1ABC");  // column 27 holds the blinking cursor

    // In the box only Alt+F5 to Alt+F8 send; Right, End and Alt+F4 leave it and store nothing.
    box = looptest::NewBox({.band = "20", .mode = "CW"});
    std::string morse(52 * 9, ' ');
    morse.replace(2 * 52, 7, "RAPPORT");
    morse.replace(8 * 52, 2, " 0");
    box->Write("Inifiles/Morsequa.ini", morse);
    auto r = box->Run("Quaminpt", {"text DL1ABC", kEnter, "text NH", kEnter, kEnter, "key ALT+F6", "dump send",
                                   "wait 5", "dump box",
                                   "key RIGHT", kEnter, "key END", kEnter, "key ALT+F4", "key ESC",
                                   "key ESC", "key ESC", "key CTRL+F12"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("send", 12).find(" Morse uitzending "), std::string::npos);
    EXPECT_NE(box->DumpRow("box", 8).find("QSO toevoegen"), std::string::npos);
    EXPECT_EQ(box->Record(), (std::vector<std::string>{"morse RAPPORT", "start QUAMBEG"}));
    EXPECT_EQ(looptest::Records(*box), 41);
}

TEST(EntryQso, EntryScreenOfANewQso) {
    const std::vector<std::string> leave = {"key CTRL+F12"};
    struct Case {
        const char* what;
        Contest contest;
        std::string bandModeFile;  // "" none
        std::vector<std::string> script;
        int row;
        int column;
        const char* shown;
    } cases[] = {
        {"empty log, no band file", {.qsos = 0, .band = "", .mode = ""}, "", {"dump s"}, 7, 3, "10 m SSB"},
        {"empty log text", {.qsos = 0, .band = "", .mode = ""}, "", {"dump s"}, 7, 25, "Veel succ"},
        {"received report of an SSB QSO", {.qsos = 0, .band = "", .mode = ""}, "", {"text PA1XX", kEnter, "dump s", "key ESC"}, 20, 42, "59"},
        {"one-line band file", {.band = "", .mode = ""}, "80\r\n", {"dump s"}, 7, 3, "20 m SS"},
        {"category A", {.category = "A1", .qsos = 0, .band = "", .mode = ""}, "", {"dump s"}, 7, 3, "10 m CW"},
        {"category B, PgDn", {.category = "B1", .qsos = 0, .band = "", .mode = ""}, "", {"key PGDN", "dump s", "key ESC"}, 19, 30,
         "Mode is nu alleen SSB"},
        {"no category table", {.category = "E", .band = "", .mode = ""}, "", {"dump s"}, 12, 33, "Categ: E -"},
    };
    for (const Case& c : cases) {
        auto box = looptest::NewBox(c.contest);
        if (!c.bandModeFile.empty()) box->Write("temp/bandmode.tmp", c.bandModeFile);
        const bool noTable = std::string(c.what) == "no category table";
        if (noTable) box->Remove("Inifiles/Cabrill3.ini");
        auto r = box->Run("Quaminpt", Then(c.script, leave));
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        const std::string row = box->DumpRow("s", c.row);
        EXPECT_NE(row.find(c.shown), std::string::npos) << c.what << ": " << row;
        if (noTable) {
            EXPECT_FALSE(box->Exists("Inifiles/Cabrill3.ini"));
        }
    }
}

TEST(EntryQso, FirstQsoOfAnEmptyLogClearsTheInstructions) {
    auto box = looptest::NewBox({.qsos = 0, .band = "", .mode = ""});
    auto r = box->Run("Quaminpt", Then(ProvinceQso("PA3XYZ", "1217"), {"dump first", "key CTRL+F12"}));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    ASSERT_EQ(looptest::Records(*box), 1);
    std::string panel;
    for (int row = 2; row <= 8; ++row) panel += box->DumpRow("first", row) + "\n";
    for (const char* piece : {"succes", "plezier", "instellen", "ingave", "tijd zelf", "PgUp"})
        EXPECT_EQ(panel.find(piece), std::string::npos) << piece << " left in\n" << panel;
    EXPECT_NE(panel.find("Totaal 1 "), std::string::npos) << panel;  // the band list took its place
}

// The mode warning opens after the call field has drawn the (empty) band list panel, which lies
// over the instructions of an empty log: they stay whole under the box and after it.
TEST(EntryQso, TheModeWarningLeavesTheEmptyLogInstructionsWhole) {
    auto box = looptest::NewBox({.category = "B1", .qsos = 0, .band = "", .mode = ""});
    auto r = box->Run("Quaminpt", {"wait 0.5", "key PGDN", "wait 0.5", "dump open", "key ESC",
                                   "wait 0.5", "dump closed", "key CTRL+F12"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("open", 19).find("Mode is nu alleen SSB"), std::string::npos);
    for (const char* dump : {"open", "closed"}) {
        std::string panel;
        for (int row = 2; row <= 8; ++row) panel += box->DumpRow(dump, row) + "\n";
        for (const char* piece : {"Mode (met PgDn) instellen. Daarna QSO geheel inbrengen.",
                                  "Werkmode staat nu optimaal voor ACHTERAF ingave!",
                                  "Bij achteraf QSO's toevoegen: de tijd zelf aanbrengen.",
                                  "Veel succe"})  // its last cell holds the next text's start
            EXPECT_NE(panel.find(piece), std::string::npos) << dump << ": " << piece << "\n" << panel;
    }
}

TEST(EntryQso, ClocksShowTheCurrentMinuteWhenABoxCloses) {
    // Each box opens at 12:30:4x and is answered at 12:31:1x; the screen saved under it holds
    // 12:30. The digital panel of the direct work mode shows UTC.
    struct Case {
        const char* what;
        Contest contest;
        std::vector<std::string> open;
        std::string answer;
        const char* panel;  // row 10 from column 6, nullptr for the dial
    } cases[] = {
        {"duplicate", {.band = "20", .mode = "SSB"}, {"text PA1AA", kEnter}, "key J", nullptr},
        {"province", {.clockMode = 2, .band = "80", .mode = "SSB"},
         {"text PA3XYZ", kEnter, "text QQ", kEnter}, "key ESC", nullptr},
        {"confirmation, direct", {.clockMode = 3, .direct = true, .band = "20", .mode = "SSB"},
         {"text DL2XYZ", kEnter, "text 12", kEnter, kEnter}, kEnter, "11:31"},
    };
    for (const Case& c : cases) {
        auto box = looptest::NewBox(c.contest);
        e2e::RunOptions options;
        options.clock = "2026-02-14T12:30:40";
        box->Run("Quaminpt",
                 Then(c.open, {"dump open", "wait 30", c.answer, "wait 0.5", "dump closed"}), options);
        ASSERT_TRUE(box->DumpExists("closed")) << c.what;
        EXPECT_EQ(box->DumpCells("open", 1, 73, 5), "12:30") << c.what;
        EXPECT_EQ(box->DumpCells("closed", 1, 73, 5), "12:31") << c.what;
        if (c.panel) {
            EXPECT_EQ(box->DumpCells("closed", 10, 6, 5), c.panel) << c.what;
        }
    }
}

TEST(EntryQso, WorkstationWorkModeAndCommandWords) {
    // Category E: F6 stores the workstation number, and the next QSO carries it; "0" is "-".
    auto box = looptest::NewBox({.category = "E", .band = "20", .mode = "SSB"});
    auto r = box->Run("Quaminpt", Then({"key F6", "text 2", kEnter}, Then(ProvinceQso("PA3XYZ"), {"key CTRL+F12"})));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Read("Inifiles/Compsvnr.ini"), "2\r\n");
    EXPECT_EQ(looptest::Record(*box, 42).substr(31, 1), "2");
    box->Run("Quaminpt", {"key F6", "text 0", kEnter, "key CTRL+F12"});
    EXPECT_EQ(box->Read("Inifiles/Compsvnr.ini"), "-\r\n");

    // Ctrl+F1 switches the work mode in record 9 of Morsequa.ini only; "@@" sends the station's call.
    std::string morse(52 * 9, ' ');
    morse.replace(0, 5, "CQ PA");
    morse.replace(8 * 52, 2, " 0");
    box->Write("Inifiles/Morsequa.ini", morse);
    // The next key waits for the end of the sending (a key meanwhile is read and dropped); F5
    // clears the "@@" the field offers again, which every exit would send once more.
    r = box->Run("Quaminpt", {"text @@", kEnter, "wait 10", "key F5", "key CTRL+F1", "dump direct",
                              "key CTRL+F12"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    std::string expected = morse;
    expected.replace(8 * 52, 2, " 1");
    EXPECT_EQ(box->Read("Inifiles/Morsequa.ini"), expected);
    EXPECT_EQ(box->DumpCells("direct", 17, 74, 6), "Direct");
    const auto record = box->Record();
    EXPECT_NE(std::find(record.begin(), record.end(), "morse 73 DE PA9TST"), record.end());

    // Any text holding "EINDE" leaves for the main menu.
    box = looptest::NewBox({.band = "20", .mode = "SSB"});
    r = box->Run("Quaminpt", {"text EINDEX", kEnter});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->Record(), (std::vector<std::string>{"start QUAMBEG"}));
}

TEST(EntryQso, MissingListsAndAPrefixNumberedZero) {
    auto box = looptest::NewBox({.band = "80", .mode = "SSB"});
    box->Remove("Inifiles/Regiolst.ini");
    box->Write("MPL/Multi.ZMT", "\"Prefixen\",1\r\nPA\r\n0\r\n");
    auto r = box->Run("Quaminpt", {"text PA3XYZ", kEnter, "text NH", kEnter, "dump province", "key ESC",
                                   "text 01", kEnter, kEnter, kEnter, "key CTRL+F12"});
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_NE(box->DumpRow("province", 18).find("Prov. fout?"), std::string::npos);
    EXPECT_FALSE(box->Exists("Inifiles/Regiolst.ini"));
    // A serial number passes without the list; the prefix numbered 0 gives no multiplier.
    EXPECT_EQ(looptest::Record(*box, 42), Bytes("PA3XYZ", "8", "1300", "59001", "59ZH", "140226", "S", 0));
}

// A store that cannot be written (a full disk where 37 of the record's 41 bytes fit; a lock file
// that cannot be opened) says why and in which folder, and after a key the QSO is back in the
// entry fields as typed; confirmed again it fails again the same way. The program goes on (the
// script runs dry, no error screen, nothing started) and the log stays byte for byte as it was.
// Once the cause is gone the same QSO is stored.
TEST(EntryQso, AFailedStoreKeepsTheQsoAndLeavesTheLogAsItWas) {
    struct Case {
        const char* what;
        long fileSizeLimit;
        bool lockFileBlocked;
        const char* cause;
        const char* file;
    } cases[] = {
        {"full disk", 200 * 41 + 37, false, "Schijf vol", "Bestand: QUAM2601.QLG"},
        {"lock file", 0, true, "Geen schrijfrechten", "Slotbestand: QUAM2601.QLG.lck"},
    };
    const std::string qso = Bytes("PA3XYZ", "8", "1217", "59NH", "59ZH", "140226", "S", 1);
    for (const Case& c : cases) {
        auto box = looptest::NewBox({.qsos = 200, .band = "80", .mode = "SSB"});
        if (c.lockFileBlocked) std::filesystem::create_directories(box->Path("Dataquam/QUAM2601.QLG.lck"));
        const std::string before = box->Read(entrytest::kQsoFile);
        std::vector<std::string> script = ProvinceQso("PA3XYZ", "1217");
        script = Then(script, {"dump failed", "key ESC", "dump back", kEnter, kEnter, "dump again", "key ESC"});
        e2e::RunOptions o;
        o.fileSizeLimit = c.fileSizeLimit;
        auto r = box->Run("Quaminpt", script, o);
        EXPECT_EQ(r.status, 3) << c.what << r.stderrText;  // still at work when the script ran dry
        EXPECT_TRUE(box->Record().empty()) << c.what;
        EXPECT_EQ(box->Read(entrytest::kQsoFile), before) << c.what;
        for (const char* dump : {"failed", "again"}) {
            EXPECT_NE(box->DumpRow(dump, 9).find(" QSO niet opgeslagen "), std::string::npos) << c.what << dump;
            EXPECT_NE(box->DumpRow(dump, 11).find(c.cause), std::string::npos) << c.what << dump;
            EXPECT_NE(box->DumpRow(dump, 12).find(c.file), std::string::npos) << c.what << dump;
            EXPECT_NE(box->DumpRow(dump, 13).find("Map: Dataquam"), std::string::npos) << c.what << dump;
        }
        const std::string back = box->DumpRow("back", 20);
        for (const char* field : {"PA3XYZ", "59NH", "59ZH", "217"})  // the cursor stands on the 1
            EXPECT_NE(back.find(field), std::string::npos) << c.what << back;

        if (c.lockFileBlocked) std::filesystem::remove(box->Path("Dataquam/QUAM2601.QLG.lck"));
        r = box->Run("Quaminpt", Then(ProvinceQso("PA3XYZ", "1217"), {"key CTRL+F12"}));
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        EXPECT_EQ(box->Read(entrytest::kQsoFile), before + qso) << c.what;
    }
}

// Nobody expects a failed store's box after confirming: the confirming Enter held 0.68 s (the
// display repeating it once), or the next call typed on at 30 ms a key, does not close it before
// it can be read, nor does any of those keys reach the QSO behind it; a fresh key goes back.
TEST(EntryQso, AFailedStoresBoxWaitsThroughAHeldEnterAndKeysTypedOn) {
    const std::pair<const char*, const char*> confirmations[] = {{"Enter held", "down 0.68 key ENTER"},
                                                                 {"typed on", "typed 30 key ENTER text dl5"}};
    for (const auto& [what, confirm] : confirmations) {
        auto box = looptest::NewBox({.band = "80", .mode = "SSB"});
        std::filesystem::create_directories(box->Path("Dataquam/QUAM2601.QLG.lck"));
        std::vector<std::string> script = ProvinceQso("PA3XYZ", "1217");
        script.back() = confirm;
        auto r = box->Run("Quaminpt", Then(script, {"wait 0.3", "dump failed", "key ESC", "dump back"}));
        EXPECT_EQ(r.status, 3) << what << r.stderrText;  // still at work when the script ran dry
        EXPECT_NE(box->DumpRow("failed", 9).find(" QSO niet opgeslagen "), std::string::npos) << what;
        const std::string back = box->DumpRow("back", 20);
        for (const char* field : {"PA3XYZ", "59NH", "59ZH", "217"}) EXPECT_NE(back.find(field), std::string::npos) << what << back;
    }
}

// A store that fails for a cause that arises between the confirmation and the write (the data
// folder made unreadable to the operator, a folder put where the log was, the data folder
// replaced by an empty one, as a share mounted again at the wrong place, where a second
// workstation may begin an empty log; an empty log made in its place by hand, or the log cut to
// 0 bytes) keeps the QSO and says why, naming the log and its folder; confirmed again while the
// cause lasts it fails the same way. An empty log is the operator's call: the store asks,
// naming both counts, and "N" (here Esc) keeps the QSO the same way. The log is neither changed
// nor begun anew, nor continued in the empty file; once the cause is gone the QSO is stored once.
TEST(EntryQso, AStoreThatFailsForAnyCauseKeepsTheQsoUntilTheCauseIsGone) {
    namespace fs = std::filesystem;
    const std::string log = entrytest::kQsoFile, aside = "Dataquam/QUAM2601.OLD";
    std::string kept;  // the log's bytes before it was cut
    struct Case {
        const char* what;
        bool unprivileged;  // root may read any folder
        std::function<void(const e2e::Sandbox&)> spoil, mend;
        const char* cause;
    } cases[] = {
        {"data folder unreadable", true,
         [](const e2e::Sandbox& b) { fs::permissions(b.Path("Dataquam"), fs::perms::none); },
         [](const e2e::Sandbox& b) {
             fs::permissions(b.Path("Dataquam"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                     fs::perms::others_read | fs::perms::others_exec);
         },
         "Geen schrijfrechten"},
        {"a folder where the log was", false,
         [&](const e2e::Sandbox& b) {
             fs::rename(b.Path(log), b.Path(aside));
             fs::create_directory(b.Path(log));
         },
         [&](const e2e::Sandbox& b) {
             fs::remove(b.Path(log));  // still an empty folder
             fs::rename(b.Path(aside), b.Path(log));
         },
         "Geen schrijfrechten"},
        {"data folder replaced by an empty one", false,
         [](const e2e::Sandbox& b) {
             fs::rename(b.Path("Dataquam"), b.Path("Share"));
             fs::create_directory(b.Path("Dataquam"));
         },
         [&](const e2e::Sandbox& b) {
             EXPECT_FALSE(b.Exists(log)) << "a log begun anew";
             fs::remove_all(b.Path("Dataquam"));
             fs::rename(b.Path("Share"), b.Path("Dataquam"));
         },
         "Bestand niet aanwezig"},
        {"data folder replaced by one where a second workstation began an empty log", false,
         [&](const e2e::Sandbox& b) {
             fs::rename(b.Path("Dataquam"), b.Path("Share"));
             fs::create_directory(b.Path("Dataquam"));
             std::ofstream(b.Path(log));
         },
         [&](const e2e::Sandbox& b) {
             EXPECT_EQ(fs::file_size(b.Path(log)), 0u) << "continued in the empty log";
             fs::remove_all(b.Path("Dataquam"));
             fs::rename(b.Path("Share"), b.Path("Dataquam"));
         },
         "Log is leeg of ingekort"},
        {"an empty log made in its place by hand", false,
         [&](const e2e::Sandbox& b) {
             fs::rename(b.Path(log), b.Path(aside));
             std::ofstream(b.Path(log));
         },
         [&](const e2e::Sandbox& b) {
             EXPECT_EQ(fs::file_size(b.Path(log)), 0u) << "continued in the empty log";
             fs::remove(b.Path(log));
             fs::rename(b.Path(aside), b.Path(log));
         },
         "Log is leeg of ingekort"},
        {"the log cut to 0 bytes", false, [&](const e2e::Sandbox& b) { fs::resize_file(b.Path(log), 0); },
         [&](const e2e::Sandbox& b) {
             EXPECT_EQ(fs::file_size(b.Path(log)), 0u) << "continued in the emptied log";
             std::ofstream(b.Path(log), std::ios::binary) << kept;
         },
         "Log is leeg of ingekort"},
    };
    // The question waits for a key pressed after a pause to read it.
    const std::vector<std::string> script = {
        "text PA3XYZ", "dump call", kEnter, "text NH", kEnter, "text 1217", kEnter, "dump box", kEnter,  // fails
        "dump failed", "wait 0.3", "key ESC", "dump back", kEnter, kEnter,                // again
        "dump again", "wait 0.3", "key ESC", "dump mend", kEnter, kEnter,                 // stored
        "key CTRL+F12"};
    const std::string qso = Bytes("PA3XYZ", "8", "1217", "59NH", "59ZH", "140226", "S", 1);
    // The cause arises at the store, or already while the call is typed (the look-ups of its
    // Enter are the first to meet it).
    for (const char* at : {"/box.", "/call."})
    for (const Case& c : cases) {
        SCOPED_TRACE(at);
        if (c.unprivileged && !e2e::UnprivilegedUnavailable().empty()) {
            std::cout << "skipped " << c.what << ": " << e2e::UnprivilegedUnavailable() << "\n";
            continue;
        }
        auto box = looptest::NewBox({.qsos = 44, .band = "80", .mode = "SSB"});
        const std::string before = box->Read(log);
        kept = before;
        e2e::RunOptions o;
        o.held = true;
        o.unprivileged = c.unprivileged;
        auto run = box->Start("Quaminpt", script, o);
        {
            HeldChild program = HeldChild::Of(run.Pid());
            const auto naming = [&program](std::string part) { return heldtest::Naming(program, part); };
            // The box (or the call field) waits for its key; the next look at the data folder is
            // the store's first (or the call's look-ups').
            const bool spoiled = program.RunTo(naming(at)) && program.RunTo(naming("Dataquam"));
            c.spoil(*box);
            EXPECT_TRUE(spoiled && program.RunTo(naming("/mend."))) << c.what << ": ended before";
            c.mend(*box);
        }
        const e2e::RunResult r = run.Wait();
        EXPECT_EQ(r.status, 0) << c.what << r.stderrText;
        EXPECT_NE(box->DumpRow("box", 21).find("in orde?"), std::string::npos) << c.what;
        const bool asked = std::string(c.cause) == "Log is leeg of ingekort";
        for (const char* dump : {"failed", "again"}) {
            EXPECT_NE(box->DumpRow(dump, 9).find(asked ? " Doorgaan in dit log? " : " QSO niet opgeslagen "),
                      std::string::npos)
                << c.what << dump;
            EXPECT_NE(box->DumpRow(dump, 11).find(c.cause), std::string::npos) << c.what << dump;
            EXPECT_NE(box->DumpRow(dump, 12).find("Bestand: QUAM2601.QLG"), std::string::npos) << c.what << dump;
            EXPECT_NE(box->DumpRow(dump, 13).find("Map: Dataquam"), std::string::npos) << c.what << dump;
            if (asked) {
                EXPECT_NE(box->DumpRow(dump, 14).find("Bekend: 44 QSO's, nu: 0 QSO's"), std::string::npos)
                    << c.what << dump;
            }
        }
        const std::string back = box->DumpRow("back", 20);
        for (const char* field : {"PA3XYZ", "59NH", "59ZH", "217"})
            EXPECT_NE(back.find(field), std::string::npos) << c.what << back;
        EXPECT_EQ(box->Read(log), before + qso) << c.what;
        EXPECT_EQ(box->Record(), (std::vector<std::string>{"start QUAMBEG"})) << c.what;
    }
}

// Every QSO deleted one by one through the suite's own rewrite, as log processing deletes them,
// while the box waits (no lock file when the program read the log): the store goes on without a
// message, as QSO 1 of the emptied log.
TEST(EntryQso, AfterEveryQsoWasDeletedTheStoreGoesOn) {
    const std::string log = entrytest::kQsoFile;
    auto box = looptest::NewBox({.qsos = 44, .band = "80", .mode = "SSB"});
    e2e::RunOptions o;
    o.held = true;
    auto run = box->Start("Quaminpt",
                          {"text PA3XYZ", kEnter, "text NH", kEnter, "text 1217", kEnter, "dump box", kEnter,
                           "dump stored", "key CTRL+F12"},
                          o);
    {
        HeldChild program = HeldChild::Of(run.Pid());
        const auto naming = [&program](std::string part) { return heldtest::Naming(program, part); };
        ASSERT_TRUE(program.RunTo(naming("/box.")) && program.RunTo(naming("Dataquam"))) << "ended before";
        common::QsoFile deleting(box->Path(log));
        while (deleting.Count() > 0)
            ASSERT_EQ(deleting.Rewrite(deleting.Identity(),
                                       [](std::vector<common::QsoRecord>& r) { r.erase(r.begin()); }),
                      common::QsoFile::WriteResult::Written);
    }
    const e2e::RunResult r = run.Wait();
    EXPECT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(box->DumpRow("stored", 9).find(" QSO niet opgeslagen "), std::string::npos);
    EXPECT_EQ(box->Read(log), Bytes("PA3XYZ", "8", "1217", "59NH", "59ZH", "140226", "S", 1));
}
