// A rewrite of a file that has an ACL, by a user of a shared folder: the new file carries the old
// one's ACL and user attributes, and nobody but the writer may read or write it who could not
// before; where that cannot be carried, the rewrite is refused and the old file stays. Each
// user's access is tried for real, by opening the file as that user.
#include <acl/libacl.h>
#include <grp.h>
#include <pwd.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/acl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <map>
#include <set>
#include <vector>

#include "e2e.h"
#include "full_acl.h"
#include "platform/fileops.h"
#include "scratch.h"

using namespace platform;

namespace {

// Users of the folder for the probes: no account is needed to hold an id.
struct User {
    const char* who;
    uid_t uid;
    std::vector<gid_t> groups;  // the first is its own
};

constexpr uid_t kOldOwner = 4321;
constexpr gid_t kOwnGroup = 4322;  // the log's group of its own
constexpr gid_t kNamedGroup = 4330;
constexpr uid_t kNamedUser = 4410;
constexpr uid_t kWriter = 4400;
constexpr gid_t kWritersGroup = 4400;  // and the folder's

// What a user's process does on a request: "rewrite" rewrites the log as a whole (0, or the number
// of the failure on the log); a path gives what the user may do with that file: 4 read, 2 write.
int Try(const std::string& request) {
    if (request == "rewrite") {
        try {
            WriteWholeFile("Data\\log.QLG", "new log");  // through AtomicReplace
            return 0;
        } catch (const FileError& e) {
            return e.path() == ResolvePath("Data\\log.QLG") ? e.number() : 99;
        } catch (const RunError&) {
            return 98;
        }
    }
    int may = 0;
    for (const auto& [flags, bit] : {std::pair{O_RDONLY, 4}, std::pair{O_WRONLY, 2}}) {
        const int fd = ::open(request.c_str(), flags | O_NOFOLLOW);
        if (fd >= 0) may |= bit;
        if (fd >= 0) ::close(fd);
    }
    return may;
}

// A child process that is `u` for good and answers each request (Try) sent to it: one fork for
// all that a user tries in a test.
class AsUser {
public:
    explicit AsUser(const User& u) {
        int to[2], from[2];
        if (::pipe(to) != 0 || ::pipe(from) != 0) throw std::runtime_error("pipe");
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            const gid_t own = u.groups.front();
            if (::setgroups(u.groups.size(), u.groups.data()) != 0 || ::setresgid(own, own, own) != 0 ||
                ::setresuid(u.uid, u.uid, u.uid) != 0)
                ::_exit(100);
            FILE* in = ::fdopen(to[0], "r");
            char* line = nullptr;
            size_t size = 0;
            for (ssize_t n; (n = ::getline(&line, &size, in)) > 0;) {
                const int result = Try(std::string(line, static_cast<size_t>(n) - 1));
                if (::write(from[1], &result, sizeof result) != sizeof result) break;
            }
            ::_exit(0);
        }
        ::close(to[0]);
        ::close(from[1]);
        to_ = to[1];
        from_ = from[0];
    }
    ~AsUser() {
        ::close(to_);
        ::close(from_);
        ::kill(pid_, SIGKILL);  // others forked meanwhile hold its pipe open too
        ::waitpid(pid_, nullptr, 0);
    }
    AsUser(const AsUser&) = delete;
    AsUser& operator=(const AsUser&) = delete;

    int operator()(const std::string& request) const {
        const std::string line = request + "\n";
        int result = -1;
        if (::write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
            ::read(from_, &result, sizeof result) != sizeof result)
            return -1;
        return result;
    }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
};

std::string Attribute(const std::string& path, const char* name) {
    char value[64];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? "" : std::string(value, static_cast<size_t>(n));
}

// The probes of a rewrite: the old owner and members of each group an entry may name, alone and
// together with the writer's group.
const std::vector<User>& Probes() {
    static const std::vector<User> probes = {
        {"the old owner, in every group", kOldOwner, {kOwnGroup, kWritersGroup, kNamedGroup}},
        {"a member of the log's group", 4402, {kOwnGroup}},
        {"a member of the writer's group", 4401, {kWritersGroup}},
        {"a member of the log's and the writer's group", 4407, {kWritersGroup, kOwnGroup}},
        {"a member of the named group", 4404, {kNamedGroup}},
        {"a member of the named and the writer's group", 4405, {kWritersGroup, kNamedGroup}},
        {"the named user", kNamedUser, {kNamedUser}},
        {"anyone else", 4403, {4403}},
    };
    return probes;
}

const User kWriterOutside{"the writer, outside the log's group", kWriter, {kWritersGroup}};
const User kWriterInGroup{"the writer, in the log's group", kWriter, {kWritersGroup, kOwnGroup}};

}  // namespace

