// Times the QSO entry program's steps that read the whole log, on a 10,000-QSO log: the band-list
// display (the list file rebuilt, 35 entries drawn), the rebuild of the multiplier tables,
// storing one QSO ("J" to the record on disk: lists read, the lock held for the log tables
// brought up to date, the duplicate search, the multiplier look-up and the append; the figures
// beside a bare append at several log sizes are bench/store.sh's), a search listing every QSO and a time search (scan,
// sort, search index written), opening the band-list window, one redraw of the list's lines with
// the look-up of the lit QSO, and the result's counts and zones. With an index file named after
// the count, the look-ups use it. Prints figures; asserts nothing.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "headless_entry.h"
#include "made_up_log.h"
#include "common/qso_file.h"
#include "platform/font.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "qsoentry/band_list.h"
#include "qsoentry/multiplier_tables.h"
#include "qsoentry/qso_list_window.h"
#include "qsoentry/qso_search.h"
#include "qsoentry/result_screen.h"
#include "qsoentry/state.h"
#include "qsoentry/store.h"

using Clock = std::chrono::steady_clock;

static double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::stoi(argv[1]) : 10000;
    const int rounds = 10;
    char tmpl[] = "/tmp/quam-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    std::filesystem::current_path(tmpl);
    platform::ResetProgramFolder();
    for (const char* d : {"Dataquam", "temp", "MPL"}) std::filesystem::create_directory(d);

    bench::MadeUpMultiplierLists();

    qsoentry::EntryState s;
    s.QsoFilePath = "Dataquam\\BENCH.QLG";
    {
        std::string bytes;
        const char bands[] = {'1', '2', '4', '5', '6', '8'};
        for (int i = 0; i < n; ++i) {
            common::QsoRecord r;
            r.Set(common::QsoField::Call, "PA" + std::to_string(i));
            r.Set(common::QsoField::Band, std::string(1, bands[i % 6]));
            r.Set(common::QsoField::Mode, i % 2 ? "C" : "S");
            r.SetMultiplier(static_cast<int16_t>(i % 7 == 0 ? i % 100 + 1 : 0));
            bytes += r.Bytes();
        }
        std::ofstream(s.QsoFilePath.substr(0, 8) + "/BENCH.QLG", std::ios::binary) << bytes;
    }
    s.QsoFile.Open(s.QsoFilePath);

    auto t0 = Clock::now();
    for (int i = 0; i < rounds; ++i) qsoentry::BuildMultiplierTables(s);
    auto t1 = Clock::now();

    bench::HeadlessEntryScreen(s);
    s.QsoFields[2] = "20";
    s.CurrentModeText = "SSB";
    auto t2 = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        s.BandPanelRedraw = 1;
        qsoentry::ShowBandList(s, 0);
    }
    auto t3 = Clock::now();

    auto t4 = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        qsoentry::StoreRequest request;
        request.record.Set(common::QsoField::Call, "DL" + std::to_string(i) + "ABC");
        request.record.Set(common::QsoField::Band, "2");
        request.record.Set(common::QsoField::Mode, "C");
        request.multiplierKey = qsoentry::MultiplierKeyOf("P" + std::to_string(i), "20");
        qsoentry::StoreQsoRecord(s.QsoFile, s.Log, qsoentry::ReadMultiplierLists(), request,
                                 [](int32_t) { return false; });
    }
    auto t5 = Clock::now();

    if (argc > 2) s.PrefixIndex = common::PrefixIndex::Load(argv[2]);
    s.SearchIndexPath = "temp\\Inputdat.tmp";
    s.StartTime = "1200";
    auto search = [&](int16_t kind) {
        const auto t = Clock::now();
        for (int i = 0; i < rounds; ++i) {
            std::vector<common::SortRecord> hits =
                qsoentry::MenuSearchHits(s.QsoFile.ReadView().records, kind, "", "", 1200);
            qsoentry::WriteSearchIndex(s, hits);
        }
        return Ms(t, Clock::now()) / rounds;
    };
    const double everyQso = search(qsoentry::SearchKindCallPart);
    const double byTime = search(qsoentry::SearchKindTime);

    auto t6 = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        s.BandPanelRedraw = 1;
        qsoentry::ShowBandList(s, 4);  // the call field's redraw builds the list file
        qsoentry::OpenBandListWindow(s);
    }
    auto t7 = Clock::now();
    for (int i = 0; i < rounds; ++i) qsoentry::ShowListLines(s);
    auto t8 = Clock::now();
    for (int i = 0; i < rounds; ++i) qsoentry::ComputeResultEntry(s);
    auto t9 = Clock::now();

    std::printf("QSO entry program, log of %d QSOs (%d rounds each)\n", n, rounds);
    std::printf("  storing a QSO (J to the record)  : %8.1f ms\n", Ms(t4, t5) / rounds);
    std::printf("  tables rebuilt after it         : %8.1f ms (BuildMultiplierTables)\n", Ms(t0, t1) / rounds);
    std::printf("  band-list display (20 m SSB)    : %8.1f ms\n", Ms(t2, t3) / rounds);
    std::printf("  search listing every QSO        : %8.1f ms\n", everyQso);
    std::printf("  time search (every QSO)         : %8.1f ms\n", byTime);
    std::printf("  band-list window opened (F12)   : %8.1f ms (list file rebuilt)\n", Ms(t6, t7) / rounds);
    std::printf("  list lines redrawn, one look-up : %8.1f ms\n", Ms(t7, t8) / rounds);
    std::printf("  result counts and zones         : %8.1f ms (%s)\n", Ms(t8, t9) / rounds,
                argc > 2 ? argv[2] : "no index");
    std::filesystem::current_path("/");
    std::filesystem::remove_all(tmpl);
    return 0;
}
