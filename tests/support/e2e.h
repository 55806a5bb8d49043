// End-to-end harness: runs a real program binary headless in a scratch copy of the program
// folder, with a script, and reads back what it left behind.
//
//   e2e::Sandbox box;                          // full copy of the built program folder
//   e2e::Sandbox box({"QUAMBEG", "Fonts"});    // empty folder with only these parts copied
//   box.Write("Inifiles/Werkfile.ini", "...");
//   auto r = box.Run("QUAMBEG", {"key F1", "dump menu", "key ESC"});
//   EXPECT_EQ(r.status, 0);                    // 0 ended, 2 error report, 3 script ran dry,
//                                              // -1 killed after the real-time limit
//   EXPECT_EQ(box.DumpRow("menu", 3).substr(0, 10), "...");
//   EXPECT_EQ(box.Record(), (std::vector<std::string>{"start Quamverw START"}));
//
// Layout: <tmp>/quam-e2e-XXXXXX/QUAM is the program folder (the program's working folder);
// the script, dumps (dump/), record file and captured stderr lie beside it, so they never show
// up in the program's own listings. The folder is removed afterwards unless QUAM_KEEP_E2E=1.
// Every run gets SDL_VIDEODRIVER=dummy, SDL_AUDIODRIVER=dummy, QUAM_CLOCK (default
// 2026-02-14T12:30:00), QUAM_SCRIPT, QUAM_DUMP and QUAM_RECORD; extra variables may be added or
// override these.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// The built program folder (env QUAM_PROGRAM_DIR, else the compile-time path).
std::string ProgramDir();

struct RunOptions {
    std::string word;                                         // command-line word, "" for none
    std::string clock = "2026-02-14T12:30:00";                // QUAM_CLOCK; "" leaves it unset
    std::vector<std::pair<std::string, std::string>> env;    // extra or overriding variables
    double timeoutSeconds = 120;                              // real time before the kill
    bool unprivileged = false;  // run as a user that file permissions apply to (see below)
    long fileSizeLimit = 0;  // bytes a file may grow to (a full disk); 0 = no limit
    // Megabytes of memory the program may take; 0 = no limit. The address-space limit
    // (RLIMIT_AS) in a plain build; under AddressSanitizer, which reserves terabytes of address
    // space for itself, its own resident-size limit (hard_rss_limit_mb), which ends the program
    // once it holds that much.
    long memoryLimitMb = 0;
    // Started held before its first system call, to be driven between its calls by a HeldChild
    // (HeldChild::Of(running.Pid()), held_child.h) and let go before it is waited for.
    bool held = false;
};

struct RunResult {
    int status = -1;     // exit status; -1 when killed or crashed by a signal
    std::string stderrText;
    long maxResidentKb = 0;  // the program's peak resident size
};

class Sandbox {
public:
    // A full copy of the program folder.
    Sandbox();
    // An empty program folder with only the named entries of the built one copied (files or
    // whole folders, e.g. "QUAMBEG", "Fonts", "Inifiles").
    explicit Sandbox(std::initializer_list<std::string> parts);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::string& Dir() const { return dir_; }  // the program folder
    std::string Path(const std::string& rel) const { return dir_ + "/" + rel; }

    // Fixture files (folders are made as needed), read back, existence, removal.
    void Write(const std::string& rel, const std::string& bytes) const;
    std::string Read(const std::string& rel) const;  // "" when missing
    bool Exists(const std::string& rel) const;
    void Remove(const std::string& rel) const;
    // Copies one more entry of the built program folder in.
    void CopyIn(const std::string& rel) const;
    // Copies any outside file in (a test's own binary, a font); the copy keeps its permissions.
    void CopyFileIn(const std::string& from, const std::string& rel) const;

    // Runs a program binary of the sandbox with these script lines.
    RunResult Run(const std::string& program, const std::vector<std::string>& script,
                  const RunOptions& options = {});

    // The same, started in the background (for two copies at once): Wait() gives what Run would
    // have; Kill() ends a copy that is still running (status -1). The destructor kills too.
    class Running {
    public:
        Running(Running&& o) noexcept;
        ~Running();
        RunResult Wait();
        RunResult Kill();
        bool Finished();  // without waiting
        int Pid() const { return pid_; }

    private:
        friend class Sandbox;
        Running(int pid, std::string errPath, double timeoutSeconds);
        int pid_ = -1;
        std::string errPath_;
        double timeoutSeconds_ = 0;
        bool done_ = false;
        RunResult result_;
    };
    Running Start(const std::string& program, const std::vector<std::string>& script,
                  const RunOptions& options = {});

    // Dumps of the last runs: the 25 rows (UTF-8) of NAME.txt, one row (1-based), the
    // colours file, and whether NAME.png exists.
    std::vector<std::string> DumpRows(const std::string& name) const;
    std::string DumpRow(const std::string& name, int row) const;
    // Cells col .. col+len-1 (1-based) of a dump row as UTF-8, trailing blanks removed.
    std::string DumpCells(const std::string& name, int row, int col, int len = 80) const;
    std::string DumpAttr(const std::string& name) const;
    // "fg/bg" of one cell (1-based) of a dump's colours file.
    std::string DumpCellAttr(const std::string& name, int row, int col) const;
    bool DumpExists(const std::string& name) const;
    // NAME.png as 0xRRGGBB pixels, row-major; width and height 0 when it cannot be read.
    struct Picture {
        int width = 0, height = 0;
        std::vector<unsigned> rgb;
        unsigned At(int x, int y) const { return rgb[static_cast<size_t>(y * width + x)]; }
    };
    Picture DumpPicture(const std::string& name) const;
    std::string DumpFolder() const { return root_ + "/dump"; }

    // The lines of the record file (starts and hand-offs), cumulative over runs.
    std::vector<std::string> Record() const;

private:
    std::string root_, dir_;
    int runs_ = 0;
};

// Runs that must meet file permissions (a folder the user may not read). As root, which ignores
// permissions, the child process takes the user `nobody` (after the sandbox or folder is handed
// to it); as any other user it runs as that user. UnprivilegedUnavailable() says why neither is
// possible (e.g. root without the right to change user), or "" when it is: tests skip with it.
std::string UnprivilegedUnavailable();
// Gives a folder tree to the unprivileged user (nothing to do when not root).
void HandToUnprivileged(const std::string& folder);
// Runs `body` in a child process as the unprivileged user; its result is the exit status
// (-1 when the child ended on a signal).
int RunUnprivileged(const std::function<int()>& body);

// Byte helpers for golden files.
std::string ReadFile(const std::string& path);  // "" when missing
std::vector<std::string> SplitLines(const std::string& text);  // LF or CR LF; no empty tail
// Characters col .. col+len-1 (1-based, one per cell) of a UTF-8 row, as UTF-8.
std::string Cells(const std::string& utf8Row, int col, int len);
std::string TrimRight(std::string s);

}  // namespace e2e
