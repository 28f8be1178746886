/*
 * Puts the calculator on screen and links it to its logic core. Show builds the labels and scan
 * targets and resets the core; Hide undoes this and reports the closing last. Keyboard input is
 * turned into a key id and joins OnKey, which handles the tape and close keys itself and passes
 * the rest to the core. The core answers through Host, writing into the labels and reporting
 * results and clears. The labels exist only while the panel is up, so code that can run at other
 * times tests them first. Tape scrolling rests on a line count and a position that results and
 * clears reset.
 */
#include "kit/calculator_panel.h"

#include "engine/game_calls.h"
#include "kit/bevel_panel.h"
#include "kit/bitmap_font.h"
#include "kit/rect16_ops.h"
#include "kit/text_label.h"
#include "kit/translate_key.h"

#include <array>

namespace {

// The panel constructed last; a newer panel replaces an older one here.
CCalculatorPanel* gCurrentCalculator = nullptr;

constexpr std::int16_t kHighlightDx = 13;
constexpr std::int16_t kHighlightDy = 64;
constexpr std::int16_t kFontSize = 10;
constexpr std::int16_t kFontSpacing = 1;
constexpr std::uint8_t kDimColour = 25;
// FlushInput: every pending key message.
constexpr std::uint32_t kKeyMessages = 0xB8;
// Top-left aligned, as the text box's default.
constexpr std::uint8_t kLabelFlags = 0x11;

constexpr char kCreditText[] = "Calculator made for Brel by its developers\r\r";
// The credit's lines scrolled out of sight, and where the tape then stands.
constexpr std::int16_t kCreditScroll = 3;
constexpr std::int16_t kCreditLines = 4;

// The display's and the tape's boxes, relative to the panel.
const Rect16 kDisplayBox(28, 18, 261, 39);
const Rect16 kTapeBox(28, 50, 261, 119);

// A label as the calculator writes into it; nothing while there is no label.
class LabelSink : public CalcTextSink {
public:
    explicit LabelSink(const std::unique_ptr<CTextLabel>& label) : m_label(label) {}

    void Clear() override {
        if (m_label) {
            m_label->SetText("");
        }
    }
    void AppendText(std::string_view text) override {
        if (m_label) {
            // The length is passed along because a string_view need not end in a zero byte.
            m_label->Append(text.data(), static_cast<std::int16_t>(text.size()));
        }
    }
    void AppendFraction(std::int32_t whole, std::int32_t numerator, std::int32_t denominator,
                        bool showWhole, bool showNumerator, bool showDenominator) override {
        if (m_label) {
            m_label->AppendFraction(CFraction(whole, numerator, denominator), 0, showWhole ? 1 : 0,
                                    showNumerator ? 1 : 0, showDenominator ? 1 : 0, nullptr);
        }
    }

private:
    // Refers to the panel's pointer, not to the label. The sinks are made once in the panel's
    // constructor, before there are labels, and so follow each Show and Hide without being
    // rebuilt.
    const std::unique_ptr<CTextLabel>& m_label;
};

} // namespace

// What the calculator's logic reaches of the panel.
class CCalculatorPanel::Host : public CalculatorHost {
public:
    explicit Host(CCalculatorPanel& panel)
        : m_panel(panel), m_display(panel.m_display), m_tape(panel.m_tape) {}

    CalcTextSink& Display() override { return m_display; }
    CalcTextSink& Tape() override { return m_tape; }
    void PlayRefusal() override { m_panel.PlayRefusal(); }
    std::string ErrorText(int n) override {
        std::array<char, 256> text{};
        // The zeroed buffer ends the text even if nothing is written into it; n is used directly
        // as the item number, so the list's order must match the core's error numbers 1 to 3.
        GetStringListItem(text.data(), text.size(), kCalculatorErrorTexts,
                          static_cast<std::uint16_t>(n));
        return text.data();
    }
    bool KeyTapeFits(const CDynArray<std::int16_t>& keys) override {
        return m_panel.KeyTapeFits(keys);
    }
    void ShowResult(const CalcToken& result) override { m_panel.ResultShown(result); }
    void ClearResult() override { m_panel.Cleared(); }

private:
    CCalculatorPanel& m_panel;
    LabelSink m_display;
    LabelSink m_tape;
};

