/*
 * Builds modal panels over a dimmed stage and turns clicks and Enter into one report to a
 * callback. The base class saves and switches off the quit and adult shortcuts, dims the stage and
 * confines clicks to its picture; its destructor undoes this, so the modal state lasts as long as
 * the object. A derived panel first offers a click to the shared OK and Cancel handling, then
 * looks through its own button groups, keeping pressed pictures and stored values in step. Finish
 * copies what it needs to the stack and calls the callback, which may delete the panel, so code
 * after it must not touch members. The Open functions at the end find the origin and build the
 * panels.
 */
#include "activities/numberline/overlay_panels.h"

#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line.h"
#include "engine/game_calls.h"
#include "kit/bevel_panel.h"
#include "kit/drawing.h"
#include "kit/text_label.h"
#include "kit/voice_player.h"
#include "platform/window.h"

#include <cstdio>

namespace {

// The colour the stage is dimmed in, and the sound of a button taken.
constexpr std::int32_t kDimColour = 15;
constexpr std::int16_t kClickClip = 19;
// No picture for a button's disabled state; a press follows the mouse.
constexpr std::int16_t kNoPicture = 2;
constexpr std::int16_t kFollowMouse = 1;
constexpr std::int16_t kOnTop = -1;

// Points are relative to the panel's origin and the two numbers after them are the normal and
// pressed pictures. With the origin at (100, 50) this OK stands at (269, 238).
constexpr PanelButton kChoiceOk{169, 188, 895, 896};
constexpr PanelButton kChoiceCancel{237, 188, 897, 898};

// The three group: going to a number, adding, hopping.
constexpr std::array<PanelButton, 3> kModeButtons{{
    {42, 39, 886, 899},
    {42, 102, 887, 881},
    {42, 165, 888, 880},
}};
// Runs parallel to kModeButtons: entry i is what button i reports. The third button reports 3, so
// a button's index must not be used as the mode.
constexpr std::array<std::int16_t, 3> kModeValues{CChoicePanel::kGoToMode, CChoicePanel::kAddMode,
                                                  CChoicePanel::kHopsMode};

// The five group: a line of hundredths, of fractions, of tenths, of whole numbers to 100 and to
// 1000, each as (scale index, number style).
constexpr std::array<PanelButton, 5> kLineButtons{{
    {169, 48, 891, 870},
    {255, 48, 889, 869},
    {169, 113, 892, 868},
    {255, 113, 893, 867},
    {341, 113, 894, 866},
}};
struct LineChoice {
    std::int16_t scaleIndex;
    std::int16_t style;
};
// Runs parallel to kLineButtons. The first two entries share scale index 0 and the last two share
// style 0, so a line is recognised by the pair, not by either number alone.
constexpr std::array<LineChoice, 5> kLineValues{{{0, 1}, {0, 2}, {1, 1}, {2, 0}, {3, 0}}};

// The twin choice panel: the problem types, the kinds of number, and every type mixed.
constexpr PanelButton kTwinOk{323, 191, 895, 896};
constexpr PanelButton kTwinCancel{391, 191, 897, 898};
// Stands outside both groups, so ChooseButton does not release it; OnClick has to do that itself.
constexpr PanelButton kTwinMixed{351, 82, 16, 871};
constexpr std::array<PanelButton, 3> kTypeButtons{{
    {43, 39, 886, 899},
    {43, 102, 887, 881},
    {43, 165, 888, 880},
}};
constexpr std::array<std::int16_t, 3> kTypeValues{0, 1, 3};
constexpr std::array<PanelButton, 3> kKindButtons{{
    {188, 39, 13, 879},
    {188, 102, 14, 878},
    {188, 165, 15, 872},
}};
// The middle button reports 2 (fractions) and the last one 1 (decimals), so the order on the panel
// differs from the order of the values.
constexpr std::array<std::int16_t, 3> kKindValues{0, 2, 1};

// The score panel: its OK, the row names' box, the values area cut into three columns, and the
// line the players' pictures are centred on.
constexpr PanelButton kScoreOk{185, 244, 895, 896};
constexpr std::int16_t kLabelsLeft = 15;
constexpr std::int16_t kLabelsRight = 163;
constexpr std::int16_t kValuesLeft = 168;
constexpr std::int16_t kValuesTop = 144;
constexpr std::int16_t kValuesBottom = 227;
// Three columns from kValuesLeft give 168 to 248, 248 to 328 and 328 to 408, relative to the
// panel's origin.
constexpr std::int16_t kColumnWidth = 80;
constexpr std::int16_t kPictureLine = 106;
constexpr std::int16_t kScoreFont = 200;
constexpr std::uint8_t kLabelFlags = 129;
constexpr std::uint8_t kValuesFlags = 130;
constexpr std::uint8_t kHeadingFlags = 66;
// The players' pictures, standing or (in hops) leaping.
constexpr std::array<std::int16_t, 2> kStandingPictures{602, 352};
// In both picture arrays entry 0 is the first player's and entry 1 the second's.
constexpr std::array<std::int16_t, 2> kLeapingPictures{776, 706};
// Carriage return. It ends the rows of both the names and the values, which must break alike for a
// name to stand beside its number.
constexpr char kLineBreak = 13;

// The button among buttons that anim is, or -1.
template <std::size_t N>
int FindButton(const std::array<std::unique_ptr<CSpriteButton>, N>& buttons, CZebAnim* anim) {
    // Dereferences the entries as it goes, so the whole array must be filled before a click is
    // looked up.
    for (std::size_t i = 0; i < N; ++i) {
        if (buttons[i]->Anim() == anim) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Button chosen of a group shown pressed, the others released.
template <std::size_t N>
void ChooseButton(const std::array<std::unique_ptr<CSpriteButton>, N>& buttons, int chosen) {
    // A chosen of -1 matches no index and so releases the whole group. As in FindButton, no entry
    // may still be null.
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<int>(i) == chosen) {
            buttons[i]->SetPressed(0);
        } else {
            buttons[i]->Release(0);
        }
    }
}

} // namespace

