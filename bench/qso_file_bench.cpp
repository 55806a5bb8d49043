// Times the QSO file operations on a 10,000-QSO log: appends under the lock, reading every
// record, a guarded write, and a whole-file rewrite. Prints figures; asserts nothing.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/qso_file.h"

using Clock = std::chrono::steady_clock;

static double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::stoi(argv[1]) : 10000;
    char tmpl[] = "/tmp/quam-bench-XXXXXX";
    // mkdtemp fills in the X's in place, so the name has to be a writable array; tmpl then names
    // the folder for the removal at the end.
    if (!mkdtemp(tmpl)) return 1;
    std::filesystem::current_path(tmpl);
    std::filesystem::create_directory("Dataquam");
    const char* path = "Dataquam\\BENCH.QLG";

    common::QsoFile f(path);
    common::QsoRecord r;
    r.Set(common::QsoField::Band, "8");
    r.Set(common::QsoField::Date, "140226");
    auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) {
        // Only the call changes per round, so r leaves the loop holding the last one, PA9999 for
        // 10000 records.
        r.Set(common::QsoField::Call, "PA" + std::to_string(i));
        f.Append(r);
    }
    auto t1 = Clock::now();
    // The view lives until main ends, so freeing it falls in none of the timed spans.
    auto view = f.ReadView();
    auto t2 = Clock::now();
    long valid = 0;
    // Record numbers run from 1 to n, and each valid record adds 1 to the sum.
    for (int i = 1; i <= n; ++i) valid += f.Read(i).IsValid();
    auto t3 = Clock::now();
    auto snap = f.ReadForUpdate(n / 2);
    // The change goes into a copy, because WriteIfUnchanged needs the snapshot as it was read
    // beside the new record.
    common::QsoRecord marked = snap.record;
    marked.Set(common::QsoField::Sent, "     q");
    f.WriteIfUnchanged(snap, marked);
    auto t4 = Clock::now();
    // Dropping the first record moves all later ones down a place, and n - 1 remain.
    f.Rewrite(f.Identity(),
              [](std::vector<common::QsoRecord>& recs) { recs.erase(recs.begin()); });
    auto t5 = Clock::now();
    f.Append(r);
    auto t6 = Clock::now();

    std::printf("QSO file of %d records (%ld valid)\n", n, valid);
    std::printf("  append under lock, each flushed : %8.3f ms each (%.0f ms for all)\n", Ms(t0, t1) / n, Ms(t0, t1));
    std::printf("  read whole file (one view)      : %8.1f ms\n", Ms(t1, t2));
    std::printf("  read record by record           : %8.1f ms\n", Ms(t2, t3));
    std::printf("  guarded write of one record     : %8.3f ms\n", Ms(t3, t4));
    std::printf("  whole-file rewrite (compaction) : %8.1f ms\n", Ms(t4, t5));
    std::printf("  append after the rewrite        : %8.3f ms\n", Ms(t5, t6));
    // Step out of the scratch folder before deleting it, so the process isn't left in a removed
    // directory.
    std::filesystem::current_path("/");
    std::filesystem::remove_all(tmpl);
    return 0;
}