// m_core's initialiser dereferences m_host, so m_host must stay declared before m_core in the
// class.
CCalculatorPanel::CCalculatorPanel(ModuleProcs* record)
    : CKeyPanel(CalculatorKeys(), calc::kCloseKey, kCalculatorPanelPicture,
                kCalculatorHighlightPicture, kHighlightDx, kHighlightDy, record),
      m_host(std::make_unique<Host>(*this)), m_core(*m_host) {
    gCurrentCalculator = this;
}

CCalculatorPanel::~CCalculatorPanel() {
    // A newer panel may have taken over as current; destroying the older one must not clear it.
    if (gCurrentCalculator == this) {
        gCurrentCalculator = nullptr;
    }
    if (IsShown() && m_dim) {
        HideDimStrips();
    }
    FreeLabels();
}

CCalculatorPanel* CCalculatorPanel::Current() {
    return gCurrentCalculator;
}

void CCalculatorPanel::Show(std::int16_t x, std::int16_t y, CloseCallback onClose) {
    if (IsShown()) {
        return;
    }
    if (m_dim) {
        ShowDimStrips(kDimColour);
    }
    // The dimming goes up before the panel's pictures, so it has to be taken down again when they
    // fail to appear.
    if (!ShowAnims(x, y, onClose)) {
        if (m_dim) {
            HideDimStrips();
        }
        return;
    }
    Rect16 bounds;
    GetAnimBounds(PanelAnim(), &bounds);
    m_extraAnim = MakeReadout(bounds.right, bounds.top);
    if (m_extraAnim != nullptr) {
        AnimPutInFront(m_extraAnim, PanelAnim());
    }
    // Both labels keep a raw pointer to this font, so it is made before them and must outlive
    // them.
    m_font = std::make_unique<CBitmapFont>(kCalculatorFont, kFontSize, kFontSpacing);
    const Rect16 displayBox = kDisplayBox + Position();
    const Rect16 tapeBox = kTapeBox + Position();
    m_display = std::make_unique<CTextLabel>(m_font.get(), &displayBox, kLabelFlags);
    m_tape = std::make_unique<CTextLabel>(m_font.get(), &tapeBox, kLabelFlags);
    UpdateStage(-1);

    // The reset comes after the labels are made, so that RefreshEntry has a display on which to
    // draw the empty key tape.
    m_core.Reset();
    RefreshEntry();
    m_shown = true;
    m_tapeLines = 0;
    m_tapeScroll = 0;
    if (IsAltDown() != 0 && GetMouseX() < 20) {
        ShowCredit();
    }
    AddScanTargets();
}

void CCalculatorPanel::ShowCredit() {
    m_tape->SetText(kCreditText);
    m_tape->Refresh();
    m_tape->ScrollLines(kCreditScroll);
    m_tapeLines = kCreditLines;
    m_tapeScroll = kCreditLines;
}

void CCalculatorPanel::AddScanTargets() {
    ScanClearTargets();
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(kCalculatorPanelPicture, &width, &height);
    // The outer loop runs over the scan order because targets are registered in the order they are
    // to be visited; the inner one finds the key's rectangle.
    for (const std::int16_t key : CalculatorScanOrder()) {
        for (const PanelKey& entry : CalculatorKeys()) {
            if (entry.id == key) {
                const Point16 at = CalculatorScanOffset(entry, width, height);
                ScanAddAnim(-1, PanelAnim(), at.x, at.y, 1, 1);
            }
        }
    }
}