// The two shortcut states are read in the initializer list, before the body switches the shortcuts
// off; read any later they would be saved as off and stay off after the panel closes.
COverlayPanel::COverlayPanel(std::int16_t picture, Point16 origin)
    : m_origin(origin), m_background(origin, kOnTop, picture, 1),
      m_quitKeyWasEnabled(IsQuitKeyEnabled()), m_adultKeyWasEnabled(IsAdultKeyEnabled()) {
    EnableAdultKey(0);
    EnableQuitKey(0);
    // The dimming goes under the panel's picture, which was made first.
    ShowDimStrips(ColourToPaletteIndex(kDimColour));
    m_background.RaiseInLayer();
    // The area that takes clicks comes from the picture's own place on the stage, so it follows
    // the picture's size without separate numbers.
    Rect16 rect;
    m_background.GetStageRect(&rect);
    SetClickRect(&rect);
    SetCustomCursors(0, 0);
}

// A derived panel's buttons and labels are already destroyed when this body runs, so only the
// background and the stage's state are left to undo.
COverlayPanel::~COverlayPanel() {
    SetClickRect(nullptr);
    m_background.Hide(kShowAtOnce);
    HideDimStrips();
    // The shortcuts come back as they were: one the adult had switched off stays off.
    EnableAdultKey(m_adultKeyWasEnabled);
    EnableQuitKey(m_quitKeyWasEnabled);
    SetCustomCursors(0, 0);
}

std::unique_ptr<CSpriteButton> COverlayPanel::MakeButton(const PanelButton& button) const {
    const Point16 at(static_cast<std::int16_t>(m_origin.x + button.x),
                     static_cast<std::int16_t>(m_origin.y + button.y));
    return std::make_unique<CSpriteButton>(at, kOnTop, kFollowMouse, button.normal, button.pressed,
                                           kNoPicture);
}

// Keys other than Enter are ignored, so there is no Cancel from the keyboard here. Finish must
// stay last: the callback may delete the panel, and ok with it.
void COverlayPanel::AnswerEnter(std::int16_t key, CSpriteButton& ok) {
    if (key != platform::VK_RETURN) {
        return;
    }
    PlayClick();
    ok.Flash();
    Finish(1);
}

// The result says whether the click belonged to OK or Cancel, not whether the panel ended. On true
// the caller must return without touching a member, because Finish may have deleted the panel.
bool COverlayPanel::AnswerOkOrCancel(CZebAnim* anim, CSpriteButton& ok, CSpriteButton* cancel) {
    CSpriteButton* button = anim == ok.Anim()                             ? &ok
                            : cancel != nullptr && anim == cancel->Anim() ? cancel
                                                                          : nullptr;
    if (button == nullptr) {
        return false;
    }
    // A press that returns 0 makes no sound and reports nothing, but the click still counts as
    // handled.
    if (button->Press() != 0) {
        PlayClick();
        Finish(button == &ok ? 1 : 0);
    }
    return true;
}

