/*
 * Swaps entries of a module's callback record for an overlay's own and later puts the saved ones
 * back. Open fills in gOpen and the saved state, Close undoes both, and the destructor goes
 * through Close. The record holds plain function pointers, so ExitProc can find its object only
 * through gOpen, which has room for one overlay.
 */
#include "kit/module_overlay.h"

#include "engine/game_calls.h"

namespace {

CModuleOverlay* gOpen = nullptr;

} // namespace

CModuleOverlay::~CModuleOverlay() {
    Close();
}

bool CModuleOverlay::Open(ModuleProcs* record, const Callbacks& callbacks,
                          std::function<void()> onModuleExit) {
    if (record == nullptr || gOpen != nullptr) {
        return false;
    }
    m_record = record;
    // Copied before the wholeRecord case below empties the record.
    m_saved = *record;
    m_onModuleExit = std::move(onModuleExit);
    m_heldKeys = callbacks.holdKeys;
    if (m_heldKeys) {
        m_adultKeyWas = IsAdultKeyEnabled() != 0;
        m_quitKeyWas = IsQuitKeyEnabled() != 0;
        EnableAdultKey(0);
        EnableQuitKey(0);
    }
    m_wholeRecord = callbacks.wholeRecord;
    if (m_wholeRecord) {
        *record = ModuleProcs{};
    }
    record->AnimClick = callbacks.animClick;
    record->Key = callbacks.key;
    m_replacedIdle = callbacks.replaceIdle;
    if (m_replacedIdle) {
        record->Idle = callbacks.idle;
    }
    m_replacedNotify = callbacks.replaceNotify;
    if (m_replacedNotify) {
        record->Notify = callbacks.notify;
    }
    record->Exit = ExitProc;
    gOpen = this;
    return true;
}

void CModuleOverlay::Close() {
    if (m_record == nullptr) {
        return;
    }
    if (m_wholeRecord) {
        *m_record = m_saved;
    } else {
        m_record->AnimClick = m_saved.AnimClick;
        m_record->Key = m_saved.Key;
        // A slot that was not taken over is left alone, so whatever it holds by now stays.
        if (m_replacedIdle) {
            m_record->Idle = m_saved.Idle;
        }
        if (m_replacedNotify) {
            m_record->Notify = m_saved.Notify;
        }
        m_record->Exit = m_saved.Exit;
    }
    // Put back as found: closing must not let Ctrl+Q quit where the adult options forbid it.
    if (m_heldKeys) {
        EnableAdultKey(m_adultKeyWas ? 1 : 0);
        EnableQuitKey(m_quitKeyWas ? 1 : 0);
        m_heldKeys = false;
    }
    m_record = nullptr;
    m_onModuleExit = nullptr;
    if (gOpen == this) {
        gOpen = nullptr;
    }
}

bool CModuleOverlay::AnyOpen() {
    return gOpen != nullptr;
}

void CModuleOverlay::ExitProc() {
    CModuleOverlay* overlay = gOpen;
    if (overlay == nullptr) {
        return;
    }
    // Copied to a local first, since onExit may delete the overlay that holds m_saved.
    const ModuleProcs::Proc moduleExit = overlay->m_saved.Exit;
    // The owner closes its overlay (which may delete it); whatever it leaves open is closed here.
    if (std::function<void()> onExit = std::move(overlay->m_onModuleExit)) {
        // Runs from a local because Close clears m_onModuleExit, which would otherwise destroy the
        // callable during its own call.
        onExit();
    }
    // Only compares the pointer, as the overlay may be gone by now; its Close has then reset
    // gOpen.
    if (gOpen == overlay) {
        overlay->Close();
    }
    if (moduleExit != nullptr) {
        moduleExit();
    }
}
