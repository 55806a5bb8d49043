// Times the prefix index editor's work on an index held in memory: a start-over, a key and an
// info search with their sorted key list written, and a look-up that only the default entry
// answers. Prints figures (best of a few runs); asserts nothing.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "common/prefix_index.h"
#include "platform/fileops.h"
#include "prefixindex/index_ops.h"

using Clock = std::chrono::steady_clock;

static double BestMs(int runs, const std::function<void()>& work) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return best;
}

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    char tmpl[] = "/tmp/quam-index-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    std::filesystem::current_path(tmpl);
    std::filesystem::create_directory("Inifiles");
    std::filesystem::copy_file(argv[1], "Inifiles/Indexfle.ini");

    common::PrefixIndex index;
    const double startOver = BestMs(5, [&] {
        index = common::PrefixIndex::Load();
        common::BuildPrefixKeyList(index);
    });
    auto search = [&](const std::string& text, bool inInfo) {
        std::vector<common::PrefixKeyRecord> hits;
        const double ms = BestMs(20, [&] {
            hits = prefixindex::SearchHits(index, text, inInfo);
            common::SortPrefixKeys(hits);
            common::WritePrefixKeyList(hits);
        });
        std::printf("  search %-5s for %-8s %8.2f ms  (%zu hits)\n", inInfo ? "info" : "key",
                    text.c_str(), ms, hits.size());
    };

    // A 12-character call no leading part of which is a key: only "0" answers it.
    std::string call;
    for (char c = 'A'; c <= 'Z' && call.empty(); ++c) {
        const std::string candidate(12, c);
        const common::PrefixEntry* e = common::LookupCallEntry(index, candidate, common::DefaultEntry::Use);
        if (e && e->Key() == "0") call = candidate;
    }

    std::printf("prefix index editor, %d records\n", index.Count());
    std::printf("  start-over (read, build, sort, write key list) %8.2f ms\n", startOver);
    search("PA", false);
    search("GERMANY", true);
    if (call.empty()) {
        std::printf("  look-up: no 12-letter call falls through to \"0\" in this index\n");
    } else {
        const common::PrefixEntry* found = nullptr;
        const double ms = BestMs(200, [&] { found = common::LookupCallEntry(index, call, common::DefaultEntry::Use); });
        std::printf("  look-up of %s %8.4f ms  (entry %s)\n", call.c_str(), ms,
                    found ? found->Key().c_str() : "none");
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(tmpl);
    return 0;
}
