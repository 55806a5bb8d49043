// Every file each program writes, with a symbolic link planted in its place that points at a file
// outside holding the same bytes: after the run the file outside keeps its bytes, its mode and its owner. A file replaced
// whole replaces the link itself; a file written in place or appended to refuses the link (75,
// naming the file), so nothing is written through it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "hostile_table.h"

namespace {

struct WriteParam {
    size_t program, file;
};

// How ctest lists a case.
void PrintTo(const WriteParam& w, std::ostream* os) {
    const hostile::ProgramCase& p = hostile::Programs()[w.program];
    *os << p.program << " writing " << p.writes[w.file].file;
}

std::vector<WriteParam> AllWrites() {
    std::vector<WriteParam> out;
    for (size_t p = 0; p < hostile::Programs().size(); ++p)
        for (size_t f = 0; f < hostile::Programs()[p].writes.size(); ++f) out.push_back({p, f});
    return out;
}

class HostileWrites : public testing::TestWithParam<WriteParam> {};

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

INSTANTIATE_TEST_SUITE_P(Programs, HostileWrites, testing::ValuesIn(AllWrites()),
                         [](const testing::TestParamInfo<WriteParam>& info) {
                             const hostile::ProgramCase& p = hostile::Programs()[info.param.program];
                             std::string name = p.program + "_" + p.writes[info.param.file].file;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
