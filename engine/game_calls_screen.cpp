/*
 * Connects the game's calls for cursors, stage, palette, folders and saved games to the engine.
 * Most of the work is delegation; the code here converts between the engine's stage coordinates
 * and the game's, limits palette ranges and supplies answers when an object or buffer is absent.
 * Changes reach the screen by being marked with Invalidate and then shown by UpdateStage, a pair
 * SetStagePalette performs itself.
 */
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/prefs.h"
#include "media/anim.h"
#include "media/palette.h"
#include "media/rect_list.h"
#include "media/stage_dib.h"
#include "media/transition.h"
#include "platform/display_context.h"
#include "platform/display_window.h"

#include <algorithm>
#include <memory>

void SetArrowCursor() {
    theEngine->SetArrowCursor();
}

void SetWaitCursor() {
    theEngine->SetWaitCursor();
}

// Meant to be paired with EndWaitCursor, as Speak does around a clip.
void BeginWaitCursor() {
    theEngine->BeginWaitCursor();
}

void EndWaitCursor() {
    theEngine->EndWaitCursor();
}

void SetCustomCursors(std::int16_t arrowId, std::int16_t waitId) {
    theEngine->SetCustomCursors(arrowId, waitId);
}

// Gives the stage rectangle as the game sees it, with the origin at 0,0, and answers a code for
// the stage size. A 640 by 480 stage with its origin at 64,48 gives -64, -48, 576, 432 and code 3.
// A null rect asks for the code alone.
std::int16_t GetStageRect(Rect16* rect) {
    const RECT stage = theEngine->StageRect();
    const POINT origin = theEngine->StageOrigin();
    // Right and bottom serve as width and height, which holds for a stage rectangle that starts at
    // 0,0.
    const std::int32_t width = stage.right;
    const std::int32_t height = stage.bottom;
    if (rect != nullptr) {
        *rect = Rect16(static_cast<std::int16_t>(-origin.x), static_cast<std::int16_t>(-origin.y),
                       static_cast<std::int16_t>(width - origin.x),
                       static_cast<std::int16_t>(height - origin.y));
    }
    struct SizeCode {
        std::int32_t width;
        std::int32_t height;
        std::int16_t code;
    };
    static constexpr SizeCode kCodes[] = {
        {512, 342, 0}, {512, 384, 1}, {640, 400, 2}, {640, 480, 3}};
    // Both measures must match exactly; a size not in the table gives -1, though rect has been
    // filled by then.
    for (const SizeCode& size : kCodes) {
        if (size.width == width && size.height == height) {
            return size.code;
        }
    }
    return -1;
}

std::int16_t SetRect16(Rect16* rect, std::int16_t left, std::int16_t top, std::int16_t right,
                       std::int16_t bottom) {
    *rect = Rect16(left, top, right, bottom);
    return bottom;
}

void InvalidateRect16(const Rect16* rect) {
    const platform::Rect area{rect->left, rect->top, rect->right, rect->bottom};
    theEngine->Invalidate(&area);
}

void UpdateStage(std::int16_t kind) {
    theEngine->ShowChanges(kind);
}

std::uint8_t* GetGameBlockPtr(std::int16_t* length) {
    return theEngine->GetGameBlock(length);
}

void LoadUserGame() {
    theEngine->LoadUserGame();
}

void SaveUserGame() {
    theEngine->SaveUserGame();
}

const char* GetAppDir() {
    return theEngine->ProgramFolder().c_str();
}

const char* GetResourcePath() {
    return theEngine->ResourcePath().c_str();
}

std::int16_t GetUserPrefsDir(char* buffer, std::int32_t size) {
    if (theEngine->Prefs() == nullptr) {
        // Without preferences the caller still gets an empty string, provided the buffer has room
        // for its end mark.
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return theEngine->Prefs()->GetPrefsDir(buffer, size) != 0 ? 1 : 0;
}

void GetStagePalette(std::int32_t first, std::int32_t count, platform::PaletteEntry* entries) {
    const CPaletteItem* palette = theEngine->StagePalette();
    if (palette == nullptr || entries == nullptr) {
        return;
    }
    // The range is cut to the palette: first -5 with count 10 covers entries 0 to 4, and a
    // negative count covers none.
    const std::int32_t from = std::max<std::int32_t>(first, 0);
    const std::int32_t to = std::min<std::int32_t>(first + std::max<std::int32_t>(count, 0),
                                                   platform::kPaletteSize);
    if (from < to) {
        // The array is indexed by palette position, not from the start of the range: first 10 and
        // count 5 write entries[10] to entries[14], so it must reach that far.
        palette->GetEntries(from, to - from, entries + from);
    }
}

void SetStagePalette(std::int32_t first, std::int32_t count,
                     const platform::PaletteEntry* entries) {
    CZebEngine& engine = *theEngine;
    CPaletteItem* palette = engine.StagePalette();
    if (palette == nullptr || entries == nullptr) {
        return;
    }
    // Range and array indexing work as in GetStagePalette, so entries[first] belongs to palette
    // entry first.
    const std::int32_t from = std::max<std::int32_t>(first, 0);
    const std::int32_t to = std::min<std::int32_t>(first + std::max<std::int32_t>(count, 0),
                                                   platform::kPaletteSize);
    if (from >= to) {
        return;
    }
    palette->SetEntries(from, to - from, entries + from);
    // Both surfaces take the changed palette before anything is shown; one that is absent or not
    // valid is passed over.
    for (CStageDib* surface : {engine.StageSurface(), engine.BackSurface()}) {
        if (surface != nullptr && surface->IsValid()) {
            surface->SetPalette(&palette->GetPalId());
        }
    }
    // No rectangle is given, since a palette change can alter pixels anywhere on the stage.
    engine.Invalidate(nullptr);
    UpdateStage(0);
}

std::int16_t IsNetworkInstall() {
    return theEngine->InstalledOnNetwork() ? 1 : 0;
}
