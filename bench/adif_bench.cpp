// Times the ADIF file of a contest of 10,000 QSOs (or the number given) as "W" makes it: the
// QSO file read once, the QSOs put in the order of the contest day, the record lines formatted
// and the file replaced as a whole. Runs in a scratch program folder; prints figures and asserts
// nothing.
//
// adif_bench <records> <scratch folder>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "adif/adif_log.h"
#include "adif/output.h"
#include "common/contest_order.h"
#include "made_up_log.h"
#include "platform/atomic.h"
#include "platform/fileops.h"
#include "platform/paths.h"
#include "platform/screen.h"

#include "timing.h"

using bench::Clock;
using bench::Ms;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "adif_bench <records> <scratch folder>\n");
        return 1;
    }
    const int records = std::atoi(argv[1]);
    std::filesystem::current_path(argv[2]);
    for (const char* f : {"temp", "Dataquam"}) std::filesystem::create_directories(f);
    std::ofstream("Dataquam/BENCH.QLG", std::ios::binary) << bench::MadeUpLog(records);
    platform::ResetProgramFolder();
    platform::InitScreen(8, 16);

    adif::AdifState s;
    s.contest.StationCall = "PA9TST";
    s.contest.ContestDate = "300426";
    s.contest.StartTime = "1200";
    s.qsoFile.Open("Dataquam\\BENCH.QLG", common::QsoFile::Access::ReadOnly);

    const char* path = "temp\\PA9TST.adf";
    const bench::Runs runs = bench::TimeRuns(5, [&] { adif::WriteAdifFile(s, path); });
    // The parts on their own.
    const auto a = Clock::now();
    const auto view = s.qsoFile.ReadView();
    const auto b = Clock::now();
    const auto order = common::ContestDayOrder(s.ctx, view.records, s.contest.StartTime);
    const auto c = Clock::now();
    const std::string text = adif::AdifFileText(view.records, order, s.contest);
    const auto d = Clock::now();
    platform::AtomicReplace out(path);
    out.Append(text);
    out.Commit();
    const auto e = Clock::now();

    std::printf("ADIF file of %d QSOs (%lld bytes)\n", records,
                static_cast<long long>(platform::FileLength(path)));
    std::printf("  read, order, format, replace: best %.1f ms, mean %.1f ms over %d runs\n", runs.best,
                runs.mean, runs.count);
    std::printf("  parts: read %.1f ms, order %.1f ms, format %.1f ms, replace %.1f ms\n", Ms(a, b),
                Ms(b, c), Ms(c, d), Ms(d, e));
    return 0;
}