class RewriteAccess : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        if (::geteuid() != 0 || !e2e::UnprivilegedUnavailable().empty())
            GTEST_SKIP() << "needs root, to give files to other users and groups";
        const passwd* pw = ::getpwnam("nobody");  // the unprivileged runs' user when root starts them
        ASSERT_NE(pw, nullptr);
        writer_ = {"the writer", pw->pw_uid, {pw->pw_gid}};
        ::chmod(dir_.c_str(), 0755);
        Put("Data/log.QLG", "old log");
        log_ = Abs("Data/log.QLG");
        if (!SetAcl(log_, "u::rw-,g::rw-,o::---")) GTEST_SKIP() << "no ACLs on this file system";
    }
    void TearDown() override {
        users_.clear();
        if (mounted_) ::umount2(Abs("Data").c_str(), MNT_DETACH);
        ScratchFolder::TearDown();
    }

    // The writer rewrites the log as a whole.
    void Rewrite() {
        EXPECT_EQ(As(writer_)("rewrite"), 0);
        EXPECT_EQ(Get("Data/log.QLG"), "new log");
    }

    // Rewrites the log and checks that none of `users` gains read or write; those in `keep`
    // keep exactly what they had.
    void RewriteGivingNoOneMore(const std::vector<User>& users, const std::set<std::string>& keep) {
        std::map<std::string, int> before;
        for (const User& u : users) before[u.who] = As(u)(log_);
        Rewrite();
        for (const User& u : users) {
            const int now = As(u)(log_);
            EXPECT_EQ(now & ~before[u.who], 0) << u.who << " gained access: " << AclText(log_);
            if (keep.contains(u.who)) {
                EXPECT_EQ(now, before[u.who]) << u.who << ": " << AclText(log_);
            }
        }
        EXPECT_EQ(As(writer_)(log_) & 2, 2) << "the writer may still write its log";
    }

    // New files in the data folder get the writer's group, as in a folder shared through it.
    void ShareDataWithWritersGroup() {
        ASSERT_EQ(::chown(Abs("Data").c_str(), 0, kWritersGroup), 0);
        ASSERT_EQ(::chmod(Abs("Data").c_str(), 02775), 0);
    }

    // A fresh log of the old owner in its own group, with the permission bits of `mode` and the
    // named entries of `named` (numeric ids).
    void PutLog(mode_t mode, const std::string& named) {
        std::filesystem::remove(log_);
        Put("Data/log.QLG", "old log");
        ASSERT_EQ(::chown(log_.c_str(), kOldOwner, kOwnGroup), 0);
        ASSERT_EQ(::chmod(log_.c_str(), mode), 0);
        if (!named.empty()) {
            const auto rw = [&](int shift) {
                return std::string((mode >> shift) & 4 ? "r" : "-") + ((mode >> shift) & 2 ? "w-" : "--");
            };
            ASSERT_TRUE(SetAcl(log_, "u::" + rw(6) + ",g::" + rw(3) + ",o::" + rw(0) + "," + named));
        }
    }

    // `writer` rewrites the log; nobody else may gain read or write. Where the rewrite is refused,
    // the log stays as it was, and no temporary file is left. With `exact`, everyone outside the
    // writer's group (where the group cannot be kept, the new group gives its members the least
    // any of them had) and the old owner keep exactly what they had. Returns the rewrite's result.
    int RewriteCheckingEveryone(const User& writer, bool exact) {
        std::map<std::string, int> before;
        for (const User& u : Probes()) before[u.who] = As(u)(log_);
        struct stat was {}, now {};
        EXPECT_EQ(::stat(log_.c_str(), &was), 0);
        const std::string acl = AclText(log_);
        // Linux reads no named entry while the mask gives nothing (their users fall to "other"):
        // the new log may hold them to what the entries say.
        const bool namedRead = (was.st_mode & S_IRWXG) != 0 || acl.find("mask") == std::string::npos;
        const int result = As(writer)("rewrite");
        EXPECT_EQ(::stat(log_.c_str(), &now), 0);
        if (result != 0) {
            EXPECT_EQ(result, platform::err::AccessNotCarried);
            EXPECT_EQ(Get("Data/log.QLG"), "old log");
            EXPECT_TRUE(now.st_ino == was.st_ino && now.st_mode == was.st_mode && now.st_uid == was.st_uid &&
                        now.st_gid == was.st_gid);
            EXPECT_EQ(AclText(log_), acl);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Abs("Data")), {}), 1) << "a file left";
            return result;
        }
        EXPECT_EQ(Get("Data/log.QLG"), "new log");
        EXPECT_EQ(As(writer)(log_), 6) << "the writer may go on with its log";
        for (const User& u : Probes()) {
            const int access = As(u)(log_);
            EXPECT_EQ(access & ~before[u.who], 0) << u.who << " gained access: " << acl << " -> " << AclText(log_);
            const bool mayLose = u.uid != kOldOwner && std::ranges::find(u.groups, kWritersGroup) != u.groups.end();
            if (exact && namedRead && !mayLose) {
                EXPECT_EQ(access, before[u.who]) << u.who << ": " << acl << " -> " << AclText(log_);
            }
        }
        return result;
    }

    // The process of `u`, made at its first use in the test.
    const AsUser& As(const User& u) {
        std::unique_ptr<AsUser>& made = users_[u.who];
        if (!made) made = std::make_unique<AsUser>(u);
        return *made;
    }

    User writer_;
    std::string log_;
    bool mounted_ = false;
    std::map<std::string, std::unique_ptr<AsUser>> users_;
};

