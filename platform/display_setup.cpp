/*
 * Changes the recorded WinG and row-order state and finds the installed back end's copy of it.
 */
#include "platform/display_setup.h"

#include "platform/backend.h"

namespace platform {

// The colour usage and both colour tables also keep their values.
void DisplaySetup::Reset() {
    m_winGInUse = false;
    m_winGLoaded = false;
    m_sharedRgb.header = BitmapInfoHeader{};
    m_sharedIndex.header = BitmapInfoHeader{};
    m_rowOrder = RowOrder::BottomUp;
}

void DisplaySetup::RecordWinGLoad(bool loaded) {
    m_winGLoadAttempted = true;
    m_winGLoaded = loaded;
}

void DisplaySetup::EndWinG() {
    m_winGInUse = false;
    m_winGLoaded = false;
}

DisplaySetup& TheDisplaySetup() {
    return CurrentBackend().displaySetup();
}

} // namespace platform
