// Times the sort file on a 10,000-QSO log: ResetSortFile and one write per QSO, SortIndexFile,
// and reading the records back in order. Prints figures; asserts nothing.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "common/sort_file.h"
#include "platform/files.h"

using Clock = std::chrono::steady_clock;

static double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::stoi(argv[1]) : 10000;
    char tmpl[] = "/tmp/quam-sort-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    std::filesystem::current_path(tmpl);
    std::filesystem::create_directory("temp");

    common::ScreenContext ctx(common::Program::Quamverw);
    std::mt19937 random(20);
    auto t0 = Clock::now();
    common::ResetSortFile(ctx, "temp\\Datcabrl.tmp");
    for (int i = 1; i <= n; ++i) {
        // Four-digit times, earlier than the start time moved on by 2500: many equal keys.
        int minutes = static_cast<int>(random() % 1440);
        char key[8];
        std::snprintf(key, sizeof key, "%04d", (minutes / 60) * 100 + minutes % 60 + 2500 * (i % 3 == 0));
        platform::PutRecord(common::SortFileNumber, i, common::EncodeSortRecord({key, i}));
    }
    auto t1 = Clock::now();
    common::SortIndexFile(ctx, static_cast<float>(n));
    auto t2 = Clock::now();
    platform::OpenFile(common::SortFileNumber, "temp\\Datcabrl.tmp", platform::FileMode::Random,
                       common::SortRecordLength);
    long check = 0;
    for (int i = 1; i <= n; ++i)
        check += common::DecodeSortRecord(platform::GetRecord(common::SortFileNumber, i)).recordNumber;
    platform::CloseFile(common::SortFileNumber);
    auto t3 = Clock::now();

    std::printf("sort file, %d records\n", n);
    std::printf("  reset and write:    %8.1f ms\n", Ms(t0, t1));
    std::printf("  SortIndexFile:      %8.1f ms\n", Ms(t1, t2));
    std::printf("  read back in order: %8.1f ms  (check %ld)\n", Ms(t2, t3), check);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(tmpl);
    return 0;
}
