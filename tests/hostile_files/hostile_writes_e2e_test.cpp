// Every file each program writes, with a symbolic link planted in its place that points at a file
// outside holding the same bytes: after the run the file outside keeps its bytes, its mode and its owner. A file replaced
// whole replaces the link itself; a file written in place or appended to refuses the link (75,
// naming the file), so nothing is written through it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

#include "held_child.h"
#include "hostile_table.h"
#include "platform/numtext.h"

namespace {

struct WriteParam {
    size_t program, file;
};

// How ctest lists a case.
void PrintTo(const WriteParam& w, std::ostream* os) {
    const hostile::ProgramCase& p = hostile::Programs()[w.program];
    *os << p.program << " writing " << p.writes[w.file].file;
}

// Every write of the table, or those of files replaced whole.
std::vector<WriteParam> AllWrites(bool replacedOnly = false) {
    std::vector<WriteParam> out;
    for (size_t p = 0; p < hostile::Programs().size(); ++p)
        for (size_t f = 0; f < hostile::Programs()[p].writes.size(); ++f)
            if (!replacedOnly || hostile::Programs()[p].writes[f].replaced) out.push_back({p, f});
    return out;
}

std::string NameOf(const testing::TestParamInfo<WriteParam>& info) {
    const hostile::ProgramCase& p = hostile::Programs()[info.param.program];
    std::string name = p.program + "_" + p.writes[info.param.file].file;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class HostileWrites : public testing::TestWithParam<WriteParam> {};
class HostileReplacements : public testing::TestWithParam<WriteParam> {};

TEST_P(HostileWrites, NothingIsWrittenThroughALink) {
    const hostile::ProgramCase& p = hostile::Programs()[GetParam().program];
    const hostile::FileCase& f = p.writes[GetParam().file];
    auto box = hostile::NewBox(p.program);
    const std::string outside = box->Path("../outside");
    // The file's own bytes, so that what the program reads through the link lets it go on to the
    // write; a file it only writes gets a few bytes of its own.
    const std::string bytes = box->Exists(f.file) ? box->Read(f.file) : "not to be touched\r\n";
    box->Write("../outside", bytes);
    ASSERT_EQ(::chmod(outside.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(outside.c_str(), &before), 0);
    box->Remove(f.file);
    ASSERT_EQ(::symlink(outside.c_str(), box->Path(f.file).c_str()), 0);

    const auto r = box->Run(p.program, f.keys.empty() ? p.keys : f.keys, hostile::Limited(*box));
    const std::string screen = hostile::Screen(*box, "final");
    EXPECT_TRUE(r.status == 0 || r.status == 2 || r.status == 3) << r.status << r.stderrText << screen;
    EXPECT_EQ(screen.find("Unhandled error"), std::string::npos) << screen;
    struct stat after {};
    ASSERT_EQ(::stat(outside.c_str(), &after), 0);
    EXPECT_EQ(box->Read("../outside"), bytes);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

// The same files left as they are, while the temporary file of every replacement of one is
// swapped for a link to the file outside, or for a pipe, as soon as it is made: the program is
// held right after each file it makes and the temporaries there are swapped (a link the first
// time, a pipe the next; then it is let go, so that waiting on the pipe would meet the run's
// time limit). Nothing outside changes and the program ends on its own screen.
TEST_P(HostileReplacements, NothingIsWrittenThroughTheTemporaryFile) {
    const hostile::ProgramCase& p = hostile::Programs()[GetParam().program];
    const hostile::FileCase& f = p.writes[GetParam().file];
    auto box = hostile::NewBox(p.program);
    const std::string outside = box->Path("../outside");
    box->Write("../outside", "not to be touched\r\n");
    ASSERT_EQ(::chmod(outside.c_str(), 0600), 0);
    struct stat before {};
    ASSERT_EQ(::stat(outside.c_str(), &before), 0);
    const std::filesystem::path file(box->Path(f.file));
    const std::string temporary = "." + platform::UpperCase(file.filename().string()) + ".";

    e2e::RunOptions o = hostile::Limited(*box);
    o.held = true;
    auto run = box->Start(p.program, f.keys.empty() ? p.keys : f.keys, o);
    int swapped = 0;
    {
        HeldChild program = HeldChild::Of(run.Pid());
        bool made = false, ending = false, pipe = false;
        const auto afterMaking = [&](long number, const uint64_t* args) {
            const bool after = made;
            made = number == SYS_openat && (args[2] & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL);
            ending = number == SYS_exit_group;
            return after || ending;
        };
        // Let go at its end: its exit is for the run to wait for.
        while (!pipe && program.RunTo(afterMaking) && !ending)
            for (const auto& e : std::filesystem::directory_iterator(file.parent_path())) {
                const std::string name = e.path().filename().string();
                if (name.size() != temporary.size() + 6 || platform::UpperCase(name).rfind(temporary, 0) != 0) continue;
                ASSERT_EQ(::unlink(e.path().c_str()), 0);
                pipe = swapped++ % 2 == 1;
                const int planted = pipe ? ::mkfifo(e.path().c_str(), 0666) : ::symlink(outside.c_str(), e.path().c_str());
                ASSERT_EQ(planted, 0);
            }
    }
    const auto r = run.Wait();
    const std::string screen = hostile::Screen(*box, "final");
    EXPECT_GT(swapped, 0) << "no temporary file of " << f.file;
    EXPECT_TRUE(r.status == 0 || r.status == 2 || r.status == 3) << r.status << r.stderrText << screen;
    EXPECT_EQ(screen.find("Unhandled error"), std::string::npos) << screen;
    struct stat after {};
    ASSERT_EQ(::stat(outside.c_str(), &after), 0);
    EXPECT_EQ(box->Read("../outside"), "not to be touched\r\n");
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

INSTANTIATE_TEST_SUITE_P(Programs, HostileWrites, testing::ValuesIn(AllWrites()), NameOf);
INSTANTIATE_TEST_SUITE_P(Programs, HostileReplacements, testing::ValuesIn(AllWrites(true)), NameOf);

}  // namespace