void COverlayPanel::PlayClick() {
    // Without a voice player the button works silently.
    if (g_voice != nullptr) {
        g_voice->Play(kClickClip, CVoicePlayer::kNoWait);
    }
}

CChoicePanel::CChoicePanel(Point16 origin, std::int16_t mode, std::int16_t scaleIndex,
                           std::int16_t style, ChoiceCallback callback)
    : COverlayPanel(kPicture, origin), m_values{mode == 2 ? kAddMode : mode, scaleIndex, style},
      m_callback(callback), m_ok(MakeButton(kChoiceOk)), m_cancel(MakeButton(kChoiceCancel)) {
    // Stays -1 for a mode that has no button, which leaves the group unpressed while m_values
    // still holds the mode that came in.
    int chosenMode = -1;
    for (std::size_t i = 0; i < kModeButtons.size(); ++i) {
        m_modeButtons[i] = MakeButton(kModeButtons[i]);
        if (kModeValues[i] == m_values.mode) {
            chosenMode = static_cast<int>(i);
        }
    }
    // A line without a button, such as scale index 1 with style 2, leaves all five released. OK
    // then reports that line unchanged unless one of the five is pressed.
    int chosenLine = -1;
    for (std::size_t i = 0; i < kLineButtons.size(); ++i) {
        m_lineButtons[i] = MakeButton(kLineButtons[i]);
        if (kLineValues[i].scaleIndex == scaleIndex && kLineValues[i].style == style) {
            chosenLine = static_cast<int>(i);
        }
    }
    ChooseButton(m_modeButtons, chosenMode);
    ChooseButton(m_lineButtons, chosenLine);
}

CChoicePanel::~CChoicePanel() = default;

// Cancel passes the values as they stand too, including choices made since opening, so the
// callback must go by ok to tell whether they count.
void CChoicePanel::Finish(std::int16_t ok) {
    // The callback usually deletes the panel: what it reads must outlive it.
    const ChoiceValues values = m_values;
    const ChoiceCallback callback = m_callback;
    if (callback != nullptr) {
        callback(ok, &values);
    }
}

void CChoicePanel::OnKey(std::int16_t key) {
    AnswerEnter(key, *m_ok);
}

std::int16_t CChoicePanel::OnClick(CZebAnim* anim) {
    // Nothing of the panel may be used after a true result, so this returns at once.
    if (AnswerOkOrCancel(anim, *m_ok, m_cancel.get())) {
        return 1;
    }
    if (const int i = FindButton(m_modeButtons, anim); i >= 0) {
        // The pressed picture, the sound and the stored mode change together, and only when the
        // press is taken; otherwise the former choice stands.
        if (m_modeButtons[static_cast<std::size_t>(i)]->Press() != 0) {
            PlayClick();
            ChooseButton(m_modeButtons, i);
            m_values.mode = kModeValues[static_cast<std::size_t>(i)];
        }
        return 1;
    }
    if (const int i = FindButton(m_lineButtons, anim); i >= 0) {
        if (m_lineButtons[static_cast<std::size_t>(i)]->Press() != 0) {
            PlayClick();
            ChooseButton(m_lineButtons, i);
            // Both halves of the line are set from one entry: the second button gives scale index
            // 0 and style 2. Setting one alone could make a pair that no button shows.
            m_values.scaleIndex = kLineValues[static_cast<std::size_t>(i)].scaleIndex;
            m_values.style = kLineValues[static_cast<std::size_t>(i)].style;
        }
        return 1;
    }
    return 0;
}

void CChoicePanel::RegisterSpots() {
    // The earlier targets go first, so that scanning stays within the panel while it is open.
    ScanClearTargets();
    const Point16 centre{0, 0};
    // Row by row as the buttons stand on the panel.
    for (CSpriteButton* button :
         {m_modeButtons[0].get(), m_lineButtons[0].get(), m_lineButtons[1].get(),
          m_modeButtons[1].get(), m_lineButtons[2].get(), m_lineButtons[3].get(),
          m_lineButtons[4].get(), m_modeButtons[2].get(), m_ok.get(), m_cancel.get()}) {
        button->AddScanSpot(centre, 1);
    }
}

// ---- The twin choice panel ----

