// A log in a data folder shared through a group (2775), owned by another member, rewritten by
// the programs that rewrite the log. The rewrite cannot keep that member as owner, so the log
// comes back the writer's own: without a set-id bit that member gave it (else the other member's
// bytes would run as the writer), and, where the log had a group of its own the writer is not
// in, giving the folder's group no access the log did not give it.
#include <acl/libacl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "full_acl.h"
#include "held_child.h"
#include "hostile_table.h"

namespace {

using fixture::operator+;

const std::string kLog = fixture::kQsoFile;
constexpr uid_t kOtherMember = 4321;  // any uid but the writer's: no account is needed to own a file
constexpr gid_t kOwnGroup = 4322;  // a group of the log's own, the writer not in it

struct Program {
    const char* name;
    hostile::Lines keys;
};

// The programs that rewrite the log, each with the keys that make it do so (the screen after the
// rewrite dumped as "rewritten").
const Program kRewriters[] = {
    {"DUPESCAN", {"key V", "key J", "wait 1", "dump rewritten", "key ESC", "wait 1", "key ESC"}},
    {"BONUSMRK", {"text j", "wait 1", "dump rewritten", "key ESC", "key ESC"}},
    {"Quamverw", {"key ENTER", "text v", "text j", "wait 1", "dump rewritten", "text @", "key ENTER"}},
};

// Runs `p` as the unprivileged user on a log with a duplicate (for the duplicate check to
// remove) in a data folder shared through the group (2775); `give` changes the log while the
// program is held before it starts. Returns the log's status and access ACL afterwards.
struct After {
    struct stat st {};
    std::string acl;
    std::string screen;  // right after the rewrite
    std::string log;
};
After RunOnGivenLog(const Program& p, const std::function<void(e2e::Sandbox&)>& give) {
    auto box = hostile::NewBox(p.name);
    const std::string log = box->Read(kLog);
    box->Write(kLog, log + log.substr(0, 41));
    e2e::RunOptions o = hostile::Limited(*box);
    o.unprivileged = true;  // the sandbox is the writer's from here
    o.held = true;
    auto run = box->Start(p.name, p.keys, o);
    {
        HeldChild held = HeldChild::Of(run.Pid());
        EXPECT_EQ(::chmod(box->Path("Dataquam").c_str(), 02775), 0);
        give(*box);
    }
    const auto r = run.Wait();
    EXPECT_TRUE(r.status == 0 || r.status == 3) << r.status << r.stderrText << hostile::Screen(*box, "final");
    After after;
    after.screen = hostile::Screen(*box, "rewritten");
    after.log = box->Read(kLog);
    EXPECT_EQ(::stat(box->Path(kLog).c_str(), &after.st), 0);
    after.acl = AclText(box->Path(kLog));
    return after;
}

// The writer is the user the unprivileged runs take when root starts them.
class GroupFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0 || !e2e::UnprivilegedUnavailable().empty())
            GTEST_SKIP() << "needs root to give the log to another member";
        writer = ::getpwnam("nobody");
        ASSERT_NE(writer, nullptr);
    }
    const passwd* writer = nullptr;
};

TEST_F(GroupFolder, ARewriteNeverGivesASetIdBitToTheWriter) {
    for (const Program& p : kRewriters) {
        for (const mode_t mode : {04775, 02775, 06775}) {
            SCOPED_TRACE(std::string(p.name) + ", mode " + std::to_string(mode));
            const struct stat after = RunOnGivenLog(p, [&](e2e::Sandbox& box) {
                ASSERT_EQ(::chown(box.Path(kLog).c_str(), kOtherMember, writer->pw_gid), 0);
                ASSERT_EQ(::chmod(box.Path(kLog).c_str(), mode), 0);
            }).st;
            EXPECT_EQ(after.st_uid, writer->pw_uid) << "not rewritten";
            EXPECT_EQ(after.st_gid, writer->pw_gid);
            EXPECT_EQ(after.st_mode & 07777, 0775u);
        }
    }
}

// The log belongs to a group of its own, and an ACL entry lets the writer write it; the writer is
// not in that group. The rewritten log gets the folder's group, which gives its members nothing
// they had not ("other" gave them nothing), and the log's own group keeps its entry; so does its
// owner, whom the log cannot go back to.
TEST_F(GroupFolder, ARewriteGivesTheFoldersGroupNothingTheLogDidNotGiveIt) {
    const std::string writerEntry = "user:" + std::to_string(writer->pw_uid) + ":rw-";
    acl_t acl = acl_from_text(("u::rw-," + writerEntry + ",g::rw-,m::rw-,o::---").c_str());
    ASSERT_NE(acl, nullptr);
    for (const Program& p : kRewriters) {
        SCOPED_TRACE(p.name);
        bool aclKept = true;
        const After after = RunOnGivenLog(p, [&](e2e::Sandbox& box) {
            ASSERT_EQ(::chown(box.Path(kLog).c_str(), kOtherMember, kOwnGroup), 0);
            aclKept = acl_set_file(box.Path(kLog).c_str(), ACL_TYPE_ACCESS, acl) == 0;
        });
        if (!aclKept) GTEST_SKIP() << "no ACLs on this file system";
        EXPECT_EQ(after.st.st_uid, writer->pw_uid) << "not rewritten";
        EXPECT_EQ(after.st.st_gid, writer->pw_gid);
        EXPECT_EQ(after.acl, "user::rw-,user:" + std::to_string(kOtherMember) + ":rw-," + writerEntry +
                                 ",group::---,group:" + std::to_string(kOwnGroup) +
                               ":rw-,mask::rw-,other::---");
    }
    acl_free(acl);
}

// The log's ACL fills the room the file system has for one, so the rewritten log could not take
// the entries its owner and group need: each rewriter refuses, says why on its error screen
// naming the log, and leaves the log as it was.
TEST_F(GroupFolder, ARewriteThatCannotCarryTheLogsAccessIsRefused) {
    const std::string writerEntry = "u:" + std::to_string(writer->pw_uid) + ":rw-";
    for (const Program& p : kRewriters) {
        SCOPED_TRACE(p.name);
        bool filled = true;
        std::string log, acl;
        const After after = RunOnGivenLog(p, [&](e2e::Sandbox& box) {
            ASSERT_EQ(::chown(box.Path(kLog).c_str(), kOtherMember, kOwnGroup), 0);
            filled = FillAclRoom(box.Path(kLog), "u::rw-," + writerEntry + ",g::rw-,o::---");
            log = box.Read(kLog);
            acl = AclText(box.Path(kLog));
        });
        if (!filled) GTEST_SKIP() << "no limit to an ACL found on this file system";
        EXPECT_EQ(after.log, log);
        EXPECT_EQ(after.st.st_uid, kOtherMember) << "rewritten";
        EXPECT_EQ(after.acl, acl);
        for (const std::string& line : {"Rechten niet over te nemen", "Bestand: QUAM2601.QLG", "Map: Dataquam"})
            EXPECT_NE(after.screen.find(line), std::string::npos) << line << "\n" << after.screen;
    }
}

}  // namespace
