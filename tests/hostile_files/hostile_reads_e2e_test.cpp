// Every file each program reads, replaced in turn by a pipe, a folder, a device that never ends
// and an empty one: the program never waits for it and never reads it as data; it ends within
// the run's time limit on a Dutch screen (its own error screen, or the one that names the file
// when no handler of its own is in force), never in the run time's English report.
#include <gtest/gtest.h>

#include "hostile_table.h"

namespace {

using hostile::Lines;
using fixture::operator+;

class HostileReads : public testing::TestWithParam<size_t> {};

TEST_P(HostileReads, EachFileReadEndsOnADutchScreen) {
    const hostile::ProgramCase& p = hostile::Programs()[GetParam()];
    for (const hostile::FileCase& f : p.reads) {
        for (hostile::Kind kind : hostile::AllKinds()) {
            SCOPED_TRACE(f.file + " as " + hostile::NameOf(kind));
            auto box = hostile::NewBox(p.program);
            hostile::Plant(*box, f.file, kind);
            const auto r = box->Run(p.program, f.keys.empty() ? p.keys : f.keys, hostile::Limited(*box));
            const std::string screen = hostile::Screen(*box, "final");
            // 0 ended by itself, 2 after the report of an error no handler took, 3 still waiting for
            // keys once the script ran out (a screen that goes on, no hang).
            EXPECT_TRUE(r.status == 0 || r.status == 2 || r.status == 3) << r.status << r.stderrText << screen;
            EXPECT_EQ(screen.find("Unhandled error"), std::string::npos) << screen;
            if (r.status == 2) {
                // The run time's place, in Dutch: the number, the file and its folder.
                const std::string name = f.file.substr(f.file.rfind('/') + 1);
                EXPECT_NE(screen.find("Foutmelding nr. 75"), std::string::npos) << screen;
                EXPECT_NE(screen.find("Bestand: " + name), std::string::npos) << screen;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, HostileReads, testing::Range<size_t>(0, hostile::Programs().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return hostile::Programs()[info.param].program;
                         });

}  // namespace
