// Times the log processing program's list work on a log of n QSOs, in the program folder it runs
// in (the working folder, with Dataquam, Files and temp): the three exports written whole, the
// multiplier list's name files and a page of rows, the time graph's figures and one deletion.
// Prints figures; asserts nothing.
//
// exports_bench <records>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/qso_file.h"
#include "common/record_text.h"
#include "processing/export_formats.h"
#include "processing/multiplier_list_data.h"
#include "processing/qso_deletion.h"
#include "processing/time_graph_tables.h"

#include "timing.h"

using bench::BestMs;
using bench::Clock;

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::stoi(argv[1]) : 10000;
    std::mt19937 rng(2026);
    static const char kBands[] = {'6', '8', '4', '2', '5', '1', ' '};
    std::string log;
    for (int i = 0; i < n; ++i) {
        common::QsoRecord r;
        r.Set(common::QsoField::Call, "PA" + std::to_string(rng() % 10) + static_cast<char>('A' + rng() % 26) +
                                          static_cast<char>('A' + rng() % 26));
        r.Set(common::QsoField::Band, std::string(1, kBands[rng() % 7]));
        const int minute = static_cast<int>(rng() % 1440);
        r.Set(common::QsoField::Time, common::PadText(std::to_string(100 * (minute / 60) + minute % 60), 4));
        r.Set(common::QsoField::Received, "599" + std::to_string(100 + rng() % 900));
        r.Set(common::QsoField::Sent, "599NH");
        r.Set(common::QsoField::Workstation, "2");
        r.Set(common::QsoField::Date, "140226");
        r.Set(common::QsoField::Mode, rng() % 2 ? "C" : "S");
        r.SetMultiplier(rng() % 5 == 0 ? static_cast<int16_t>(1 + rng() % 599) : 0);
        log += r.Bytes();
    }
    std::ofstream("Dataquam/BENCH.QLG", std::ios::binary) << log;
    std::vector<common::MultiplierEntry> entries;
    for (int16_t i = 1; i <= 600; ++i) entries.push_back({"M" + std::to_string(i), i});

    common::QsoFile file("Dataquam\\BENCH.QLG");
    const common::QsoFile::View view = file.ReadView();
    const auto rowAt = [&](int32_t entry) {
        return processing::ExportRow{view.records[static_cast<size_t>(entry - 1)], "EU", "M12"};
    };
    processing::BandStrips strips{};
    const double listingMs = BestMs([&] {
        processing::WriteExportFile("Files\\LIST.txt",
                                    processing::ListingFileText({"PA3ABC", "Call", 1}, n, rowAt, strips));
    });
    const double csvMs = BestMs([&] {
        processing::WriteExportFile("Files\\FULL.CSV", processing::FullCsvFileText(n, rowAt));
    });
    const double labelMs = BestMs([&] {
        processing::WriteExportFile("Files\\LABEL.CSV", processing::LabelFileText(n, rowAt));
    });
    // The multiplier list screen on entry: the log read, both name files made, 15 rows built.
    int32_t distinct = 0;
    const double multiMs = BestMs([&] {
        const common::QsoFile::View v = file.ReadView();
        std::vector<int16_t> numbers;
        numbers.reserve(v.records.size());
        for (const auto& r : v.records) numbers.push_back(r.Multiplier());
        const processing::MultiplierNames names = processing::BuildMultiplierNames(numbers, entries);
        processing::WriteMultiplierNameFiles(names);
        std::string rows;
        for (int32_t i = 1; i <= 15 && i <= names.DistinctCount(); ++i)
            rows += processing::MultiplierPrintLine({names.DistinctName(i), "Land", "123", "EU", "14", "27"});
        distinct = names.DistinctCount();
    });
    // The time graph's figures from the counters of a selection of the whole log.
    processing::BandChart chart;
    const double graphMs = BestMs([&] {
        std::array<int32_t, 11> qsos{}, multis{};
        std::array<int32_t, 51> slots{};
        int32_t multiTotal = 0;
        for (const auto& r : view.records) {
            const char band = r.Get(common::QsoField::Band)[0];
            const int v = band >= '0' && band <= '9' ? band - '0' : 0;
            ++qsos[static_cast<size_t>(v)];
            if (r.Multiplier() != 0 && r.Multiplier() != 1000) ++multis[static_cast<size_t>(v)], ++multiTotal;
            const std::string t = r.Get(common::QsoField::Time);
            const int hhmm = std::atoi(t.c_str());
            if (hhmm >= 0 && hhmm < 2400) ++slots[static_cast<size_t>(2 * (hhmm / 100) + (hhmm % 100 >= 30) + 1)];
        }
        chart = processing::ComputeBandChart(qsos, multis, multiTotal);
        processing::ComputeSlotGraph(slots);
    });
    // One deletion: the log rebuilt without record n/2 under the lock (a fresh snapshot each round).
    const double deleteMs = BestMs([&] {
        processing::DeleteQsoRecord(file, file.ReadForUpdate(file.Count() / 2));
    });

    std::printf("log processing list work on %d QSOs (best of 5)\n", n);
    std::printf("  listing (.txt) written whole        %8.2f ms\n", listingMs);
    std::printf("  full CSV written whole              %8.2f ms\n", csvMs);
    std::printf("  label file written whole            %8.2f ms\n", labelMs);
    std::printf("  multiplier list on entry            %8.2f ms  (%d distinct)\n", multiMs, distinct);
    std::printf("  time graph counters and figures     %8.2f ms  (%d valid QSOs)\n", graphMs, chart.validTotal);
    std::printf("  one deletion (log rebuilt, locked)  %8.2f ms  (%d QSOs left)\n", deleteMs, file.Count());
    return 0;
}
