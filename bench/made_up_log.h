// The made-up contest log the benchmarks of the output programs read.
#pragma once

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "common/record_text.h"

namespace bench {

// A contest day of QSOs from 12:00 to 11:59 the next day, on the six bands, logged in
// roughly time order with some out of place.
inline std::string MadeUpLog(int records) {
    std::mt19937 rng(2601);
    const char bands[] = "124568";
    std::string bytes;
    for (int i = 0; i < records; ++i) {
        int minute = (720 + i * 1440 / records + static_cast<int>(rng() % 30)) % 1440;
        char time[5];
        std::snprintf(time, sizeof time, "%02d%02d", minute / 60, minute % 60);
        std::string call = "PA" + std::to_string(rng() % 10) + static_cast<char>('A' + rng() % 26) +
                           static_cast<char>('A' + rng() % 26) + static_cast<char>('A' + rng() % 26);
        const bool cw = rng() % 2;
        std::string r = common::PadText(call, 13) + bands[rng() % 6] + time +
                        common::PadText(cw ? "599" + std::to_string(100 + i % 900) : "59NH", 7) +
                        common::PadText(cw ? "599ZH" : "59ZH", 6) + "1" + "300426" + (cw ? "C" : "S");
        const int mult = rng() % 5 == 0 ? 1 + static_cast<int>(rng() % 40) : 0;
        r += static_cast<char>(mult & 0xFF);
        r += static_cast<char>(mult >> 8);
        bytes += r;
    }
    return bytes;
}

// The multiplier lists of the QSO entry program's benchmarks: MPL\Multi.ZMT with 300 prefixes
// ("P0" .. "P299") of 100 multipliers, MPL\Muinfo.ZMT naming them. The MPL folder must exist.
inline void MadeUpMultiplierLists() {
    std::ofstream prefixes("MPL/Multi.ZMT", std::ios::binary), names("MPL/Muinfo.ZMT", std::ios::binary);
    prefixes << "\"Prefixen\",300\r\n";
    for (int i = 0; i < 300; ++i) prefixes << "P" << i << "\r\n" << (i % 100 + 1) << "\r\n";
    names << "\"Multipliers\",100\r\n";
    for (int i = 1; i <= 100; ++i) names << "\"Land " << i << "\"," << i << "\r\n";
}

}  // namespace bench
