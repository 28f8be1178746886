/*
 * Shows array faults in a message box titled by the engine, or untitled before an engine exists.
 */
#include "kit/dyn_array.h"

#include "engine/engine.h"
#include "platform/message_box.h"

void ShowDynArrayFault(const char* text) {
    const char* caption = theEngine != nullptr ? theEngine->GetTitle() : "";
    platform::MessageBox(platform::kNoWindow, text, caption,
                         platform::MB_OK | platform::MB_ICONEXCLAMATION);
}
