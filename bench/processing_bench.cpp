// Times the log processing program's score on a log of 10,000 QSOs (or the number given): the
// prefix index read once per start, the count-only pass of the main screen, and "R" with its
// zones - each through the program's own QSO file handle, in blocks. Prints figures; asserts
// nothing.
//
// processing_bench <records> <out folder> <prefix index file>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/prefix_index.h"
#include "common/qso_file.h"
#include "common/record_text.h"
#include "common/results.h"

#include "timing.h"

using bench::BestMs;
using bench::Clock;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "processing_bench <records> <out folder> <prefix index file>\n");
        return 1;
    }
    const int n = std::stoi(argv[1]);
    const std::string out = argv[2];
    const std::string indexFile = argv[3];

    const common::PrefixIndex index = common::PrefixIndex::Load(indexFile);
    // Calls built on the index's own prefixes, so most QSOs find a zone and some do not.
    std::vector<std::string> keys;
    for (const common::PrefixEntry& e : index.Entries()) {
        const std::string key = e.Key();
        if (!key.empty() && key.size() <= 4 && key.find_first_of("&/ ") == std::string::npos) keys.push_back(key);
    }
    std::mt19937 rng(2026);
    static const char kBands[] = {'6', '8', '4', '2', '5', '1', ' '};
    std::string log;
    for (int i = 0; i < n; ++i) {
        std::string call = keys.empty() ? "PA" : keys[rng() % keys.size()];
        call += std::to_string(rng() % 10) + static_cast<char>('A' + rng() % 26);
        std::string rec = common::PadText(call, 13) + kBands[rng() % 7] + std::string(25, ' ');
        const int multi = rng() % 5 == 0 ? static_cast<int>(1 + rng() % 599) : 0;
        rec += static_cast<char>(multi & 0xFF);
        rec += static_cast<char>((multi >> 8) & 0xFF);
        log += rec;
    }
    const std::string path = out + "/BENCH.QLG";
    std::ofstream(path, std::ios::binary) << log;

    common::QsoFile file(path);
    common::ResultTotals t;
    const double loadMs = BestMs([&] { const auto loaded = common::PrefixIndex::Load(indexFile); });
    const double countMs = BestMs([&] {
        t = common::ResultTotals{};
        file.ReadBlocks([&](std::string_view r) { common::ComputeResultMainMenu(r, t); });
    });
    const double fullMs = BestMs([&] {
        t = common::ResultTotals{};
        file.ReadBlocks([&](std::string_view r) { common::ComputeResultMainMenu(r, t); });
        file.ReadBlocks([&](std::string_view r) { common::TallyZonesMainMenu(r, index, t); });
    });

    std::printf("score of %d QSOs, prefix index of %d records (best of 5)\n", t.recordCount, index.Count());
    std::printf("  prefix index read, once per start  %8.2f ms\n", loadMs);
    std::printf("  count-only (main screen)           %8.2f ms\n", countMs);
    std::printf("  \"R\" with zones                     %8.2f ms\n", fullMs);
    std::printf("  (%d valid QSOs, %d multipliers, %lld points, %d CQ and %d ITU zones worked)\n", t.validTotal,
                t.multiTotal, static_cast<long long>(t.points), t.workedCq, t.workedItu);
    return 0;
}
