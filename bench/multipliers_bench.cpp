// Times the multiplier program's work on a 10,000-QSO log with the supplied prefix list: reading
// the list, the rule alone, the one rewrite of the log under its lock (read, rule, write, rename),
// the work file, and the multiplier mend an edit runs inside its lock hold. Prints figures;
// asserts nothing.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/multiplier_lists.h"
#include "common/multiplier_rule.h"
#include "common/qso_file.h"
#include "multipliers/assignment.h"
#include "platform/fileops.h"

#include "timing.h"

using bench::Clock;
using bench::Ms;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: multipliers_bench Multi.ZMT [records]\n");
        return 1;
    }
    const std::string listFile = std::filesystem::absolute(argv[1]).string();
    const int n = argc > 2 ? std::stoi(argv[2]) : 10000;
    char tmpl[] = "/tmp/quam-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    std::filesystem::current_path(tmpl);
    std::filesystem::create_directories("Dataquam");
    std::filesystem::create_directories("temp");
    std::filesystem::create_directories("MPL");
    std::filesystem::copy_file(listFile, "MPL/Multi.ZMT");
    const char* path = "Dataquam\\BENCH.QLG";

    auto t0 = Clock::now();
    common::MultiplierPrefixList list;
    common::ReadMultiplierPrefixList(list);
    auto t1 = Clock::now();

    // Calls of every listed prefix in turn, one in twenty unknown, on all bands and modes.
    std::string bytes;
    const char bands[] = "1245686 ";
    for (int i = 0; i < n; ++i) {
        common::QsoRecord r;
        const auto& e = list.entries[static_cast<size_t>(i) % list.entries.size()];
        r.Set(common::QsoField::Call, (i % 20 == 19 ? std::string("QQ") : e.prefix.substr(0, 5)) +
                                          std::to_string(i % 10) + "AB");
        r.Set(common::QsoField::Band, std::string(1, bands[i % 8]));
        r.Set(common::QsoField::Mode, i % 3 ? "S" : "C");
        r.Set(common::QsoField::Date, "140226");
        r.SetMultiplier(5);
        bytes += r.Bytes();
    }
    platform::WriteWholeFile(path, bytes);

    common::QsoFile log(path, common::QsoFile::Access::ReadOnly);
    auto view = log.ReadView();
    auto t2 = Clock::now();
    auto a = multipliers::AssignMultiplierNumbers(view.records, list, 0);
    auto t3 = Clock::now();
    multipliers::Assignment written;
    auto result = common::RewriteQsoFile(path, log.Identity(), [&](auto& records) {
        written = multipliers::AssignMultiplierNumbers(records, list, 0);
        multipliers::ApplyAssignment(written, records);
    });
    auto t4 = Clock::now();
    platform::WriteWholeFile(multipliers::ScanFile, multipliers::ScanFileBytes(list, written));
    auto t5 = Clock::now();

    std::printf("log of %d QSOs, %zu prefix entries: %d found, %d marked 1000 (%s)\n", n,
                list.entries.size(), a.found, a.marked,
                result == common::QsoFile::WriteResult::Written ? "written" : "refused");
    std::printf("  read the prefix list          %8.2f ms\n", Ms(t0, t1));
    std::printf("  the rule on the log in memory %8.2f ms\n", Ms(t2, t3));
    std::printf("  rewrite: lock, read, rule, write, rename %8.2f ms\n", Ms(t3, t4));
    std::printf("  work file temp\\Muopslag.tmp   %8.2f ms\n", Ms(t4, t5));
    std::printf("  list + rewrite + work file    %8.2f ms (target under 200 ms)\n",
                Ms(t0, t1) + Ms(t3, t5));

    // The edits' mend on the marked log: every 37th QSO moved to the next band, or to the other mode.
    std::vector<common::QsoRecord> records = common::QsoFile(path, common::QsoFile::Access::ReadOnly).ReadView().records;
    const common::MultiplierRule rule(list);
    int edits = 0;
    auto t6 = Clock::now();
    for (size_t i = 0; i < records.size(); i += 37, ++edits) {
        const common::QsoRecord before = records[i];
        if (i % 2)
            records[i].Set(common::QsoField::Band, std::string(1, bands[(i + 1) % 6]));
        else
            records[i].Set(common::QsoField::Mode, before.Bytes()[38] == 'C' ? "S" : "C");
        common::MendMultipliersAfterEdit(records, i, before, rule);
    }
    auto t7 = Clock::now();
    std::printf("  mend after one edit           %8.3f ms (mean of %d)\n", Ms(t6, t7) / edits, edits);

    std::filesystem::current_path("/");
    std::filesystem::remove_all(tmpl);
    return 0;
}
