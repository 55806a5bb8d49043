#include "common/colour_preset.h"

#include <algorithm>
#include <cmath>

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/textfile.h"

namespace common {

namespace {

constexpr Rgb kPresets[ColourPresetCount] = {
    {21, 21, 21},  {71, 1, 1},     {115, 0, 0},   {150, 0, 0},   {0, 0, 56},    {1, 21, 105},
    {1, 71, 81},   {20, 81, 131},  {46, 46, 46},  {71, 71, 71},  {96, 96, 100}, {31, 0, 56},
    {71, 0, 136},  {106, 16, 141}, {131, 71, 21}, {150, 95, 35}, {0, 40, 1},    {0, 60, 1},
    {40, 90, 10},  {100, 95, 40},  {120, 105, 42}};

constexpr int kEgaSteps[EgaStepCount] = {33, 16, 24, 48, 56, 17, 49, 40, 32,
                                         1,  41, 28, 20, 12, 57, 9,  8};

}  // namespace

Rgb ColourPreset(int preset) {
    return kPresets[std::clamp(preset, 0, ColourPresetCount - 1)];
}

std::string ColourSchemeLine(const ColourScheme& s, bool wholeNumberPreset) {
    platform::PrintLine line;
    line.Number(s.colour.red).Zone().Number(s.colour.green).Zone().Number(s.colour.blue).Zone();
    if (wholeNumberPreset)
        line.Number(static_cast<int>(std::clamp(std::nearbyint(s.preset), -32768.0, 32767.0)));
    else
        line.Number(s.preset);
    return line.str() + platform::LineEnd;
}

std::optional<ColourScheme> ParseColourScheme(const std::string& text) {
    try {
        platform::TextReader in(text);
        ColourScheme s;
        // Red, green and blue are kept as whole numbers, as the programs read them.
        s.colour.red = platform::CInt(in.ReadNumber());
        s.colour.green = platform::CInt(in.ReadNumber());
        s.colour.blue = platform::CInt(in.ReadNumber());
        s.preset = in.ReadNumber();
        return s;
    } catch (const platform::RunError&) {
        return std::nullopt;  // too few numbers, or one out of range
    }
}

std::optional<ColourScheme> ReadColourSchemeFile(std::string_view file) {
    // A preset is only a colour: a file that is missing or cannot be read alike leaves the
    // colours as they are.
    try {
        std::optional<std::string> data = platform::ReadWholeFileIfPresent(file, ColourSchemeFileMaxBytes);
        if (!data) return std::nullopt;
        return ParseColourScheme(*data);
    } catch (const platform::RunError&) {
        return std::nullopt;
    }
}

void WriteColourSchemeFile(std::string_view file, const ColourScheme& scheme,
                           bool wholeNumberPreset) {
    platform::WriteWholeFile(file, ColourSchemeLine(scheme, wholeNumberPreset));
}

ColourScheme StepColourScheme(const ColourScheme& current) {
    ColourScheme next = current;
    next.preset = current.preset + 1;
    if (next.preset > 20) next.preset = 0;
    if (next.preset >= 0 && next.preset == std::floor(next.preset))
        next.colour = kPresets[static_cast<int>(next.preset)];
    return next;
}

int EgaStepColour(int step) { return kEgaSteps[std::clamp(step, 0, EgaStepCount - 1)]; }

std::string EgaColourSchemeLine(const EgaColourScheme& s) {
    platform::PrintLine line;
    line.Number(s.colour).Zone().Number(s.constant).Zone().Number(static_cast<double>(s.step));
    return line.str() + platform::LineEnd;
}

std::optional<EgaColourScheme> ParseEgaColourScheme(const std::string& text) {
    try {
        platform::TextReader in(text);
        EgaColourScheme s;
        s.colour = platform::CInt(in.ReadNumber());
        s.constant = platform::CInt(in.ReadNumber());
        s.step = platform::CSng(in.ReadNumber());
        return s;
    } catch (const platform::RunError&) {
        return std::nullopt;  // fewer than three numbers, or one out of range
    }
}

std::optional<EgaColourScheme> ReadEgaColourSchemeFile(std::string_view file) {
    // The list editors never stop over their colour: a file that cannot be read is no scheme,
    // so the start goes on with its default colour and the heart steps from the first colour.
    try {
        const auto text = platform::ReadWholeFileIfPresent(file, ColourSchemeFileMaxBytes);
        if (!text) return std::nullopt;
        return ParseEgaColourScheme(*text);
    } catch (const platform::RunError&) {
        return std::nullopt;
    }
}

EgaColourScheme StepEgaColourScheme(const EgaColourScheme& current) {
    EgaColourScheme next = current;
    next.step = current.step + 1;
    if (next.step > EgaStepCount - 1) next.step = 0;
    if (next.step >= 0 && next.step == std::floor(next.step)) {
        next.colour = kEgaSteps[static_cast<int>(next.step)];
        next.constant = 1;
    }
    return next;
}

}  // namespace common