CTwinChoicePanel::CTwinChoicePanel(Point16 origin, TwinChoiceCallback callback)
    : COverlayPanel(kPicture, origin), m_callback(callback), m_ok(MakeButton(kTwinOk)),
      m_cancel(MakeButton(kTwinCancel)), m_mixed(MakeButton(kTwinMixed)) {
    // Both groups are filled completely before ChooseButton runs, since it dereferences all their
    // entries.
    for (std::size_t i = 0; i < 3; ++i) {
        m_typeButtons[i] = MakeButton(kTypeButtons[i]);
        m_kindButtons[i] = MakeButton(kKindButtons[i]);
    }
    // The first entries of kTypeValues and kKindValues are both 0, which agrees with the zeros
    // m_values starts with. Changing either table's first entry means changing that start too.
    ChooseButton(m_typeButtons, 0);
    ChooseButton(m_kindButtons, 0);
}

CTwinChoicePanel::~CTwinChoicePanel() = default;

// Copies first for the same reason as the choice panel: values must outlive a panel deleted inside
// the callback.
void CTwinChoicePanel::Finish(std::int16_t ok) {
    const TwinChoiceValues values = m_values;
    const TwinChoiceCallback callback = m_callback;
    if (callback != nullptr) {
        callback(ok, &values);
    }
}

void CTwinChoicePanel::OnKey(std::int16_t key) {
    AnswerEnter(key, *m_ok);
}

std::int16_t CTwinChoicePanel::OnClick(CZebAnim* anim) {
    if (AnswerOkOrCancel(anim, *m_ok, m_cancel.get())) {
        return 1;
    }
    if (anim == m_mixed->Anim()) {
        if (m_mixed->Press() != 0) {
            PlayClick();
            ChooseButton(m_typeButtons, -1);
            ChooseButton(m_kindButtons, -1);
            // The kind keeps its last value although its buttons are released: fractions followed
            // by mixed reports type 5 with kind 2.
            m_values.type = kMixed;
        }
        return 1;
    }
    // At most one of the two is 0 or more, because an anim belongs to a single button; the code
    // below relies on this to choose the group.
    const int type = FindButton(m_typeButtons, anim);
    const int kind = FindButton(m_kindButtons, anim);
    if (type < 0 && kind < 0) {
        return 0;
    }
    CSpriteButton& button = type >= 0 ? *m_typeButtons[static_cast<std::size_t>(type)]
                                      : *m_kindButtons[static_cast<std::size_t>(kind)];
    if (button.Press() == 0) {
        return 1;
    }
    PlayClick();
    // This must be tested before type is overwritten, as it is the sole record that both groups
    // are released. Clicking the middle kind while mixed gives type 0 with kind 2, and the first
    // type button is shown pressed.
    if (m_values.type == kMixed) {
        // Leaving the mixed choice: the other group starts again from its first button.
        m_mixed->Release(0);
        ChooseButton(m_typeButtons, type >= 0 ? type : 0);
        ChooseButton(m_kindButtons, kind >= 0 ? kind : 0);
        m_values = {kTypeValues[static_cast<std::size_t>(type >= 0 ? type : 0)],
                    kKindValues[static_cast<std::size_t>(kind >= 0 ? kind : 0)]};
    } else if (type >= 0) {
        ChooseButton(m_typeButtons, type);
        m_values.type = kTypeValues[static_cast<std::size_t>(type)];
    } else {
        ChooseButton(m_kindButtons, kind);
        m_values.kind = kKindValues[static_cast<std::size_t>(kind)];
    }
    return 1;
}

void CTwinChoicePanel::RegisterSpots() {
    ScanClearTargets();
    const Point16 centre{0, 0};
    // The mixed button comes after the second row's two buttons, and OK and Cancel close the
    // round.
    for (CSpriteButton* button :
         {m_typeButtons[0].get(), m_kindButtons[0].get(), m_typeButtons[1].get(),
          m_kindButtons[1].get(), m_mixed.get(), m_typeButtons[2].get(), m_kindButtons[2].get(),
          m_ok.get(), m_cancel.get()}) {
        button->AddScanSpot(centre, 1);
    }
}

// ---- The score panel ----