// The log belongs to a group of its own, and an ACL entry lets the writer write it; the writer
// is not in that group, so the new log gets the folder's group. That group's members gain
// nothing, the log's own group keeps its access, and the ACL and attributes come along.
TEST_F(RewriteAccess, AGroupThatCannotBeKeptGivesItsMembersNothingNew) {
    ASSERT_EQ(::chown(Abs("Data").c_str(), 0, writer_.groups[0]), 0);
    ASSERT_EQ(::chmod(Abs("Data").c_str(), 02775), 0);  // new files get the folder's group
    ASSERT_EQ(::chown(log_.c_str(), kOldOwner, kOwnGroup), 0);
    const std::string writerEntry = "user:" + std::to_string(writer_.uid) + ":rw-";
    ASSERT_TRUE(SetAcl(log_, ("u::rw-," + writerEntry + ",g::rw-,m::rw-,o::---").c_str()));
    ASSERT_EQ(::setxattr(log_.c_str(), "user.note", "kept", 4, 0), 0);
    RewriteGivingNoOneMore({{"a member of the folder's group", 4401, {writer_.groups[0]}},
                            {"a member of the log's own group", 4402, {kOwnGroup}},
                            {"anyone else", 4403, {4403}}},
                           {"a member of the log's own group"});
    struct stat st {};
    ASSERT_EQ(::stat(log_.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, writer_.groups[0]);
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
    RewriteGivingNoOneMore({{"the user taken off", 4401, {4401}},
                            {"a user with an entry", 4404, {4404}},
                            {"a member of the log's group", 4405, {writer_.groups[0]}},
                            {"anyone else", 4403, {4403}}},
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
    RewriteGivingNoOneMore({{"the owner", kOldOwner, {kOldOwner}},
                            {"a member of the owner's group", 4406, {kOldOwner}},
                            {"anyone else", 4403, {4403}}},
                           {"the owner"});
    struct stat st {};
    ASSERT_EQ(::stat(log_.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, writer_.uid);
}

namespace {

// Permission bits of the owner, the group and "other" (each none, read, or read and write).
std::vector<mode_t> EveryMode() {
    std::vector<mode_t> modes;
    for (const mode_t owner : {0, 6})
        for (const mode_t group : {0, 4, 6})
            for (const mode_t other : {0, 4, 6}) modes.push_back(owner << 6 | group << 3 | other);
    return modes;
}

}  // namespace

// Every mix of permission bits and a named entry, rewritten by a writer outside the log's group
// (the new log gets the writer's group, and the writer for owner) and by one in it (the group is
// kept, the owner is not). Entries that held someone below "other" - the old group, a named
// group, the old owner - keep doing so; the new group gives no member more than it had.
TEST_F(RewriteAccess, WhateverTheEntriesNobodyButTheWriterGainsAccess) {
    ShareDataWithWritersGroup();
    const std::string named[] = {
        "",
        "g:" + std::to_string(kNamedGroup) + ":---",
        "g:" + std::to_string(kNamedGroup) + ":rw-,m::r--",
        "u:" + std::to_string(kNamedUser) + ":---",
        "g:" + std::to_string(kWritersGroup) + ":r--",
        "u:" + std::to_string(kOldOwner) + ":rw-",  // hidden behind the owner's own entry
    };
    for (const mode_t mode : EveryMode())
        for (const std::string& entries : named)
            for (const User& writer : {kWriterOutside, kWriterInGroup}) {
                SCOPED_TRACE(std::to_string(mode >> 6) + std::to_string(mode >> 3 & 7) + std::to_string(mode & 7) +
                             " " + entries + ", " + writer.who);
                PutLog(mode, entries);
                EXPECT_EQ(RewriteCheckingEveryone(writer, true), 0);
            }
}

// On a file system without ACLs only the bits are carried: the old group's members fall to
// "other", the old owner to the log's group or "other". Where that would let them do more or less
// than before, the rewrite is refused and the log stays as it was; where it goes ahead, the old
// owner and everyone outside the writer's group keep exactly what they had. The probes' old owner
// has no account, so its groups are not known: only bits that give it the same either way carry.
TEST_F(RewriteAccess, WithoutAclsARewriteThatWouldGiveMoreOrLessIsRefused) {
    if (::mount("quam", Abs("Data").c_str(), "ramfs", 0, nullptr) != 0)
        GTEST_SKIP() << "cannot mount a file system without ACLs here";
    mounted_ = true;
    ShareDataWithWritersGroup();
    std::map<std::pair<mode_t, const char*>, int> result;
    for (const mode_t mode : EveryMode())
        for (const User& writer : {kWriterOutside, kWriterInGroup}) {
            SCOPED_TRACE(std::to_string(mode) + ", " + writer.who);
            PutLog(mode, "");
            result[{mode, writer.who}] = RewriteCheckingEveryone(writer, true);
        }
    const auto of = [&](mode_t mode, const User& writer) { return result[std::pair(mode, writer.who)]; };
    EXPECT_EQ(of(0606, kWriterOutside), platform::err::AccessNotCarried) << "its group shut out";
    EXPECT_EQ(of(0066, kWriterInGroup), platform::err::AccessNotCarried) << "its owner shut out";
    EXPECT_EQ(of(0660, kWriterOutside), platform::err::AccessNotCarried) << "its group would lose all";
    EXPECT_EQ(of(0664, kWriterInGroup), platform::err::AccessNotCarried) << "its owner might lose write";
    EXPECT_EQ(of(0666, kWriterOutside), 0);
    EXPECT_EQ(of(0666, kWriterInGroup), 0);

    // An old owner with an account, in the log's group: it keeps writing through the group.
    const passwd* daemon = ::getpwnam("daemon");
    if (!daemon) GTEST_SKIP() << "no account to own the log";
    PutLog(0664, "");
    ASSERT_EQ(::chown(log_.c_str(), daemon->pw_uid, daemon->pw_gid), 0);
    const User oldOwner{"the old owner", daemon->pw_uid, {daemon->pw_gid}};
    const User writer{"a writer in the log's group", kWriter, {kWritersGroup, daemon->pw_gid}};
    EXPECT_EQ(As(oldOwner)(log_), 6);
    EXPECT_EQ(As(writer)("rewrite"), 0);
    EXPECT_EQ(Get("Data/log.QLG"), "new log");
    EXPECT_EQ(As(oldOwner)(log_), 6);
}

// On a file system without ACLs, a log of root's in a folder shared through its group (made
// while the program ran as root) is rewritten by a member of that group: root, its former owner,
// may do anything with it whatever the bits say, and its group keeps its bits, so nobody loses
// or gains anything, and the rewrite goes ahead.
TEST_F(RewriteAccess, WithoutAclsALogOfRootIsRewrittenByAMemberOfItsGroup) {
    if (::mount("quam", Abs("Data").c_str(), "ramfs", 0, nullptr) != 0)
        GTEST_SKIP() << "cannot mount a file system without ACLs here";
    mounted_ = true;
    ShareDataWithWritersGroup();
    PutLog(0664, "");
    ASSERT_EQ(::chown(log_.c_str(), 0, kOwnGroup), 0);
    EXPECT_EQ(RewriteCheckingEveryone(kWriterInGroup, true), 0);
}

// An ACL that fills the room the file system has for it cannot take the entries the old owner and
// group need on the new log: the rewrite is refused, and the log stays as it was.
TEST_F(RewriteAccess, AnAclWithNoRoomForTheEntriesItNeedsIsRefused) {
    ShareDataWithWritersGroup();
    PutLog(0660, "");
    const auto withUsers = [](int count) {
        std::string text = "u::rw-,g::rw-,o::---";
        for (int i = 0; i < count; ++i) text += ",u:" + std::to_string(20000 + i) + ":r--";
        return text;
    };
    int fits = 0, fails = 20000;  // named users, found by halving
    while (fails - fits > 1) {
        const int count = (fits + fails) / 2;
        (SetAcl(log_, withUsers(count)) ? fits : fails) = count;
    }
    if (fails == 20000) GTEST_SKIP() << "no limit to an ACL found on this file system";
    ASSERT_TRUE(SetAcl(log_, withUsers(fits)));
    for (const User& writer : {kWriterOutside, kWriterInGroup}) {
        SCOPED_TRACE(writer.who);
        EXPECT_EQ(RewriteCheckingEveryone(writer, false), platform::err::AccessNotCarried);
    }
}
