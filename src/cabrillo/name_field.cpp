/*
 * Describes the save dialog's name field, with its keys and click spots, as data for the common
 * field editor and runs that editor with it.
 */
#include "cabrillo/name_field.h"

#include "common/colour_preset.h"
#include "platform/keys.h"

namespace cabrillo {

namespace {
const std::string kArrow = std::string(" ") + '\x11' + " ";
}  // namespace

common::FieldEditorVariant CabrilloNameFieldVariant() {
    common::FieldEditorVariant v;
    v.keys.clear = common::FieldClearRule::FromCursor;
    v.keys.clearKey = platform::key::F6;
    v.keys.downExitCode = 9;
    v.keys.extraExitCodes = {45};  // Alt+X
    // These are passed over, while the refusedChars below beep.
    v.keys.ignoredChars = "[\\]^/";
    // Signs no file name may hold beep like a full field.
    v.keys.refusedChars = std::string("\"*:<>?|") + '\x7F';
    v.beepWhenFull = true;
    v.trimStartText = true;
    v.endFg = 14;
    v.endBg = 0;

    common::FieldSpot top;
    top.row = 2, top.columnFirst = 74, top.columnLast = 77;
    top.idleText = top.hotText = kArrow;
    top.idleColumn = top.hotColumn = 74, top.idleFg = 4, top.idleBg = 1;
    top.key = "\x1B";
    v.spots.push_back(top);
    // Copied once `top` is complete, so it shares the arrow text and the ESC key; mode, place and
    // colours are then replaced.
    common::FieldSpot back = top;
    back.mode = 1;  // only with the second back button
    back.row = 21, back.columnFirst = 57, back.columnLast = 61;
    back.idleColumn = back.hotColumn = 58, back.idleFg = 8, back.idleBg = 0;
    v.spots.push_back(back);
    common::FieldSpot heart;
    heart.row = 2, heart.columnFirst = 70, heart.columnLast = 73;
    heart.idleText = heart.hotText = std::string(" ") + '\x03' + " ";
    heart.idleColumn = heart.hotColumn = 70, heart.idleFg = 4, heart.idleBg = 1;
    // The heart gets a function to run and no key, unlike the other three spots.
    heart.run = &common::CycleColourScheme;
    v.spots.push_back(heart);
    common::FieldSpot enter;
    enter.row = 14, enter.columnFirst = 42, enter.columnLast = 49;
    enter.key = "\r";
    v.spots.push_back(enter);
    return v;
}

void EditFieldCabrillo(common::ScreenContext& ctx, int& exitCode, std::string& name) {
    // Built at the first call and shared by the later ones.
    static const common::FieldEditorVariant variant = CabrilloNameFieldVariant();
    // Going in, 1 matches the mode of the arrow on row 21 and so turns it on; coming back, the
    // variable tells how the field was ended.
    exitCode = 1;  // the second back button
    common::EditFieldWith(ctx, variant, 8, exitCode, 1, name, 14, 0, true);
}

}  // namespace cabrillo