void CCalculatorPanel::Hide() {
    if (!IsShown()) {
        return;
    }
    ScanClearTargets();
    TakeDown();
    OnHidden();
    m_extraAnim = nullptr;
    FreeLabels();
    if (m_dim) {
        HideDimStrips();
    }
    // Last: the close callback may delete the panel.
    NotifyClosed();
}

// Frees the labels before the font they point to. Calling it again is harmless, as happens when a
// hidden panel is destroyed.
void CCalculatorPanel::FreeLabels() {
    m_tape.reset();
    m_display.reset();
    m_font.reset();
}

void CCalculatorPanel::OnKey(std::int16_t key) {
    switch (key) {
    case calc::kTapeUp:
    case calc::kTapeDown:
        ScrollTape(key);
        return;
    case calc::kCloseKey:
        Hide();
        // Returns at once, because the close callback run by Hide may have deleted this panel.
        return;
    default:
        break;
    }
    m_core.OnKey(key);
    if (m_display) {
        m_display->Refresh();
    }
}

// The position counts from 1 and is 0 for an empty tape. With 5 tape lines after a result it
// starts at 1, so tape down works four times, up to 5, and tape up stops at 1. A press beyond
// either end changes nothing and makes no sound.
void CCalculatorPanel::ScrollTape(std::int16_t key) {
    if (!m_tape || m_tapeLines == 0) {
        return;
    }
    if (key == calc::kTapeUp && m_tapeScroll >= 2) {
        m_tape->ScrollLines(-1);
        --m_tapeScroll;
    } else if (key == calc::kTapeDown && m_tapeScroll < m_tapeLines) {
        m_tape->ScrollLines(1);
        ++m_tapeScroll;
    } else {
        return;
    }
    m_tape->Refresh();
}

void CCalculatorPanel::OnKeyboard(std::int32_t virtualKey) {
    const std::int16_t c = TranslateKey(static_cast<std::int16_t>(virtualKey), 0, 1);
    const std::int16_t key =
        c != 0 ? CalculatorKeyForChar(c) : CalculatorKeyForNavigation(virtualKey);
    if (key != 0) {
        // Flashes before acting, since the close key takes the panel down.
        FlashKey(key, kKeyFlashTicks);
        OnKey(key);
    }
    // Looks only at the local c, as OnKey may have ended the panel's life. Pending key messages
    // are dropped for typed characters, even those that stand for no key, but not for navigation
    // keys.
    if (c != 0) {
        FlushInput(kKeyMessages);
    }
}

void CCalculatorPanel::PlayRefusal() {
    PlaySoundId(kCalculatorRefusalSound);
}

void CCalculatorPanel::RefreshEntry() {
    if (m_display) {
        RenderKeyTape(m_core.GetKeyTape(), m_host->Display());
        m_display->Refresh();
    }
}

// Tries the keys out on the real display and leaves them there whatever the answer, so the display
// no longer shows the earlier entry afterwards. Without a label there is nothing to measure and
// the keys count as fitting.
bool CCalculatorPanel::KeyTapeFits(const CDynArray<std::int16_t>& keys) {
    if (!m_display) {
        return true;
    }
    RenderKeyTape(keys, m_host->Display());
    m_display->Refresh();
    return m_display->LineCount() < 2;
}

// OnKey refreshes just the display, so the steps written on the tape are refreshed here, and the
// new line count sets how far it can scroll. The hook comes last and finds both labels up to date.
void CCalculatorPanel::ResultShown(const CalcToken& result) {
    if (m_display) {
        m_display->Refresh();
    }
    if (m_tape) {
        m_tape->Refresh();
        m_tapeLines = m_tape->LineCount();
    }
    m_tapeScroll = 1;
    ShowResult(result);
}

void CCalculatorPanel::Cleared() {
    if (m_tape) {
        m_tape->Refresh();
    }
    // With no lines counted, ScrollTape ignores its keys until the next result.
    m_tapeLines = 0;
    m_tapeScroll = 0;
    ClearResult();
}