CScorePanel::CScorePanel(Point16 origin, const ScoreRecord& first, const ScoreRecord* second,
                         std::int16_t modeIndex, PanelClosedCallback callback)
    : COverlayPanel(kPicture, origin), m_callback(callback) {
    // Turns a point relative to the panel into a stage point, which the label boxes need.
    const auto at = [&](std::int16_t x, std::int16_t y) {
        return Point16(static_cast<std::int16_t>(m_origin.x + x),
                       static_cast<std::int16_t>(m_origin.y + y));
    };
    const Point16 labelsTopLeft = at(kLabelsLeft, kValuesTop);
    const Point16 labelsBottomRight = at(kLabelsRight, kValuesBottom);
    // Shares its top, bottom and font with the value columns, so the row names line up with the
    // numbers.
    const Rect16 labelsBox(labelsTopLeft.x, labelsTopLeft.y, labelsBottomRight.x,
                           labelsBottomRight.y);
    m_labels = std::make_unique<CTextLabel>(kScoreFont, &labelsBox, kLabelFlags);
    std::string names;
    const std::uint16_t count = GetStringListCount(kTexts);
    // Items count from 1 and the last is included. Item 1 is left out here because it heads the
    // totals; five items would give four names, one for each line of RecordText.
    for (std::uint16_t item = 2; item <= count; ++item) {
        char text[64] = {};
        GetStringListItem(text, sizeof text, kTexts, item);
        names += text;
        names += kLineBreak;
    }
    m_labels->SetText(names.c_str());
    m_labels->Refresh();

    const auto& pictures = modeIndex == kHopsMode ? kLeapingPictures : kStandingPictures;
    if (second == nullptr) {
        // A single player takes the middle column, 248 to 328, so column numbers and positions in
        // m_values differ: the record in column 1 is entry 0.
        m_values.push_back(ValuesColumn(1, first));
        m_pictures.push_back(PlayerPicture(1, pictures[0]));
    } else {
        m_values.push_back(ValuesColumn(0, first));
        m_pictures.push_back(PlayerPicture(0, pictures[0]));
        m_values.push_back(ValuesColumn(1, *second));
        m_pictures.push_back(PlayerPicture(1, pictures[1]));
        // The totals come third in m_values but have no entry in m_pictures; the heading stands in
        // the picture's place.
        m_values.push_back(ValuesColumn(2, Total(first, *second)));
        // Item 1 heads the totals, as tall as the second player's picture on the same line.
        const std::int16_t height = GetImageHeight(pictures[1]);
        // A height of 50 gives a top of 81 and a bottom of 131 around the line at 106.
        const auto top = static_cast<std::int16_t>(kPictureLine - height / 2);
        const Point16 topLeft = at(static_cast<std::int16_t>(kValuesLeft + 2 * kColumnWidth), top);
        const Point16 bottomRight = at(static_cast<std::int16_t>(kValuesLeft + 3 * kColumnWidth),
                                       static_cast<std::int16_t>(top + height));
        const Rect16 box(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
        m_heading = std::make_unique<CTextLabel>(kScoreFont, &box, kHeadingFlags);
        char heading[64] = {};
        GetStringListItem(heading, sizeof heading, kTexts, 1);
        m_heading->SetText(heading);
        m_heading->Refresh();
    }
    m_ok = MakeButton(kScoreOk);
}

CScorePanel::~CScorePanel() = default;

std::string CScorePanel::RecordText(const ScoreRecord& record) {
    // The text follows the order of the rows, not of the struct's fields: 8 targets, 120 money, 10
    // rounds and an average of 12 give the rows 8, $ 120, 10 and $ 12.00. snprintf cuts the text
    // at the buffer's size rather than writing past it.
    char text[96];
    std::snprintf(text, sizeof text, "%d%c$ %d%c%d%c$ %.2f%c", record.targets, kLineBreak,
                  record.amount, kLineBreak, record.rounds, kLineBreak, record.average, kLineBreak);
    return text;
}

ScoreRecord CScorePanel::Total(const ScoreRecord& first, const ScoreRecord& second) {
    // The average is worked out from the 32-bit sums, before they are narrowed to the record's 16
    // bits. It is not the mean of the two averages: 100 in 4 rounds and 50 in 6 give 150 / 10 =
    // 15, whereas 25 and 8.33 would average 16.67.
    const std::int32_t amount = first.amount + second.amount;
    const std::int32_t rounds = first.rounds + second.rounds;
    // No round played gives no money per round, not a division by zero.
    return {static_cast<std::int16_t>(amount),
            static_cast<std::int16_t>(first.targets + second.targets),
            static_cast<std::int16_t>(rounds),
            rounds != 0 ? static_cast<double>(amount) / rounds : 0.0};
}

std::unique_ptr<CTextLabel> CScorePanel::ValuesColumn(std::int16_t column,
                                                      const ScoreRecord& record) {
    // Column 1 begins at 168 + 80 = 248 from the panel's origin and ends 80 further on.
    const auto left = static_cast<std::int16_t>(m_origin.x + kValuesLeft + column * kColumnWidth);
    const Rect16 box(left, static_cast<std::int16_t>(m_origin.y + kValuesTop),
                     static_cast<std::int16_t>(left + kColumnWidth),
                     static_cast<std::int16_t>(m_origin.y + kValuesBottom));
    auto label = std::make_unique<CTextLabel>(kScoreFont, &box, kValuesFlags);
    label->SetText(RecordText(record).c_str());
    label->Refresh();
    return label;
}

// The size is measured first because the place is reckoned back from the right edge. In column 0,
// whose right edge is 248, a picture 60 wide and 90 high stands at (188, 61) from the origin. One
// wider than 80 reaches left beyond its column.
std::unique_ptr<CSpriteActor> CScorePanel::PlayerPicture(std::int16_t column,
                                                         std::int16_t picture) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    MeasurePicture(picture, &width, &height);
    const auto right = static_cast<std::int16_t>(kValuesLeft + (column + 1) * kColumnWidth);
    const Point16 at(static_cast<std::int16_t>(m_origin.x + right - width),
                     static_cast<std::int16_t>(m_origin.y + kPictureLine - height / 2));
    return std::make_unique<CSpriteActor>(at, kOnTop, picture, 0);
}

