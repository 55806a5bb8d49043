/*
 * Tallies QSO records and paints the totals as a panel. MiniResult::Add does all the counting,
 * called per record by the log tables and in a loop by CountMiniResult. ShowMiniResult does not
 * recount: it brings the log tables up to date, then takes their running totals.
 */
#include "qsoentry/mini_result.h"

#include "common/cell_text.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "qsoentry/fonts.h"
#include "qsoentry/log_tables.h"
#include "qsoentry/state.h"

namespace qsoentry {

void MiniResult::Add(const common::QsoRecord& q) {
    ++records;
    // The value is cut toward zero and must lie in 0 to 9; otherwise the record adds to no band,
    // only to the total.
    const auto band = platform::WholeNumber(platform::Val(q.Get(common::QsoField::Band)), 0, 9,
                                            platform::Rounding::TowardZero);
    if (band) ++counts[static_cast<size_t>(*band)];
    if (q.IsMultiplierQso()) ++counts[3];
}

MiniResult CountMiniResult(const std::vector<common::QsoRecord>& qsos) {
    MiniResult m;
    for (const common::QsoRecord& q : qsos) m.Add(q);
    return m;
}

void ShowMiniResult(EntryState& s) {
    const MiniResult m = UpToDateLog(s).Mini();
    s.MiniResultCounts = m.counts;
    common::ScreenContext& ctx = s.ctx;
    // The argument is a band code, not a wavelength: 6 is 160 m, 5 is 15 m. Slot 3 gives the
    // multipliers.
    auto count = [&m](int band) { return platform::Str(m.counts[static_cast<size_t>(band)]); };
    platform::SetColour(28, 5);
    Select(s, FontBold);
    common::PrintAtCell(ctx, 14, 33, "160 m  .. " + count(6));
    common::PrintAtCell(ctx, 14.8f, 33, " 80 m  .. " + count(8));
    common::PrintAtCell(ctx, 15.6f, 33, " 40 m  .. " + count(4));
    common::PrintAtCell(ctx, 14, 44, "20 m  .. " + count(2));
    common::PrintAtCell(ctx, 14.8f, 44, "15 m  .. " + count(5));
    common::PrintAtCell(ctx, 15.6f, 44, "10 m  .. " + count(1));
    platform::SetColour(11);
    Select(s, FontMonoSmall);
    common::PrintAtCell(ctx, 14, 14, "QSO's  .... " + platform::Str(m.records));
    common::PrintAtCell(ctx, 14.8f, 14, "Multipliers " + count(3));
    common::PrintAtCell(ctx, 15.6f, 14, "Punten .... " + platform::Str(m.Points()));
    SelectScreenFont(s);
}

}  // namespace qsoentry
