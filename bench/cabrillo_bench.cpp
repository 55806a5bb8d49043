// Times the Cabrillo 3.0 log of a contest of 10,000 QSOs (or the number given) as the write
// command makes it: the QSO file read once, the time index written, sorted and read back
// through "temp\Datcabrl.tmp", the lines formatted and the log replaced as a whole. Runs in a
// scratch program folder; prints figures and asserts nothing.
//
// cabrillo_bench <records> <scratch folder>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cabrillo/log_output.h"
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
        std::fprintf(stderr, "cabrillo_bench <records> <scratch folder>\n");
        return 1;
    }
    const int records = std::atoi(argv[1]);
    std::filesystem::current_path(argv[2]);
    for (const char* f : {"temp", "QUAMCabr", "Dataquam"}) std::filesystem::create_directories(f);
    std::ofstream("Dataquam/BENCH.QLG", std::ios::binary) << bench::MadeUpLog(records);
    platform::ResetProgramFolder();
    platform::InitScreen(8, 16);

    cabrillo::CabrilloState s;
    s.log.contest.StationCall = "PA9TST";
    s.log.contest.CategoryCode = "E";
    s.log.contest.ContestDate = "300426";
    s.log.contest.StartTime = "1200";
    s.log.categoryText = std::string(64, ' ');
    s.log.claimedScore = 0;
    common::CategoryRecord cat;
    cat.code = "E";
    cat.values = {"MULTI-OP", "NON-ASSISTED", "ALL", "MIXED", "LOW", "FIXED", "TWO", "ROOKIE"};
    std::filesystem::create_directories("Inifiles");
    std::ofstream("Inifiles/Cabrill3.ini", std::ios::binary) << common::EncodeCategoryRecord(cat);
    s.versionFlag = 1;
    s.qsoFile.Open("Dataquam\\BENCH.QLG", common::QsoFile::Access::ReadOnly);

    const bench::Runs runs = bench::TimeRuns(5, [&] { cabrillo::WriteLogFile(s, "QUAMCabr\\PA9TST.cbr"); });
    // The parts on their own.
    const auto a = Clock::now();
    const auto view = s.qsoFile.ReadView();
    const auto b = Clock::now();
    const auto order = common::ContestDayOrder(s.ctx, view.records, s.log.contest.StartTime);
    const auto c = Clock::now();
    const std::string text =
        cabrillo::CabrilloLogText(cabrillo::Cabrillo3Header(s.log, cat), view.records, order, s.log.contest);
    const auto d = Clock::now();
    platform::AtomicReplace out("QUAMCabr\\PA9TST.cbr");
    out.Append(text);
    out.Commit();
    const auto e = Clock::now();

    std::printf("Cabrillo 3.0 log of %d QSOs (%lld bytes)\n", records,
                static_cast<long long>(platform::FileLength("QUAMCabr\\PA9TST.cbr")));
    std::printf("  read, index, sort, format, replace: best %.1f ms, mean %.1f ms over %d runs\n", runs.best,
                runs.mean, runs.count);
    std::printf("  parts: read %.1f ms, index and sort %.1f ms, format %.1f ms, replace %.1f ms\n", Ms(a, b),
                Ms(b, c), Ms(c, d), Ms(d, e));
    return 0;
}
