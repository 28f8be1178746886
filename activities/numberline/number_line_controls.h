// CNumberLineControls: the lower control panel around the entry panel: the go button that
// submits an answer, and the number strip that offers digits or choice lists. It takes the keys
// and clicks the controller hands it.
#pragma once

#include "activities/numberline/number_strip.h"
#include "kit/fraction.h"
#include "kit/grow_array.h"
#include "kit/sprite_actor.h"

#include <cstdint>

class CZebAnim;

class CNumberLineControls {
public:
    CNumberLineControls();
    ~CNumberLineControls();
    CNumberLineControls(const CNumberLineControls&) = delete;
    CNumberLineControls& operator=(const CNumberLineControls&) = delete;

    // Prepares the entry rows and the strip for a problem of a mode and answer kind.
    void SetupForProblem(std::int16_t modeIndex, std::int16_t kind, std::int16_t decimals);
    // A typed character: Tab and the point go to the entry panel, Enter submits, the arrow keys
    // move the caret while the child types freely, a minus goes to the whole part, anything else
    // to the strip.
    void OnKey(std::int16_t character);
    std::int16_t OnClick(CZebAnim* anim);
    void RegisterScanTargets();
    // The strip offers the list for the entry panel's focused field, or its digits again.
    void ShowChoices(const CGrowArray<CFraction>& values);
    void HideChoices();

    CNumberStrip& Strip() { return m_strip; }
    CSpriteButton& GoButton() { return m_btnGo; }

private:
    void Submit();

    CSpriteButton m_btnGo;
    CNumberStrip m_strip;
    std::int16_t m_lastMode{0};
};

extern CNumberLineControls* g_controls;
