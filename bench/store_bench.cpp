// Times storing one QSO in the QSO entry program on logs of 0 to 100,000 QSOs, against a
// bare append plus fsync of one 41-byte record in the same folder and the same run:
//   store work   the program's work from "J" to the record on disk: temp\bandmode.tmp, the
//                multiplier lists, the store under the lock (log tables brought up to date,
//                duplicate search, multiplier marked, append, fsync) and the tables rebuilt;
//   next screen  its work from there to the next entry screen's call field (loop head, mini
//                result, band list with temp\listrec.tmp, QSO number panel), drawn headless.
// Then the first store after a start, on logs of 0, 10,000, 50,000 and 100,000 QSOs: each time
// a fresh program state runs the start-up (base data, guard, tables, files, first screen, the
// steps to the first call field) and, once what it wrote is on disk, stores one QSO, timed as the
// store work above; once on the log as it was written (no lock file yet) and once after an
// earlier start stored (its lock file kept); beside it the next three stores of the same start,
// which a warmed-up run of many stores (the figure above) undercuts whatever the first store does.
// Each figure is the median of many runs; prints figures, asserts nothing.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless_entry.h"
#include "made_up_log.h"
#include "platform/font.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "qsoentry/confirm.h"
#include "qsoentry/entry_screen.h"
#include "qsoentry/multiplier_tables.h"
#include "qsoentry/startup.h"
#include "qsoentry/state.h"
#include "qsoentry/store.h"
#include "timing.h"

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BareAppend(int fd) {
    const std::string record(41, 'x');
    if (::write(fd, record.data(), record.size()) != 41 || ::fsync(fd) != 0) std::perror("append");
}

struct Figures {
    double bare, store, screen;
};

// The store as StoreQso runs it, of the i-th made-up QSO.
void StoreOne(qsoentry::EntryState& s, int i) {
    const std::string call = "DL" + std::to_string(i) + "XYZ";
    s.QsoFields[1] = call;
    s.QsoFields[2] = "20";
    s.QsoFields[3] = "1300";
    s.QsoFields[6] = "300426";
    s.QsoFields[10] = "C";
    s.CurrentModeText = "CW";
    s.MultiplierKey = qsoentry::MultiplierKeyOf("P" + std::to_string(i % 300), "20");
    qsoentry::WriteBandModeFile("20 ", s.CurrentModeText);
    qsoentry::StoreRequest request;
    common::FillRecordFromFields(s.QsoFields, "-", request.record);
    request.multiplierKey = s.MultiplierKey;
    const qsoentry::MultiplierLists lists = qsoentry::ReadMultiplierLists();
    const qsoentry::StoreResult r =
        qsoentry::StoreQsoRecord(s.QsoFile, s.Log, lists, request, [](int32_t) { return false; });
    if (!r.stored) std::fprintf(stderr, "not stored\n");
    qsoentry::BuildMultiplierTables(s, lists);
}

// The steps from `step` to the next call field; false on a step the benchmark does not expect.
bool ToCallField(qsoentry::EntryState& s, qsoentry::ProcessGuard& guard, qsoentry::Step step) {
    using qsoentry::Step;
    while (step != Step::CallField) {
        switch (step) {
            case Step::ReadBaseData: step = qsoentry::ReadBaseData(s); break;
            case Step::SecondStartGuard: step = qsoentry::SecondStartGuard(s, guard); break;
            case Step::BuildTables: step = qsoentry::BuildTables(s); break;
            case Step::OpenFiles: step = qsoentry::OpenFiles(s); break;
            case Step::RedrawFirstScreen: step = qsoentry::RedrawFirstScreen(s); break;
            case Step::QsoLoopHead: step = qsoentry::QsoLoopHead(s); break;
            case Step::EntryScreenPerQso: step = qsoentry::EntryScreenPerQso(s); break;
            case Step::ApplyBand: step = qsoentry::ApplyBand(s); break;
            case Step::RedrawEntryScreen: step = qsoentry::RedrawEntryScreen(s); break;
            case Step::WorkstationEntry: step = qsoentry::WorkstationEntry(s); break;
            case Step::ShowEntryInfo: step = qsoentry::ShowEntryInfo(s); break;
            default: std::fprintf(stderr, "unexpected step %d\n", static_cast<int>(step)); return false;
        }
    }
    return true;
}

void WriteLog(int qsos) {
    std::filesystem::remove_all("Dataquam");
    std::filesystem::create_directory("Dataquam");
    std::ofstream("Dataquam/BENCH.QLG", std::ios::binary) << bench::MadeUpLog(qsos);
}

