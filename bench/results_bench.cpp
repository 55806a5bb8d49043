// Times the main menu's results on a log of 10,000 QSOs (or the number given): the prefix index,
// the band counts and the zone tally - with the whole log in memory and in blocks of whole
// records - and the 50 print lines; then the peak memory of the results of a 2 GB log. Writes
// the log it used (and, without an index file, the index it made up) for a whole headless run.
// Prints figures; asserts nothing.
//
// results_bench <records> <out folder> [prefix index file]
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/qso_file.h"
#include "common/results.h"
#include "platform/fileops.h"

using Clock = std::chrono::steady_clock;

static double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

static void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

static std::string Pad(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
}

// A made-up index of a few thousand keys of one to four characters, like the supplied one.
static std::string MadeUpIndex(std::mt19937& rng) {
    static const char* const kContinents[] = {"AF", "AZ", "NA", "ZA", "OC", "EU"};
    std::string bytes;
    for (int i = 0; i < 3000; ++i) {
        std::string key;
        const int len = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < len; ++k) key += static_cast<char>(k == 1 ? '0' + rng() % 10 : 'A' + rng() % 26);
        char zones[5];
        std::snprintf(zones, sizeof zones, "%02u%02u", 1 + static_cast<unsigned>(rng() % 40),
                      1 + static_cast<unsigned>(rng() % 90));
        // key 13, land 38, continent 3, CQ and ITU zone 2 each, 2 spare: 60 bytes
        bytes += Pad(key, 13) + Pad("Land", 38) + Pad(kContinents[rng() % 6], 3) + zones + "  ";
    }
    return bytes;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "results_bench <records> <out folder> [index file]\n");
        return 1;
    }
    const int n = std::stoi(argv[1]);
    const std::string out = argv[2];
    std::mt19937 rng(2026);

    std::string index = argc > 3 ? ReadAll(argv[3]) : std::string();
    if (index.size() < 60) {
        index = MadeUpIndex(rng);
        WriteAll(out + "/Indexfle.ini", index);
    }

    // Calls built on the index's own keys, so most QSOs are found and some are not.
    std::vector<std::string> keys;
    for (size_t i = 0; i + 60 <= index.size(); i += 60) {
        std::string key = index.substr(i, 13);
        key.erase(key.find_last_not_of(' ') + 1);
        if (!key.empty() && key.size() <= 4 && key.find_first_of("&/ ") == std::string::npos)
            keys.push_back(key);
    }
    static const char kBands[] = {'6', '8', '4', '2', '5', '1', ' '};
    std::string log;
    for (int i = 0; i < n; ++i) {
        std::string call = keys.empty() ? "PA" : keys[rng() % keys.size()];
        call += std::to_string(rng() % 10) + static_cast<char>('A' + rng() % 26);
        std::string rec = Pad(call.substr(0, 13), 39);
        rec[13] = kBands[rng() % 7];
        const int multi = rng() % 5 == 0 ? static_cast<int>(1 + rng() % 599) : 0;
        rec += static_cast<char>(multi & 0xFF);
        rec += static_cast<char>((multi >> 8) & 0xFF);
        log += rec;
    }
    WriteAll(out + "/BENCH.QLG", log);

    // Best of five, so a busy machine disturbs the figures less. A run may note the parts of
    // its time in `parts`; those of the best run are kept.
    std::vector<double> parts, bestParts;
    auto best = [&](const std::function<void()>& run) {
        double ms = 1e30;
        for (int i = 0; i < 5; ++i) {
            parts.clear();
            auto a = Clock::now();
            run();
            const double t = Ms(a, Clock::now());
            if (t < ms) ms = t, bestParts = parts;
        }
        return ms;
    };
    const std::string path = out + "/BENCH.QLG";
    common::ResultTotals totals;
    const double indexMs = best([&] { const auto zones = common::PrefixIndex::FromBytes(index); });
    const common::PrefixIndex zones = common::PrefixIndex::FromBytes(index);

    // As the main menu did before: the whole log in memory, then both passes over it.
    const double wholeMs = best([&] {
        auto a = Clock::now();
        const std::string qso = platform::ReadWholeFile(path);
        auto b = Clock::now();
        totals = {};
        common::ComputeResultMainMenu(qso, totals);
        auto c = Clock::now();
        common::TallyZonesMainMenu(qso, zones, totals);
        parts = {Ms(a, b), Ms(b, c), Ms(c, Clock::now())};
    });
    const std::vector<double> wholeParts = bestParts;
    const std::vector<std::string> wholeLines =
        common::ResultPrintLines(totals, "PA3ABC", "Bench", "Za 14-02-2026", "12:00");

    // As it does now: two passes over the file in blocks of whole records.
    const double blocksMs = best([&] {
        common::QsoFile file(path, common::QsoFile::Access::ReadOnly);
        auto a = Clock::now();
        totals = {};
        file.ReadBlocks([&](std::string_view r) { common::ComputeResultMainMenu(r, totals); });
        auto b = Clock::now();
        file.ReadBlocks([&](std::string_view r) { common::TallyZonesMainMenu(r, zones, totals); });
        parts = {Ms(a, b), Ms(b, Clock::now())};
    });
    const std::vector<double> blockParts = bestParts;
    std::vector<std::string> lines;
    const double printMs = best([&] {
        lines = common::ResultPrintLines(totals, "PA3ABC", "Bench", "Za 14-02-2026", "12:00");
    });

    std::printf("results of %d QSOs against %zu index records (best of 5)\n", totals.recordCount, static_cast<size_t>(zones.Count()));
    std::printf("  prefix index in memory      %8.2f ms\n", indexMs);
    std::printf("  whole log in memory         %8.2f ms  (read %.2f, counts %.2f, zones %.2f)\n",
                wholeMs, wholeParts[0], wholeParts[1], wholeParts[2]);
    std::printf("  in blocks of %d records   %8.2f ms  (counting pass %.2f, zone pass %.2f)\n",
                common::QsoFile::kBlockRecords, blocksMs, blockParts[0], blockParts[1]);
    std::printf("  50 print lines              %8.2f ms\n", printMs);
    std::printf("  results, index included     %8.2f ms\n", indexMs + blocksMs + printMs);
    std::printf("  (%d valid QSOs, %d multipliers, %d CQ zones, %d ITU zones worked; %s)\n",
                totals.validTotal, totals.multiTotal, totals.workedCq, totals.workedItu,
                lines == wholeLines ? "both ways alike" : "THE TWO WAYS DIFFER");

    // A 2 GB log (sparse: it takes no disk) in blocks: time and the peak resident size.
    const std::string big = out + "/HUGE.QLG";
    WriteAll(big, "");
    if (::truncate(big.c_str(), 2LL << 30) == 0) {
        auto a = Clock::now();
        common::QsoFile file(big, common::QsoFile::Access::ReadOnly);
        totals = {};
        file.ReadBlocks([&](std::string_view r) { common::ComputeResultMainMenu(r, totals); });
        file.ReadBlocks([&](std::string_view r) { common::TallyZonesMainMenu(r, zones, totals); });
        const double ms = Ms(a, Clock::now());
        struct rusage usage {};
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("results of a 2 GB log (%d records) in blocks: %.0f ms, peak resident %.1f MB\n",
                    totals.recordCount, ms, usage.ru_maxrss / 1024.0);
        ::unlink(big.c_str());
    }
    return 0;
}
