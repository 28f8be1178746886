// An overlay's hold on the current module's callback record: a key panel, the level picker or
// the sign-in name picker saves the record's callbacks, puts its own in their place while it is
// open, and puts the saved ones back when it closes. An overlay may take over the whole record
// (every other slot is empty while it is open) and may switch off the adult-options and Ctrl+Q
// keys for as long as it is open, putting them back as it found them.
//
// One overlay is open at a time: opening a second one while another holds a record is refused,
// so an overlay never saves another overlay's callbacks as the module's. The record's Exit is
// taken over too: when the module is left with an overlay open, the overlay is told to close
// (its owner's close step) and the module's callbacks are back in place before the module's own
// Exit runs.
#pragma once

#include "engine/module_procs.h"

#include <functional>

class CModuleOverlay {
public:
    // The callbacks put in place while open; a null idle callback stops the module's idle.
    struct Callbacks {
        std::int16_t (*animClick)(CZebAnim*, std::int16_t){nullptr};
        std::int16_t (*key)(std::int32_t){nullptr};
        bool replaceIdle{false};
        ModuleProcs::Proc idle{nullptr};
        bool replaceNotify{false};
        void (*notify)(std::int16_t){nullptr};
        // Every slot not given here is emptied while open, not only the click and key ones.
        bool wholeRecord{false};
        // The adult-options and Ctrl+Q keys are off while open.
        bool holdKeys{false};
    };

    CModuleOverlay() = default;
    // Puts the module's callbacks back when still open.
    ~CModuleOverlay();
    CModuleOverlay(const CModuleOverlay&) = delete;
    CModuleOverlay& operator=(const CModuleOverlay&) = delete;

    // Saves the record's callbacks and installs the overlay's. onModuleExit runs when the module
    // is left while the overlay is open, before the record is restored. False, with nothing
    // changed, for a null record or while another overlay is open.
    bool Open(ModuleProcs* record, const Callbacks& callbacks,
              std::function<void()> onModuleExit);
    // Puts the saved callbacks (and the keys it held) back; nothing when not open.
    void Close();
    bool IsOpen() const { return m_record != nullptr; }

    // Whether any overlay is open now.
    static bool AnyOpen();

private:
    static void ExitProc();

    ModuleProcs* m_record{nullptr};
    ModuleProcs m_saved{};
    bool m_replacedIdle{false};
    bool m_replacedNotify{false};
    bool m_wholeRecord{false};
    bool m_heldKeys{false};
    bool m_adultKeyWas{true};
    bool m_quitKeyWas{true};
    std::function<void()> m_onModuleExit;
};
