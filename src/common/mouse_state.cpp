/*
 * Turns one platform mouse event from pixels into 1-based grid cells and keeps the result in the
 * screen context.
 */
#include "common/mouse_state.h"

#include "common/cell_text.h"
#include "platform/mouse.h"

namespace common {

bool ReadMouseState(ScreenContext& ctx) {
    // Comes before the event test, so the cell size is refreshed even when no event is waiting.
    if (ctx.Profile->readMouseStateMeasures) GetCellMetrics(ctx, ctx.CellW, ctx.CellH);
    if (!platform::MouseInput()) return false;
    const int x = platform::MouseX(), y = platform::MouseY();
    // With cells 8 wide, x = 17 gives column 3. A size of 0 would divide by zero, so the old
    // column stays.
    if (ctx.CellW > 0) ctx.MouseColumn = static_cast<int16_t>(x / ctx.CellW + 1);
    if (ctx.CellH > 0) ctx.MouseRow = static_cast<int16_t>(y / ctx.CellH + 1);
    ctx.MouseButton1 = platform::MouseButton(1) ? -1.0f : 0.0f;
    ctx.MouseButton2 = platform::MouseButton(2) ? -1.0f : 0.0f;
    ctx.MouseButton3 = platform::MouseButton(3) ? -1.0f : 0.0f;
    ctx.MouseWheel = static_cast<float>(platform::MouseWheel());
    return true;
}

void ReadMouseState(ScreenContext& ctx, float& found) {
    found = 0;
    found = ReadMouseState(ctx) ? 1.0f : 0.0f;
}

}  // namespace common
