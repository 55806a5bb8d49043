// Fonts, logos, voice messages and the manual laid into the program folder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "data_files.h"

namespace {

using namespace datatest;
namespace fs = std::filesystem;

// Checks the media in the program folder by opening each file with the library that fits it or by
// reading its header bytes. Fonts are checked from two directions: each name in the font list must
// be a link to a loadable system font, and each font name written in the sources must be in the
// Fonts folder. Both directions look names up in one map keyed by lower-case name. The source
// check first pulls the string literals out of the code, so that names in comments do not count.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The Fonts folder by lower-case name: the programs match file names without regard to case.
std::map<std::string, fs::path> FontFolder() {
    std::map<std::string, fs::path> out;
    // With an error code, a missing folder gives an empty map instead of an exception, and the
    // tests then report the missing names.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ProgramPath("Fonts"), ec))
        out[Lower(entry.path().filename().string())] = entry.path();
    return out;
}

// String literals of a C++ source, comments left out.
std::vector<std::string> StringLiterals(const std::string& src) {
    std::vector<std::string> out;
    // Each branch leaves i on the last character of what it skipped, and the loop's own step moves
    // past it.
    for (std::size_t i = 0; i < src.size(); ++i) {
        if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (src[i] == '\'') {
            // Character literals are skipped so that a quote mark inside one does not open a
            // string.
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
        } else if (src[i] == '"') {
            std::string literal;
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                // The backslash is dropped and the next character kept, so a path written with
                // "\\" comes out with one backslash, as the font pattern expects.
                if (src[i] == '\\' && i + 1 < src.size()) ++i;
                literal += src[i];
            }
            out.push_back(literal);
        }
    }
    return out;
}

TEST(SuppliedFonts, EveryListedNameIsAFreeTrueTypeFace) {
    std::ifstream list(SourcePath("data/fonts.list"));
    ASSERT_TRUE(list);
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const auto folder = FontFolder();
    std::string line;
    int names = 0;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        std::string kind, name;
        if (!(words >> kind >> name) || kind != "font") continue;
        ++names;
        SCOPED_TRACE(name);
        const fs::path path = ProgramPath("Fonts/" + name);
        // This must hold before the link is read, because read_symlink throws on a path that is
        // not a link.
        ASSERT_TRUE(fs::is_symlink(path)) << "not laid as a link";
        const fs::path target = fs::read_symlink(path);
        EXPECT_EQ(target.string().rfind("/usr/share/fonts/", 0), 0u) << target;
        // Opening follows the link, so a link whose target is gone fails here.
        TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
        EXPECT_NE(font, nullptr) << TTF_GetError();
        if (font) TTF_CloseFont(font);
        EXPECT_EQ(folder.at(Lower(name)), path) << "a second spelling of the name";
    }
    TTF_Quit();
    EXPECT_GE(names, 14);
}

TEST(SuppliedFonts, EveryFontFileNameInTheProgramsIsInTheFontsFolder) {
    const auto folder = FontFolder();
    // A font file of the Fonts folder, written bare or after "fonts\".
    const std::regex font_name(R"(^(?:fonts\\)?([A-Za-z0-9_-]+\.ttf)$)", std::regex::icase);
    int found = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SourcePath("src"))) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const auto text = ReadFile(entry.path().string());
        if (!text) continue;
        for (const auto& literal : StringLiterals(*text)) {
            std::smatch m;
            if (!std::regex_match(literal, m, font_name)) continue;
            ++found;
            EXPECT_TRUE(folder.count(Lower(m[1].str())))
                << entry.path().filename() << " asks for " << literal << ": add it to data/fonts.list";
        }
    }
    // Without this, a wrong source path or a broken literal scan would let the test pass with
    // nothing checked.
    EXPECT_GT(found, 0) << "no font names found in the programs' sources";
}

TEST(SuppliedLogos, AreLoadablePicturesShapedForTheirBoxes) {
    struct Case {
        const char* file;
        bool upright;  // the large logo fills a tall box, the small one a wide box
    };
    for (const Case& c : {Case{"Ormixlogo.png", true}, Case{"Ormixkl.png", false}}) {
        SCOPED_TRACE(c.file);
        SDL_Surface* image = IMG_Load(ProgramPath(c.file).c_str());
        ASSERT_NE(image, nullptr) << IMG_GetError();
        // A picture as wide as it is high counts as not upright.
        EXPECT_EQ(image->h > image->w, c.upright) << image->w << " x " << image->h;
        SDL_FreeSurface(image);
    }
}

// Reads four bytes, lowest first; the caller makes sure they exist. The casts to unsigned char
// stop bytes above 127 from being sign-extended, and the top byte is widened before the shift so
// that it cannot run into the sign bit of an int.
std::uint32_t Le32(const std::string& s, std::size_t at) {
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8 |
           static_cast<unsigned char>(s[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}

TEST(SuppliedSounds, VoiceMessagesAreShortPcmWaves) {
    for (const char* file : {"Callquam.wav", "QRZquam.wav"}) {
        SCOPED_TRACE(file);
        const auto data = ReadFile(ProgramPath(file));
        ASSERT_TRUE(data);
        ASSERT_GE(data->size(), 44u);
        ASSERT_EQ(data->substr(0, 4), "RIFF");
        ASSERT_EQ(data->substr(8, 8), "WAVEfmt ");
        // The RIFF size does not count its own first 8 bytes.
        EXPECT_EQ(Le32(*data, 4), data->size() - 8);
        EXPECT_EQ(static_cast<unsigned char>((*data)[20]), 1) << "not PCM";
        const std::uint32_t byte_rate = Le32(*data, 28);
        // The format chunk's body starts at byte 20 and its length stands at byte 16. With a
        // length of 16 the data chunk must begin at byte 36, with its own size at byte 40.
        const std::size_t fmt_end = 20 + Le32(*data, 16);
        ASSERT_EQ(data->substr(fmt_end, 4), "data");
        const double seconds = static_cast<double>(Le32(*data, fmt_end + 4)) / byte_rate;
        EXPECT_GT(seconds, 0.5);
        EXPECT_LT(seconds, 15.0);
    }
}

TEST(SuppliedManual, IsACompletePdf) {
    const auto data = ReadFile(ProgramPath("doc/QUAM informatie.pdf"));
    ASSERT_TRUE(data) << "no manual";
    EXPECT_EQ(data->substr(0, 5), "%PDF-");
    // Looks for the end mark in the last 32 bytes only, so a file cut short fails; the condition
    // keeps the start from wrapping below zero.
    EXPECT_NE(data->find("%%EOF", data->size() > 32 ? data->size() - 32 : 0), std::string::npos);
    EXPECT_GT(data->size(), 2000u);
}

}  // namespace
