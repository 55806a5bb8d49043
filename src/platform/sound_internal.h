// Internal: releasing sounds at a run-time reset and at the end.
#pragma once

namespace platform::detail {
void FreeAllSounds();
void ShutdownAudio();
}  // namespace platform::detail
