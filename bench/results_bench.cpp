// Times the main menu's results on a log of 10,000 QSOs (or the number given): reading the QSO
// file and the prefix index, the band counts, the zone tally and the 50 print lines. Writes the
// log it used (and, without an index file, the index it made up) for a whole headless run.
// Prints figures; asserts nothing.
//
// results_bench <records> <out folder> [prefix index file]
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "mainmenu/results.h"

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

    auto t0 = Clock::now();
    const std::string qso = ReadAll(out + "/BENCH.QLG");
    auto t1 = Clock::now();
    mainmenu::ResultTotals totals;
    mainmenu::ComputeResultMainMenu(qso, totals);
    auto t2 = Clock::now();
    const mainmenu::PrefixZoneIndex zones(index);
    auto t3 = Clock::now();
    mainmenu::TallyZonesMainMenu(qso, zones, totals);
    auto t4 = Clock::now();
    auto lines = mainmenu::ResultPrintLines(totals, "PA3ABC", "Bench", "Za 14-02-2026", "12:00");
    auto t5 = Clock::now();

    std::printf("results of %d QSOs against %zu index keys\n", totals.recordCount, zones.Size());
    std::printf("  read the QSO file      %8.2f ms\n", Ms(t0, t1));
    std::printf("  band counts and points %8.2f ms\n", Ms(t1, t2));
    std::printf("  prefix index in memory %8.2f ms\n", Ms(t2, t3));
    std::printf("  zone tally             %8.2f ms\n", Ms(t3, t4));
    std::printf("  50 print lines         %8.2f ms  (%zu lines)\n", Ms(t4, t5), lines.size());
    std::printf("  total                  %8.2f ms\n", Ms(t0, t5));
    std::printf("  (%d valid QSOs, %d multipliers, %d CQ zones, %d ITU zones worked)\n",
                totals.validTotal, totals.multiTotal, totals.workedCq, totals.workedItu);
    return 0;
}
