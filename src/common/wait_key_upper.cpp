#include "common/wait_key_upper.h"

#include "common/key_click_wait.h"
#include "platform/screen.h"

namespace common {

void WaitKeyUpper(ScreenContext& ctx, std::string& key) {
    platform::SetColour(7, 0);
    KeyClickVariant v;
    v.mouse = MouseTaking::None;
    v.order = PassOrder::KeyClockMouse;
    v.upperCase = UpperCaseRule::OrdinaryKeysOnly;
    v.restoreCursor = true;
    v.hideCursor = true;
    v.endFg = 7;
    // The export program's build sets the whole colour pair back.
    if (ctx.Profile->program == Program::EXPTQUAM) v.endBg = 0;
    key = WaitKeyOrClick(ctx, v).key;
}

}  // namespace common
