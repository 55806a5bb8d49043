// A voice message for the tests: a mono 8-bit WAV file of silence.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace entrytest {

inline std::string SilentWav(int seconds = 1) {
    const uint32_t rate = 8000, bytes = rate * static_cast<uint32_t>(seconds);
    std::string out = "RIFF";
    auto u32 = [&out](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);     // PCM
    u16(1);     // mono
    u32(rate);  // samples a second
    u32(rate);  // bytes a second
    u16(1);     // block
    u16(8);     // bits
    out += "data";
    u32(bytes);
    out.append(bytes, '\x80');
    return out;
}

inline void WriteSilentWav(const std::string& path) {
    std::ofstream(path, std::ios::binary) << SilentWav();
}

}  // namespace entrytest
