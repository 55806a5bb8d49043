// The warning panel: a black panel with a dark-grey halo, a grey rule and a white square with a
// red exclamation mark; the caller prints its message into it.
#pragma once

#include "common/screen_context.h"

namespace common {

// The program's layout (its profile); programs without one get the log processing layout.
void DrawMessagePanel(ScreenContext& ctx);
void DrawMessagePanelWith(ScreenContext& ctx, const MessagePanelLayout& layout);

// The layouts the programs use.
namespace panels {
extern const MessagePanelLayout Processing;  // Quamverw (measured halo)
extern const MessagePanelLayout TextLog;     // QUAMTLOG
extern const MessagePanelLayout Cabrillo;    // QUAMTCAB
extern const MessagePanelLayout Adif;        // QUAMADIF
extern const MessagePanelLayout MainMenu;    // QUAMBEG
extern const MessagePanelLayout DupeCheck;   // DUPESCAN
extern const MessagePanelLayout DupeCheckConfirm;  // DUPESCAN's removal question, rows 17-22
extern const MessagePanelLayout Multiplier;  // BONUSMRK (no rule line)
extern const MessagePanelLayout IndexDelete; // INDEXEN's delete question, rows 10-24
extern const MessagePanelLayout Entry;       // Quaminpt (error and in-use screens)
}  // namespace panels

// The panel behind the prefix index editor's delete question; leaves 15 on 0 for its texts.
void DrawMessagePanelDelete(ScreenContext& ctx);

}  // namespace common
