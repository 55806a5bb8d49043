// A rewrite of a file that has an ACL, by a user of a shared folder: the new file carries the old
// one's ACL and user attributes, and nobody but the writer may read or write it who could not
// before. Each user's access is tried for real, by opening the file as that user.
#include <acl/libacl.h>
#include <grp.h>
#include <pwd.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <map>
#include <set>
#include <vector>

#include "e2e.h"
#include "platform/fileops.h"
#include "scratch.h"

using namespace platform;

namespace {

// Users of the folder for the probes: no account is needed to hold an id.
struct User {
    const char* who;
    uid_t uid;
    gid_t gid;
};

constexpr uid_t kOldOwner = 4321;
constexpr gid_t kOwnGroup = 4322;  // the log's group of its own

// What `u` may do with the file at `path`: 4 read, 2 write.
int AccessOf(const std::string& path, const User& u) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(u.gid, u.gid, u.gid) != 0 ||
            ::setresuid(u.uid, u.uid, u.uid) != 0)
            ::_exit(100);
        int may = 0;
        for (const auto& [flags, bit] : {std::pair{O_RDONLY, 4}, std::pair{O_WRONLY, 2}}) {
            const int fd = ::open(path.c_str(), flags | O_NOFOLLOW);
            if (fd >= 0) may |= bit;
            if (fd >= 0) ::close(fd);
        }
        ::_exit(may);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string AclText(const std::string& path) {
    acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (!acl) return "";
    char* text = acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
    std::string out = text ? text : "";
    acl_free(text);
    acl_free(acl);
    return out;
}

bool SetAcl(const std::string& path, const char* text, acl_type_t type = ACL_TYPE_ACCESS) {
    acl_t acl = acl_from_text(text);
    const bool set = acl && acl_set_file(path.c_str(), type, acl) == 0;
    if (acl) acl_free(acl);
    return set;
}

std::string Attribute(const std::string& path, const char* name) {
    char value[64];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? "" : std::string(value, static_cast<size_t>(n));
}

}  // namespace

class RewriteAccess : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        if (::geteuid() != 0 || !e2e::UnprivilegedUnavailable().empty())
            GTEST_SKIP() << "needs root, to give files to other users and groups";
        const passwd* pw = ::getpwnam("nobody");  // the unprivileged runs' user when root starts them
        ASSERT_NE(pw, nullptr);
        writer_ = {"the writer", pw->pw_uid, pw->pw_gid};
        ::chmod(dir_.c_str(), 0755);
        Put("Data/log.QLG", "old log");
        log_ = Abs("Data/log.QLG");
        if (!SetAcl(log_, "u::rw-,g::rw-,o::---")) GTEST_SKIP() << "no ACLs on this file system";
    }

    // The writer rewrites the log as a whole.
    void Rewrite() {
        EXPECT_EQ(e2e::RunUnprivileged([] {
                      try {
                          WriteWholeFile("Data\\log.QLG", "new log");  // through AtomicReplace
                          return 0;
                      } catch (const RunError& e) {
                          return e.number();
                      }
                  }),
                  0);
        EXPECT_EQ(Get("Data/log.QLG"), "new log");
    }

    // Rewrites the log and checks that none of `users` gains read or write; those in `keep`
    // keep exactly what they had.
    void RewriteGivingNoOneMore(const std::vector<User>& users, const std::set<std::string>& keep) {
        std::map<std::string, int> before;
        for (const User& u : users) before[u.who] = AccessOf(log_, u);
        Rewrite();
        for (const User& u : users) {
            const int now = AccessOf(log_, u);
            EXPECT_EQ(now & ~before[u.who], 0) << u.who << " gained access: " << AclText(log_);
            if (keep.contains(u.who)) {
                EXPECT_EQ(now, before[u.who]) << u.who << ": " << AclText(log_);
            }
        }
        EXPECT_EQ(AccessOf(log_, writer_) & 2, 2) << "the writer may still write its log";
    }

    User writer_;
    std::string log_;
};

