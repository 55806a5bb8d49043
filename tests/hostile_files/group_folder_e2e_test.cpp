// A log in a data folder shared through a group (2775), owned by another member who gave it a
// set-id bit (allowed on one's own file), rewritten by the programs that rewrite the log: the
// rewrite cannot keep that member as owner, so the log comes back the writer's own without the
// bit - else the other member's bytes would run as the writer.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "held_child.h"
#include "hostile_table.h"

namespace {

using fixture::operator+;

const std::string kLog = fixture::kQsoFile;
constexpr uid_t kOtherMember = 4321;  // any uid but the writer's: no account is needed to own a file

TEST(GroupFolder, ARewriteNeverGivesASetIdBitToTheWriter) {
    if (::geteuid() != 0 || !e2e::UnprivilegedUnavailable().empty())
        GTEST_SKIP() << "needs root to give the log to another member";
    struct Program {
        const char* name;
        hostile::Lines keys;
    };
    const passwd* writer = ::getpwnam("nobody");  // the unprivileged runs' user when root starts them
    ASSERT_NE(writer, nullptr);
    const Program programs[] = {
        {"DUPESCAN", {"key V", "key J", "wait 1", "key ESC", "wait 1", "key ESC"}},
        {"BONUSMRK", {"text j", "wait 1", "key ESC", "key ESC"}},
        {"Quamverw", {"key ENTER", "text v", "text j", "wait 1", "text @", "key ENTER"}},
    };
    for (const Program& p : programs) {
        for (const mode_t mode : {04775, 02775, 06775}) {
            SCOPED_TRACE(std::string(p.name) + ", mode " + std::to_string(mode));
            auto box = hostile::NewBox(p.name);
            // A duplicate of the first QSO, for the duplicate check to remove.
            const std::string log = box->Read(kLog);
            box->Write(kLog, log + log.substr(0, 41));
            e2e::RunOptions o = hostile::Limited(*box);
            o.unprivileged = true;  // the sandbox is the writer's from here
            o.held = true;
            auto run = box->Start(p.name, p.keys, o);
            {
                // Held before it starts, while the log is given to the other member.
                HeldChild held = HeldChild::Of(run.Pid());
                ASSERT_EQ(::chmod(box->Path("Dataquam").c_str(), 02775), 0);
                ASSERT_EQ(::chown(box->Path(kLog).c_str(), kOtherMember, writer->pw_gid), 0);
                ASSERT_EQ(::chmod(box->Path(kLog).c_str(), mode), 0);
            }
            const auto r = run.Wait();
            EXPECT_TRUE(r.status == 0 || r.status == 3) << r.status << r.stderrText
                                                        << hostile::Screen(*box, "final");
            struct stat after {};
            ASSERT_EQ(::stat(box->Path(kLog).c_str(), &after), 0);
            EXPECT_EQ(after.st_uid, writer->pw_uid) << "not rewritten";
            EXPECT_EQ(after.st_gid, writer->pw_gid);
            EXPECT_EQ(after.st_mode & 07777, 0775u);
        }
    }
}

}  // namespace