// The argument is ignored because this panel has no Cancel: both ways of ending it, Enter and the
// OK button, pass 1.
void CScorePanel::Finish(std::int16_t /*ok*/) {
    const PanelClosedCallback callback = m_callback;
    if (callback != nullptr) {
        callback(1);
    }
}

void CScorePanel::OnKey(std::int16_t key) {
    AnswerEnter(key, *m_ok);
}

std::int16_t CScorePanel::OnClick(CZebAnim* anim) {
    return AnswerOkOrCancel(anim, *m_ok, nullptr) ? 1 : 0;
}

void CScorePanel::RegisterSpots() {
    ScanClearTargets();
    m_ok->AddScanSpot({0, 0}, 1);
}

// ---- Opening the panels ----

std::unique_ptr<COverlayPanel> OpenChoicePanel(std::int16_t mode, ChoiceCallback callback) {
    Point16 origin;
    GetPanelOrigin(&origin, CChoicePanel::kPicture);
    // Without a number line the pair is (0, 0), which is not in kLineValues, so the panel opens
    // with none of the five line buttons pressed.
    const std::int16_t scaleIndex = g_numberLine != nullptr ? g_numberLine->ScaleIndex() : 0;
    const std::int16_t style = g_numberLine != nullptr ? g_numberLine->NumberStyle() : 0;
    return std::make_unique<CChoicePanel>(origin, mode, scaleIndex, style, callback);
}

// The caller owns the result and with it the modal state: the stage is dimmed as soon as the panel
// is built and is restored when the pointer lets it go.
std::unique_ptr<COverlayPanel> OpenTwinChoicePanel(TwinChoiceCallback callback) {
    Point16 origin;
    GetPanelOrigin(&origin, CTwinChoicePanel::kPicture);
    return std::make_unique<CTwinChoicePanel>(origin, callback);
}

std::unique_ptr<COverlayPanel> OpenScorePanel(const ScoreRecord& record,
                                              PanelClosedCallback callback) {
    Point16 origin;
    GetPanelOrigin(&origin, CScorePanel::kPicture);
    // The null second record selects the one-player layout. The mode is read once, at opening, to
    // choose the pictures.
    return std::make_unique<CScorePanel>(origin, record, nullptr, CurrentModeIndex(), callback);
}

std::unique_ptr<COverlayPanel> OpenTwoPlayerScorePanel(const ScoreRecord& record,
                                                       const ScoreRecord& secondRecord,
                                                       PanelClosedCallback callback) {
    Point16 origin;
    GetPanelOrigin(&origin, CScorePanel::kPicture);
    // The records are turned into text during construction and no pointer to them is kept, so they
    // need to last only for this call.
    return std::make_unique<CScorePanel>(origin, record, &secondRecord, CurrentModeIndex(),
                                         callback);
}