// The log belongs to a group of its own, and an ACL entry lets the writer write it; the writer
// is not in that group, so the new log gets the folder's group. That group's members gain
// nothing, the log's own group keeps its access, and the ACL and attributes come along.
TEST_F(RewriteAccess, AGroupThatCannotBeKeptGivesItsMembersNothingNew) {
    ASSERT_EQ(::chown(Abs("Data").c_str(), 0, writer_.gid), 0);
    ASSERT_EQ(::chmod(Abs("Data").c_str(), 02775), 0);  // new files get the folder's group
    ASSERT_EQ(::chown(log_.c_str(), kOldOwner, kOwnGroup), 0);
    const std::string writerEntry = "user:" + std::to_string(writer_.uid) + ":rw-";
    ASSERT_TRUE(SetAcl(log_, ("u::rw-," + writerEntry + ",g::rw-,m::rw-,o::---").c_str()));
    ASSERT_EQ(::setxattr(log_.c_str(), "user.note", "kept", 4, 0), 0);
    RewriteGivingNoOneMore({{"a member of the folder's group", 4401, writer_.gid},
                            {"a member of the log's own group", 4402, kOwnGroup},
                            {"anyone else", 4403, 4403}},
                           {"a member of the log's own group"});
    struct stat st {};
    ASSERT_EQ(::stat(log_.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, writer_.gid);
    const std::string acl = AclText(log_);
    EXPECT_NE(acl.find(writerEntry), std::string::npos) << acl;
    EXPECT_NE(acl.find("group::---"), std::string::npos) << acl;
    EXPECT_EQ(Attribute(log_, "user.note"), "kept");
}

// The folder has a default ACL; the log's owner took one user's entry off the log. The owner's
// own rewrite does not give that user access again from the folder's default: the new log has
// the old one's ACL exactly, and its attributes.
TEST_F(RewriteAccess, AnEntryTakenOffTheLogStaysOffThoughTheFolderGivesIt) {
    ASSERT_TRUE(SetAcl(Abs("Data"), "u::rwx,u:4401:rwx,u:4404:rwx,g::rwx,m::rwx,o::---", ACL_TYPE_DEFAULT));
    std::filesystem::remove(log_);
    Put("Data/log.QLG", "old log");  // made as the folder's default says
    ASSERT_NE(AclText(log_).find("user:4401:"), std::string::npos);
    e2e::HandToUnprivileged(dir_.string());
    ASSERT_TRUE(SetAcl(log_, "u::rw-,u:4404:r--,g::rw-,m::rw-,o::---"));  // 4401 taken off
    ASSERT_EQ(::setxattr(log_.c_str(), "user.note", "kept", 4, 0), 0);
    ASSERT_EQ(::setxattr(log_.c_str(), "user.empty", "", 0, 0), 0);
    const std::string acl = AclText(log_);
    RewriteGivingNoOneMore({{"the user taken off", 4401, 4401},
                            {"a user with an entry", 4404, 4404},
                            {"a member of the log's group", 4405, writer_.gid},
                            {"anyone else", 4403, 4403}},
                           {"a user with an entry", "a member of the log's group"});
    EXPECT_EQ(AclText(log_), acl);
    EXPECT_EQ(Attribute(log_, "user.note"), "kept");
    char none;
    EXPECT_EQ(::getxattr(log_.c_str(), "user.empty", &none, 0), 0);
}

// The log is another user's, with an ACL entry that lets the writer write it, in a folder anyone
// may write. The rewrite cannot give the log back to its owner: that owner keeps its access as an
// entry of its own (else its next store would be refused for good), and nobody else gains.
TEST_F(RewriteAccess, AnOwnerTheLogCannotGoBackToKeepsItsAccess) {
    ASSERT_EQ(::chmod(Abs("Data").c_str(), 0777), 0);
    ASSERT_EQ(::chown(log_.c_str(), kOldOwner, kOldOwner), 0);
    ASSERT_TRUE(SetAcl(log_, ("u::rw-,u:" + std::to_string(writer_.uid) + ":rw-,g::---,m::rw-,o::---").c_str()));
    RewriteGivingNoOneMore({{"the owner", kOldOwner, kOldOwner},
                            {"a member of the owner's group", 4406, kOldOwner},
                            {"anyone else", 4403, 4403}},
                           {"the owner"});
    struct stat st {};
    ASSERT_EQ(::stat(log_.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, writer_.uid);
}
