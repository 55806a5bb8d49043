/*
 * Runs the start and hand-off calls against a scratch folder and judges them by what they leave
 * there: the record named by QUAM_RECORD, files written by hooks, and the output of the probe
 * program. A start that succeeds does not return, so those tests run it in a forked child and
 * check the exit status and the files afterwards. Environment variables choose between recording,
 * chaining and performing, so they have to be set before the call they steer.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/clock.h"
#include "platform/process.h"
#include "scratch.h"

using namespace platform;

namespace {

// Gives the exit status of a forked child that ran the body, or -1 if a signal ended it. Variables
// set and hooks registered in the body stay in the child. So would a failed expectation, which is
// why callers check only the status and files.
template <class F>
int InChild(F body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(99);  // the body was to end the process itself
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

class Process : public ScratchFolder {
protected:
    // The environment belongs to the whole test process, so a variable left set would change how
    // the next test's calls behave.
    void TearDown() override {
        for (const char* v : {"QUAM_RECORD", "QUAM_CHAIN", "QUAM_CLOCK", "QUAM_TEXT_VIEWER", "QUAM_HANDOFF_FAILS"})
            ::unsetenv(v);
        ScratchFolder::TearDown();
    }
    // An empty file with the execute bit is enough where the program is only looked up or
    // recorded; a test that really runs it passes a binary to copy.
    void Program(const std::string& name, const std::string& from = {}) {
        if (from.empty())
            Put(name, "");
        else
            std::filesystem::copy_file(from, dir_ / name);
        ::chmod(Abs(name).c_str(), 0755);
    }
};

TEST_F(Process, ARecordedStartIsWrittenNotPerformedAndEndsTheCaller) {
    Program("Quamverw");
    int status = InChild([&] {
        ::setenv("QUAM_RECORD", Abs("rec").c_str(), 1);
        RegisterAtEnd([&] { Put("ended", "yes"); });
        StartProgram("QUAMVERW.exe", "START");
    });
    // A StartProgram that returned would give 99 from InChild instead.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Get("rec"), "start Quamverw START\n");
    EXPECT_EQ(Get("ended"), "yes");
}

TEST_F(Process, AMissingProgramRaises53InTheCaller) {
    Program("QUAMBEG");
    Put("Notexec", "");  // not executable: not a program
    ::setenv("QUAM_RECORD", Abs("rec").c_str(), 1);
    // QUAMBEG exists in the program folder, yet neither name with a folder part may find it by
    // dropping that part.
    for (const char* name : {"Header.exe", "Notexec", "../QUAMBEG", "", "temp\\QUAMBEG"}) {
        EXPECT_RUN_ERROR(StartProgram(name), 53);
    }
    EXPECT_EQ(FindProgram("quambeg.EXE"), "QUAMBEG");
    // A start that raises must not leave a line in the record.
    EXPECT_FALSE(Has("rec"));
}

TEST_F(Process, HandOffsAreRecordedWithTheirOnDiskSpelling) {
    Put("temp/Result", "x");
    Put("doc/QUAM informatie.pdf", "%PDF");
    std::filesystem::create_directory(dir_ / "Files");
    ::setenv("QUAM_RECORD", Abs("rec").c_str(), 1);
    EXPECT_TRUE(OpenTextInViewer("TEMP\\RESULT", true));
    EXPECT_TRUE(OpenFile("DOC\\quam Informatie.PDF"));
    EXPECT_TRUE(OpenFolder("files"));
    EXPECT_TRUE(OpenUrl("http://www.example.nl/contest"));
    EXPECT_TRUE(OpenMail("maker@example.nl"));
    EXPECT_EQ(Get("rec"),
              "open-text temp/Result\n"
              "open-file doc/QUAM informatie.pdf\n"
              "open-folder Files\n"
              "open-url http://www.example.nl/contest\n"
              "open-mail maker@example.nl\n");
    EXPECT_FALSE(Has("temp/Result.utf8.txt"));  // nothing performed
}

TEST_F(Process, AChainedStartExecsInTheProgramFolderWithTheVirtualTime) {
    Program("Quaminpt", PROBE_PATH);
    // Creates the folder that ChangeFolder enters below.
    Put("sub/.keep", "");
    int status = InChild([&] {
        ::setenv("QUAM_RECORD", Abs("rec").c_str(), 1);
        ::setenv("QUAM_CHAIN", "1", 1);
        ::setenv("QUAM_CLOCK", "2026-02-14T12:30:00", 1);
        InitClock();
        // 12:30:00 plus 5.25 seconds is the 12:30:05.250 that the started program must find in
        // QUAM_CLOCK.
        AdvanceVirtual(5.25);
        // Exec replaces the process image, so the hook's file can only appear if the hook ran
        // first.
        RegisterBeforeExec([&] { Put("hook", "before"); });
        ChangeFolder("sub");  // a program may have moved; the next one starts in the program folder
        StartProgram("quaminpt", "TCAB");
    });
    EXPECT_EQ(status, 7);  // the probe's own status: it replaced the child
    EXPECT_EQ(Get("rec"), "start Quaminpt TCAB\n");
    EXPECT_EQ(Get("hook"), "before");
    EXPECT_EQ(Get("probe.out"), "arg TCAB\ncwd " + dir_.string() + "\nclock 2026-02-14T12:30:05.250\n");
}

TEST_F(Process, TheViewerGetsAUtf8CopyAndTheFileStaysByteExact) {
    // Two C4 bytes become two U+2500 line characters, byte 03 becomes a heart, CR LF becomes LF,
    // and the tab stays.
    const std::string original = "\xC4\xC4 QSO's\r\n\x03\tend\r\n";
    Put("Temp/Result", original);
    ::setenv("QUAM_TEXT_VIEWER", (std::string(PROBE_PATH) + " --flag").c_str(), 1);
    OpenTextInViewer("temp\\result", true);  // the probe ends with 7: see the failure test below
    // The viewer setting is split at the space, so --flag arrives as its own argument and the
    // copy's path comes last, where the probe reads the file it names.
    EXPECT_EQ(Get("probe.out"), "arg --flag\narg " + Abs("Temp/Result.utf8.txt") + "\ncwd " + dir_.string() +
                                    "\nclock \nfile \u2500\u2500 QSO's\n\u2665\tend\n");
    EXPECT_EQ(Get("Temp/Result"), original);
}

TEST_F(Process, ArgumentVectorsRunWithoutAShell) {
    EXPECT_EQ(RunAndWait({PROBE_PATH, "a b;c", "$(x)"}), 7);
    // The first 22 characters are 10 for the first argument line, 9 for the second and 3 for
    // "cwd". The space, semicolon and $(x) arrive unchanged.
    EXPECT_EQ(Get("probe.out").substr(0, 22), "arg a b;c\narg $(x)\ncwd");
    // An exit status lies between 0 and 255, so -1 cannot be mistaken for one.
    EXPECT_EQ(RunAndWait({Abs("no-such-program")}), -1);
    EXPECT_FALSE(RunDetached({Abs("no-such-program")}));
    EXPECT_FALSE(OpenUrl("file:///etc/passwd"));  // only web addresses go to the browser
    EXPECT_FALSE(OpenMail("--help"));
}

// A viewer that cannot be started, or ends with a non-zero status at once (as xdg-open does
// without a desktop or handler), is a failed hand-off naming what to open by hand; one that
// ends well, or is still running when the watch ends, was started.
TEST_F(Process, AHandOffThatFailsAtOnceIsReportedWithItsPath) {
    Put("Temp/Result", "x\r\n");
    const std::string copy = Abs("Temp/Result.utf8.txt");
    struct Case {
        std::string viewer;
        bool wait;
        bool started;
    };
    // The last viewer must outlive the watch: timeout stops tail after 3 seconds and then ends
    // with a non-zero status, which a longer watch would count as a failure.
    for (const Case& c : std::vector<Case>{{"false", false, false},
                                           {"false", true, false},
                                           {Abs("no-such-viewer"), false, false},
                                           {Abs("no-such-viewer"), true, false},
                                           {"true", false, true},
                                           {"true", true, true},
                                           {"timeout 3 tail -f", false, true}}) {
        ::setenv("QUAM_TEXT_VIEWER", c.viewer.c_str(), 1);
        HandOff h = OpenTextInViewer("temp\\result", c.wait);
        EXPECT_EQ(static_cast<bool>(h), c.started) << c.viewer << (c.wait ? " waited" : "");
        EXPECT_EQ(h.kind, HandOffKind::Text);
        // The target is the UTF-8 copy for each viewer, started or not.
        EXPECT_EQ(h.target, copy);
    }
    // Only the start is checked without a watch; a text that cannot be read names the file.
    EXPECT_TRUE(RunDetached({"false"}));
    EXPECT_FALSE(RunDetached({"false"}, kHandOffQuickSeconds));
    HandOff missing = OpenTextInViewer("temp\\absent", false);
    EXPECT_FALSE(missing);
    // The part of the path that exists takes its on-disk spelling, Temp, and the absent name stays
    // as given.
    EXPECT_EQ(missing.target, Abs("Temp/absent"));
    HandOff refused = OpenUrl("file:///etc/passwd");
    EXPECT_EQ(refused.target, "file:///etc/passwd");
}

TEST_F(Process, RecordedHandOffsCanBeMadeToFail) {
    Put("Temp/Result", "x");
    std::filesystem::create_directory(dir_ / "Files");
    ::setenv("QUAM_RECORD", Abs("rec").c_str(), 1);
    ::setenv("QUAM_HANDOFF_FAILS", "1", 1);
    // With both variables set, a hand-off is written to the record first and then reported as
    // failed, so callers' failure handling can be tested without a desktop.
    HandOff text = OpenTextInViewer("temp\\result", false);
    HandOff folder = OpenFolder("FILES");
    HandOff mail = OpenMail("maker@example.nl");
    EXPECT_FALSE(text);
    EXPECT_FALSE(folder);
    EXPECT_FALSE(mail);
    // The target names the copy a real hand-off would have opened, although recording never writes
    // it.
    EXPECT_EQ(text.target, Abs("Temp/Result.utf8.txt"));
    EXPECT_EQ(folder.target, Abs("Files"));
    EXPECT_EQ(mail.target, "maker@example.nl");
    EXPECT_EQ(Get("rec"), "open-text Temp/Result\nopen-folder Files\nopen-mail maker@example.nl\n");
    EXPECT_FALSE(Has("Temp/Result.utf8.txt"));  // still nothing performed
}
