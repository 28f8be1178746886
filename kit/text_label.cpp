/*
 * Shows styled text in a text box and keeps the pictures that stand in the text for fractions.
 * Both constructors end in Build, which hands the label itself to the box as its text. Replacing
 * the text also drops the fraction pictures. Refresh copies the box's line count, so LineCount can
 * be stale between a change and the next Refresh.
 */
#include "kit/text_label.h"

#include "kit/bitmap_font.h"
#include "kit/fraction.h"
#include "kit/fraction_picture.h"
#include "kit/stage_calls.h"

CTextLabel::CTextLabel(std::int16_t fontId, const Rect16* box, std::uint8_t flags)
    : m_font(new CBitmapFont(fontId, 0, 1)), m_ownsFont(true) {
    Build(box, flags);
}

// m_ownsFont stays false here, so the destructor leaves the font to the caller.
CTextLabel::CTextLabel(CBitmapFont* font, const Rect16* box, std::uint8_t flags) : m_font(font) {
    Build(box, flags);
}

void CTextLabel::Build(const Rect16* box, std::uint8_t flags) {
    m_box = new CTextBox;
    m_box->Init(this, m_font, Point16(box->left, box->top), box, flags, 0);
    // Hover tracking passes labels by.
    kit::SetAnimUserData(m_box->Anim(), 0);
}

// The box and the pictures were built with the font, so both go before it.
CTextLabel::~CTextLabel() {
    m_box->Free();
    delete m_box;
    DeleteInlineObjects();
    if (m_ownsFont) {
        delete m_font;
    }
}

void CTextLabel::DeleteInlineObjects() {
    for (std::uint32_t i = 0; i < m_inlineObjects.GetCount(); ++i) {
        delete m_inlineObjects.GetData()[i];
    }
    m_inlineObjects.RemoveAll();
}

void CTextLabel::SetText(const char* text) {
    CStyledString::operator=(text);
    m_box->ScrollToTop();
    // The pictures go last, once the text that showed them has been replaced.
    DeleteInlineObjects();
}

void CTextLabel::SetChar(int c) {
    CStyledString::operator=(c);
    m_box->ScrollToTop();
    DeleteInlineObjects();
}

void CTextLabel::Refresh() {
    m_box->Refresh();
    m_lineCount = m_box->LineCount();
}

void CTextLabel::AppendFraction(const CFraction& fraction, std::int16_t style,
                                std::int16_t showWhole, std::int16_t showNumerator,
                                std::int16_t showDenominator, CBitmapFont* fractionFont) {
    auto* picture = new CFractionPicture(m_font, fractionFont != nullptr ? fractionFont : m_font,
                                         fraction.GetWhole(), fraction.GetNumerator(),
                                         fraction.GetDenominator());
    picture->m_centring = static_cast<std::int8_t>(style != 0 ? 1 : 0);
    picture->SetShownParts(showWhole, showNumerator, showDenominator);
    // Without a picture of its own the fraction shows nothing: a run for number 0 would show
    // the module's picture 0.
    if (picture->GetPicture() != 0) {
        // Inserting at ItemCount() puts the fraction behind everything the text holds so far.
        InsertStyleRun(ItemCount(), picture->GetPicture(), m_inlineDescent, 0);
    }
    // Added even without a picture number, because this list is what deletes the object later;
    // InlineObjectCount counts it too.
    m_inlineObjects.Add(picture);
}
