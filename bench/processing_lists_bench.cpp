// Times the log processing program's lists on a log of 10,000 QSOs (or the number given) with
// the supplied prefix index: each selection kind, a zone selection, "QSO's zien" by call and by
// time (scan, sort and the one write of temp\Datsort1), and the rows of one browser page with the
// zone column on. Prints figures; asserts nothing.
//
// processing_lists_bench <records> <out folder> <prefix index file>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/record_text.h"
#include "processing/browser.h"
#include "processing/lists.h"
#include "processing/selection.h"

#include "timing.h"

using bench::BestMs;
using bench::Clock;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "processing_lists_bench <records> <out folder> <prefix index file>\n");
        return 1;
    }
    const int n = std::stoi(argv[1]);
    const std::string out = argv[2];
    // Made absolute before the chdir below, after which a relative path would be looked up from
    // the out folder.
    const std::string indexFile = std::filesystem::absolute(argv[3]).string();
    std::filesystem::create_directories(out + "/temp");
    if (chdir(out.c_str()) != 0) return 1;

    processing::ProcessingState s;
    s.prefixIndex = common::PrefixIndex::Load(indexFile);
    // Numbers 1 to 600 cover every multiplier number the generated records can carry, which stops
    // at 599.
    for (int i = 1; i <= 600; ++i) s.multipliers.push_back({"M" + std::to_string(i), static_cast<int16_t>(i)});
    s.contest.StartTime = "1200";

    std::vector<std::string> keys;
    for (const common::PrefixEntry& e : s.prefixIndex.Entries()) {
        const std::string key = e.Key();
        // Short keys leave room in the 13-character call field: at most 4 characters plus the
        // digit and letter added below make 6.
        if (!key.empty() && key.size() <= 4 && key.find_first_of("&/ ") == std::string::npos) keys.push_back(key);
    }
    // A fixed seed lets repeated runs of one build time the same log, given the same index and
    // record count.
    std::mt19937 rng(2026);
    static const char kBands[] = {'6', '8', '4', '2', '5', '1', ' '};
    std::string log;
    for (int i = 0; i < n; ++i) {
        // The fallback also keeps the modulo from dividing by zero when no key passed the filter.
        std::string call = keys.empty() ? "PA" : keys[rng() % keys.size()];
        call += std::to_string(rng() % 10) + static_cast<char>('A' + rng() % 26);
        char time[5];
        std::snprintf(time, sizeof time, "%02d%02d", static_cast<int>(rng() % 24), static_cast<int>(rng() % 60));
        // Field widths are 13 call, 1 band, 4 time, 7 and 6 for the two reports, 1 workstation, 6
        // date and 1 mode, 39 in all; the two multiplier bytes bring the record to 41. A changed
        // width would shift every field after it.
        std::string rec = common::PadText(call, 13) + kBands[rng() % 7] + time + common::PadText("59NH", 7) +
                          (rng() % 10 == 0 ? "59900q" : "599001") + static_cast<char>('1' + rng() % 3) + "140226" +
                          (rng() % 2 ? "C" : "S");
        const int multi = rng() % 5 == 0 ? static_cast<int>(1 + rng() % 599) : 0;
        // Low byte first: 599 is stored as 0x57, 0x02.
        rec += static_cast<char>(multi & 0xFF);
        rec += static_cast<char>((multi >> 8) & 0xFF);
        log += rec;
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened below.
    std::ofstream("BENCH.QLG", std::ios::binary) << log;
    s.qsoFile.Open("BENCH.QLG");

    // One list: the log read, scanned, sorted and written, as a run of the program does it.
    auto list = [&](const std::function<void(const std::vector<common::QsoRecord>&)>& scan) {
        // Each round goes through BeginList, scan and FinishList again, so reading the log is part
        // of every figure, and the state left in s is that of the last round.
        return BestMs([&] {
            common::QsoFile::View view = s.qsoFile.ReadView();
            processing::BeginList(s, view.file);
            scan(view.records);
            processing::FinishList(s);
        });
    };
    std::printf("lists of %d QSOs, prefix index of %d records (best of 5)\n", n, s.prefixIndex.Count());
    s.sortSwitch = 1;
    s.timeKeyFlag = 0;
    // The time is stored first because the order in which printf's arguments are evaluated is
    // unspecified: with the call among them, s.listCount could be read before the list is made.
    double ms = list([&](const auto& r) { processing::ScanCallSearch(s, r, ""); });
    std::printf("  \"QSO's zien\" by call              %8.2f ms (%d entries)\n", ms, s.listCount);
    s.timeKeyFlag = 1;
    std::printf("  \"QSO's zien\" by time              %8.2f ms\n",
                list([&](const auto& r) { processing::ScanCallSearch(s, r, ""); }));
    s.timeKeyFlag = 0;
    s.selectionOrder = 1;
    const std::pair<int, std::string> kinds[] = {{1, ""}, {2, "A"}, {3, "A"}, {4, "2"}, {5, ""}, {6, "1"}, {7, ""}, {8, ""}, {9, ""}};
    for (const auto& [kind, text] : kinds) {
        s.selectionKind = kind;
        // Kind 1 gets its prefix through the state instead of the text argument; the other kinds
        // clear it so that it does not carry over.
        s.lastPrefix = kind == 1 ? "P" : "";
        ms = list([&](const auto& r) { processing::ScanSelection(s, r, kind, text); });
        std::printf("  kind %d                            %8.2f ms (%d entries)\n", kind, ms, s.listCount);
    }
    s.zoneKind = 1;
    ms = list([&](const auto& r) { processing::ScanZones(s, r, "14"); });
    std::printf("  zone selection CQ 14              %8.2f ms (%d entries)\n", ms, s.listCount);

    s.timeKeyFlag = 0;
    // Makes the call list again, untimed, because s.list still holds the zone selection and the
    // page below is to come from the call list.
    list([&](const auto& r) { processing::ScanCallSearch(s, r, ""); });
    const double pageMs = BestMs([&] {
        for (int32_t e = 1; e <= 18; ++e) {
            // Entries count from 1 and the vector from 0, hence e - 1. The loop takes 18 rows
            // without consulting listCount, so the list must have at least that many. Each row
            // costs one read of its record from the log.
            const common::QsoRecord q = s.qsoFile.Read(s.list.entries[static_cast<size_t>(e - 1)].recordNumber);
            processing::QsoRowText(s, q, true);
        }
    });
    std::printf("  browser page, zone column on      %8.2f ms\n", pageMs);
    return 0;
}