Figures Run(int qsos, int rounds) {
    WriteLog(qsos);
    qsoentry::EntryState s;
    s.QsoFilePath = "Dataquam\\BENCH.QLG";
    bench::HeadlessEntryScreen(s);
    s.StartTime = "1200";
    s.QsoFile.Open(s.QsoFilePath);
    qsoentry::BuildMultiplierTables(s);  // as the start-up does
    qsoentry::QsoLoopHead(s);

    const int fd = ::open("Dataquam/BARE.BIN", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    std::vector<double> bare, store, screen;
    qsoentry::ProcessGuard noGuard;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = bench::Clock::now();
        BareAppend(fd);
        auto t1 = bench::Clock::now();
        bare.push_back(bench::Ms(t0, t1));

        t0 = bench::Clock::now();
        StoreOne(s, i);
        t1 = bench::Clock::now();
        store.push_back(bench::Ms(t0, t1));

        if (!ToCallField(s, noGuard, qsoentry::Step::QsoLoopHead)) return {};
        screen.push_back(bench::Ms(t1, bench::Clock::now()));
    }
    ::close(fd);
    return {Median(bare), Median(store), Median(screen)};
}

struct FirstStore {
    double startUp, store, next;
};

// Fresh starts, each storing one QSO; `keepLockFile` false puts the log back as written, without
// a lock file, before each start.
FirstStore RunFirstStores(int qsos, int starts, bool keepLockFile) {
    WriteLog(qsos);
    std::vector<double> startUp, store, next;
    for (int i = 0; i < starts; ++i) {
        if (!keepLockFile) WriteLog(qsos);
        qsoentry::EntryState s;
        qsoentry::ProcessGuard guard;
        bench::HeadlessEntryScreen(s);
        auto t0 = bench::Clock::now();
        if (!ToCallField(s, guard, qsoentry::Step::ReadBaseData)) return {};
        startUp.push_back(bench::Ms(t0, bench::Clock::now()));
        // While the first QSO is typed, what the start-up (and this benchmark) wrote reaches the
        // disk; otherwise the store's fsync would be timed flushing it, on any size of log.
        ::sync();
        auto t1 = bench::Clock::now();
        StoreOne(s, i);
        store.push_back(bench::Ms(t1, bench::Clock::now()));
        for (int k = 1; k <= 3; ++k) {
            if (!ToCallField(s, guard, qsoentry::Step::QsoLoopHead)) return {};
            const auto t2 = bench::Clock::now();
            StoreOne(s, starts + i * 3 + k);
            next.push_back(bench::Ms(t2, bench::Clock::now()));
        }
        qsoentry::CloseAllEntryFiles(s);
    }
    return {Median(startUp), Median(store), Median(next)};
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 50;
    char tmpl[] = "/tmp/quam-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    std::filesystem::current_path(tmpl);
    platform::ResetProgramFolder();
    for (const char* d : {"temp", "MPL", "Inifiles"}) std::filesystem::create_directory(d);
    bench::MadeUpMultiplierLists();

    std::ofstream("Inifiles/Datadir.ini", std::ios::binary) << "Dataquam\r\n";
    std::ofstream("Inifiles/Werkfile.ini", std::ios::binary)
        << "\"PA9TST\",\"ZH\",\"BENCH.QLG\",2,\"E\",\"01\",\"QUAM contest 2026\",\"300426\",\"1200\",\"PA9TST\",\"\"\r\n";

    std::printf("Storing one QSO, median of %d runs (ms)\n", rounds);
    std::printf("  log size   bare append+fsync   store work   ratio   next entry screen\n");
    std::vector<double> later;
    for (int qsos : {0, 10000, 50000, 100000}) {
        const Figures f = Run(qsos, rounds);
        later.push_back(f.store);
        std::printf("  %8d   %17.3f   %10.3f   %5.2f   %17.3f\n", qsos, f.bare, f.store,
                    f.bare > 0 ? f.store / f.bare : 0, f.screen);
    }

    const int starts = std::max(5, rounds / 5);
    std::printf("\nThe first store after a start, median of %d fresh starts (ms; later: store work as above)\n",
                starts);
    std::printf("  log size   lock file      start-up   first store   next three   first/next   later store   first/later\n");
    size_t n = 0;
    for (int qsos : {0, 10000, 50000, 100000}) {
        for (bool kept : {false, true}) {
            const FirstStore f = RunFirstStores(qsos, starts, kept);
            std::printf("  %8d   %-12s %10.3f   %11.3f   %10.3f   %10.2f   %11.3f   %11.2f\n", qsos,
                        kept ? "kept" : "none yet", f.startUp, f.store, f.next, f.next > 0 ? f.store / f.next : 0,
                        later[n], later[n] > 0 ? f.store / later[n] : 0);
        }
        ++n;
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(tmpl);
    return 0;
}
