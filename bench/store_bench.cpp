// Times storing one QSO in the QSO entry program on logs of 0, 10,000 and 50,000 QSOs, against a
// bare append plus fsync of one 41-byte record in the same folder and the same run:
//   store work   the program's work from "J" to the record on disk: temp\bandmode.tmp, the
//                multiplier lists, the store under the lock (log tables brought up to date,
//                duplicate search, multiplier marked, append, fsync) and the tables rebuilt;
//   next screen  its work from there to the next entry screen's call field (loop head, mini
//                result, band list with temp\listrec.tmp, QSO number panel), drawn headless.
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

Figures Run(int qsos, int rounds) {
    std::filesystem::remove_all("Dataquam");
    std::filesystem::create_directory("Dataquam");
    std::ofstream("Dataquam/BENCH.QLG", std::ios::binary) << bench::MadeUpLog(qsos);

    qsoentry::EntryState s;
    s.QsoFilePath = "Dataquam\\BENCH.QLG";
    bench::HeadlessEntryScreen(s);
    s.StartTime = "1200";
    s.QsoFile.Open(s.QsoFilePath);
    qsoentry::BuildMultiplierTables(s);  // as the start-up does
    qsoentry::Step step = qsoentry::QsoLoopHead(s);

    const int fd = ::open("Dataquam/BARE.BIN", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    std::vector<double> bare, store, screen;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = bench::Clock::now();
        BareAppend(fd);
        auto t1 = bench::Clock::now();
        bare.push_back(bench::Ms(t0, t1));

        // The store as StoreQso runs it.
        const std::string call = "DL" + std::to_string(i) + "XYZ";
        s.QsoFields[1] = call;
        s.QsoFields[2] = "20";
        s.QsoFields[3] = "1300";
        s.QsoFields[6] = "300426";
        s.QsoFields[10] = "C";
        s.CurrentModeText = "CW";
        s.MultiplierKey = qsoentry::MultiplierKeyOf("P" + std::to_string(i % 300), "20");
        t0 = bench::Clock::now();
        qsoentry::WriteBandModeFile("20 ", s.CurrentModeText);
        qsoentry::StoreRequest request;
        common::FillRecordFromFields(s.QsoFields, "-", request.record);
        request.multiplierKey = s.MultiplierKey;
        const qsoentry::MultiplierLists lists = qsoentry::ReadMultiplierLists();
        const qsoentry::StoreResult r =
            qsoentry::StoreQsoRecord(s.QsoFile, s.Log, lists, request, [](int32_t) { return false; });
        if (!r.stored) std::fprintf(stderr, "not stored\n");
        qsoentry::BuildMultiplierTables(s, lists);
        t1 = bench::Clock::now();
        store.push_back(bench::Ms(t0, t1));

        // The steps to the next call field.
        step = qsoentry::Step::QsoLoopHead;
        while (step != qsoentry::Step::CallField) {
            switch (step) {
                case qsoentry::Step::QsoLoopHead: step = qsoentry::QsoLoopHead(s); break;
                case qsoentry::Step::EntryScreenPerQso: step = qsoentry::EntryScreenPerQso(s); break;
                case qsoentry::Step::ApplyBand: step = qsoentry::ApplyBand(s); break;
                case qsoentry::Step::RedrawEntryScreen: step = qsoentry::RedrawEntryScreen(s); break;
                case qsoentry::Step::WorkstationEntry: step = qsoentry::WorkstationEntry(s); break;
                case qsoentry::Step::ShowEntryInfo: step = qsoentry::ShowEntryInfo(s); break;
                default: std::fprintf(stderr, "unexpected step\n"); return {};
            }
        }
        screen.push_back(bench::Ms(t1, bench::Clock::now()));
    }
    ::close(fd);
    return {Median(bare), Median(store), Median(screen)};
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

    std::printf("Storing one QSO, median of %d runs (ms)\n", rounds);
    std::printf("  log size   bare append+fsync   store work   ratio   next entry screen\n");
    for (int qsos : {0, 10000, 50000}) {
        const Figures f = Run(qsos, rounds);
        std::printf("  %8d   %17.3f   %10.3f   %5.2f   %17.3f\n", qsos, f.bare, f.store,
                    f.bare > 0 ? f.store / f.bare : 0, f.screen);
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(tmpl);
    return 0;
}
