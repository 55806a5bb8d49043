// Times the complete text log of a contest of 10,000 QSOs (or the number given) as "W" makes
// it: the QSO file read once, the summary sheet counted, the eight sections selected, sorted
// and paged, and the file replaced as a whole. Runs in a scratch program folder with a
// multiplier list of 40 names; prints figures and asserts nothing.
//
// textlog_bench <records> <scratch folder>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "made_up_log.h"
#include "platform/fileops.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "textlog/listings.h"
#include "textlog/output.h"
#include "textlog/summary_sheet.h"

#include "timing.h"

using bench::Clock;
using bench::Ms;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "textlog_bench <records> <scratch folder>\n");
        return 1;
    }
    const int records = std::atoi(argv[1]);
    std::filesystem::current_path(argv[2]);
    for (const char* f : {"temp", "Dataquam", "Inifiles"}) std::filesystem::create_directories(f);
    std::ofstream("Dataquam/BENCH.QLG", std::ios::binary) << bench::MadeUpLog(records);
    std::ofstream("Inifiles/zaadres.ini", std::ios::binary)
        << "\"Jan Tester\"\r\n\"01\"\r\n\"Dorpsstraat 1\"\r\n\"1234 AB TESTDORP\"\r\n";
    platform::ResetProgramFolder();
    platform::InitScreen(8, 16);

    textlog::TextLogState s;
    s.contest.StationCall = "PA9TST";
    s.contest.DataFileName = "BENCH.QLG";
    s.contest.ContestDate = "300426";
    s.contest.StartTime = "1200";
    for (int i = 1; i <= 40; ++i) s.multipliers.entries.push_back({"M" + std::to_string(100 - i), static_cast<int16_t>(i)});
    s.qsoFile.Open("Dataquam\\BENCH.QLG", common::QsoFile::Access::ReadOnly);

    const char* path = "temp\\QUAMLOG.TXB";
    const bench::Runs runs = bench::TimeRuns(5, [&] { textlog::WriteTextLog(s, path); });
    // The parts on their own.
    const auto a = Clock::now();
    const auto view = s.qsoFile.ReadView();
    const auto b = Clock::now();
    const auto counts = textlog::CountQsosAndMultipliers(view.records);
    const auto c = Clock::now();
    const textlog::MultiplierNames names(s.multipliers);
    const std::string listings = textlog::LogSectionsText(view.records, s.contest.StartTime, names, {"PA9TST", true});
    const auto d = Clock::now();

    std::printf("Text log of %d QSOs (%lld bytes, score %lld)\n", records,
                static_cast<long long>(platform::FileLength(path)), static_cast<long long>(counts.score.points()));
    std::printf("  read, sheet, listings, replace: best %.1f ms, mean %.1f ms over %d runs\n", runs.best, runs.mean,
                runs.count);
    std::printf("  parts: read %.1f ms, count %.1f ms, sections (order and pages) %.1f ms\n", Ms(a, b), Ms(b, c),
                Ms(c, d));
    return 0;
}
