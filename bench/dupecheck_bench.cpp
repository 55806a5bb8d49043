// Times the duplicate check on a generated log: the scan (one read and the finder) and the
// deletion from "J" to the written log (backup, pass and rewrite under the lock).
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/qso_file.h"
#include "dupecheck/duplicates.h"
#include "platform/fileops.h"
#include "platform/paths.h"

namespace {

double Ms(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The running number is part of the call, so no two values of i share one: record 7 is PA7X7 on
// band 2 in mode C. Duplicates therefore come only from adding the same record again.
std::string Record(int i) {
    char call[16];
    std::snprintf(call, sizeof call, "PA%dX%d", i % 10, i);
    std::string r(41, ' ');
    r.replace(0, std::string(call).size(), call);
    r[13] = "124568"[i % 6];
    r.replace(14, 4, "1200");
    r[38] = i % 2 ? 'C' : 'S';
    // The last two of the 41 bytes hold the multiplier number, low byte first; zero means none.
    r[39] = r[40] = '\0';
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int dups = argc > 2 ? std::atoi(argv[2]) : 100;
    ::mkdir("Dataquam", 0777);
    ::mkdir("Files", 0777);
    platform::ResetProgramFolder();
    std::string log;
    for (int i = 0; i < n - dups; ++i) log += Record(i);
    // The copies go at the end, taken from evenly spread originals: with 10000 and 100 the step is
    // 9900 / 100 = 99, so records 0, 99 up to 9801 come twice. With dups 0 the body, and so the
    // division, is not reached.
    for (int i = 0; i < dups; ++i) log += Record(i * ((n - dups) / dups));
    platform::WriteWholeFile("Dataquam\\BENCH.QLG", log);

    auto t0 = std::chrono::steady_clock::now();
    common::QsoFile file("Dataquam\\BENCH.QLG", common::QsoFile::Access::ReadOnly);
    const auto calls = dupecheck::DuplicateCalls(file.ReadView().records);
    // Closed inside the timed span, so the scan figure covers open, read, search and close, and
    // this handle is gone before the removal rewrites the log.
    file.Close();
    const double scan = Ms(t0);

    t0 = std::chrono::steady_clock::now();
    // Timed once, without repeats, because the deletion changes the log it works on.
    const auto out = dupecheck::RemoveFromLog("Dataquam\\BENCH.QLG", "Files\\BENCH.QLG", dupecheck::Removal::Delete);
    const double removal = Ms(t0);

    std::printf("%d QSOs, %zu duplicates: scan %.1f ms (target < 100), delete from J to the written log "
                "%.1f ms (target < 200), %d removed, log now %lld bytes\n",
                n, calls.size(), scan, removal, out.changed,
                static_cast<long long>(platform::FileLength("Dataquam\\BENCH.QLG")));
    return 0;
}
