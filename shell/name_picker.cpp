/*
 * Lets the player choose a user name from a scrolling list drawn over the running module or, where
 * allowed, type a new one, and hands the result to a callback. Opening reads a layout item, hooks
 * static callbacks into the module's record and builds the panel, rows and buttons. Clicks, keys,
 * idle calls and notifications then reach the single open picker through g_open. Accepting a name
 * only raises m_done; the static callbacks close and delete the picker once the member call has
 * returned. The list state rests on m_names, m_first (the name in the top row) and m_selected,
 * which is an index into the names and not a row.
 */
#include "shell/name_picker.h"

#include "engine/game_calls.h"
#include "kit/anim_waits.h"
#include "kit/bitmap_font.h"
#include "kit/entry_field.h"
#include "kit/font_charset.h"
#include "kit/text_box.h"
#include "media/anim.h"
#include "media/ticks.h"
#include "platform/little_endian.h"
#include "resources/res_mgr.h"
#include "platform/window.h"

#include <algorithm>

namespace {

constexpr std::int32_t kKeyPageUp = 11;
constexpr std::int32_t kKeyPageDown = 12;
// A scroll button held down repeats after this many ticks, then every kRepeatTicks.
constexpr std::int32_t kRepeatDelayTicks = 20;
constexpr std::int32_t kRepeatTicks = 6;

// The picker the static callbacks act on. It is set only at the end of Open, so a callback that
// arrives during the opening finds null and does nothing.
CNamePicker* g_open = nullptr;
// The row of the last click on a name (-1 none) and the tick until which a second click on it
// accepts the name.
std::int32_t g_lastClickRow = -1;
std::uint32_t g_doubleClickUntil = 0;

// The whole 16-bit words of a layout item; none when it is missing.
std::vector<std::int16_t> LayoutWords(std::int16_t id) {
    std::vector<std::int16_t> words;
    if (ResItemExists(kResTypeIN, id) == 0) {
        return words;
    }
    std::uint32_t size = 0;
    std::uint8_t* bytes = LoadResItem(kResTypeIN, id, &size);
    const platform::LittleEndianReader fields(std::span(bytes, size));
    // Half a word at the end is dropped: an item of 7 bytes gives 3 words.
    for (std::size_t i = 0; i < size / 2; ++i) {
        words.push_back(fields.I16(2 * i));
    }
    FreeResItem(bytes);
    return words;
}

// The picture is reduced by kIdSplit before comparing, as Click does with the picture numbers it
// is given.
bool IsShowing(CZebAnim* anim, std::int16_t picture) {
    return AnimGetImage(anim) == picture % kIdSplit;
}

} // namespace

// The layout item by meaning. Points and edges named "offset" are measured from the panel.
struct CNamePicker::Layout {
    // The constructor indexes w[0] to w[43] without checking, so ReadLayout must refuse any item
    // shorter than this.
    static constexpr std::size_t kWords = 44;

    std::int16_t panelPicture{0};
    Point16 panelAt{};
    std::int16_t listCuePicture{0};
    Point16 listCueOffset{};
    // The scroll and OK buttons show picture + 1 pressed, the scroll buttons picture + 2 dimmed.
    std::int16_t scrollUpPicture{0};
    Point16 scrollUpOffset{};
    std::int16_t scrollDownPicture{0};
    Point16 scrollDownOffset{};
    // The list's edges; its bottom depends on whether a name can be typed below it.
    std::int16_t listLeftOffset{0};
    std::int16_t listTopOffset{0};
    std::int16_t listRightOffset{0};
    std::int16_t listBottomOffsetTyping{0};
    std::int16_t listBottomOffsetListOnly{0};
    std::int16_t rowColour{0};
    std::int16_t selectedRowColour{0};
    std::int16_t entryFramePicture{0};
    Point16 entryFrameOffset{};
    std::int16_t entryCuePicture{0};
    Point16 entryCueOffset{};
    Rect16 entryBoxOffset{};
    std::int16_t caretPicture{0};
    std::int16_t longestName{0};
    // Another IN# item: a count, then the codes of the characters a typed name may hold.
    std::int16_t allowedCharactersId{0};
    std::int16_t okPicture{0};
    Point16 okOffset{};
    std::int16_t fontPicture{0};
    std::int16_t fontSize{0};
    // Played once open; the sound two further on when names cannot be typed.
    std::int16_t openedSound{0};
    std::int16_t nameExistsSound{0};
    std::int16_t openingScripts[2]{-1, -1};
    std::int16_t closingScripts[2]{-1, -1};

    // From the item's words (at least kWords of them); word 0 is not read.
    explicit Layout(const std::vector<std::int16_t>& w)
        : panelPicture(w[1]), panelAt{w[2], w[3]}, listCuePicture(w[4]), listCueOffset{w[5], w[6]},
          scrollUpPicture(w[7]), scrollUpOffset{w[8], w[9]}, scrollDownPicture(w[10]),
          scrollDownOffset{w[11], w[12]}, listLeftOffset(w[13]), listTopOffset(w[14]),
          listRightOffset(w[15]), listBottomOffsetTyping(w[16]), listBottomOffsetListOnly(w[17]),
          rowColour(w[18]), selectedRowColour(w[19]), entryFramePicture(w[20]),
          entryFrameOffset{w[21], w[22]}, entryCuePicture(w[23]), entryCueOffset{w[24], w[25]},
          entryBoxOffset{w[26], w[27], w[28], w[29]}, caretPicture(w[30]), longestName(w[31]),
          allowedCharactersId(w[32]), okPicture(w[33]), okOffset{w[34], w[35]},
          fontPicture(w[36]), fontSize(w[37]), openedSound(w[38]), nameExistsSound(w[39]),
          openingScripts{w[40], w[41]}, closingScripts{w[42], w[43]} {}

    // An offset from the panel as a stage point, x or y.
    Point16 OnStage(Point16 offset) const { return panelAt + offset; }
    std::int16_t StageX(std::int16_t offset) const {
        return static_cast<std::int16_t>(panelAt.x + offset);
    }
    std::int16_t StageY(std::int16_t offset) const {
        return static_cast<std::int16_t>(panelAt.y + offset);
    }
};

CNamePicker::CNamePicker() = default;

CNamePicker::~CNamePicker() = default;

CNamePicker* CNamePicker::Current() {
    return g_open;
}

// Gives none when the item is missing or has fewer than kWords words. Besides returning the layout
// it fills m_allowed, which stays empty when the list of characters is missing; Open then passes
// the entry field a null list.
std::optional<CNamePicker::Layout> CNamePicker::ReadLayout(std::int16_t layoutId) {
    const std::vector<std::int16_t> words = LayoutWords(layoutId);
    if (words.size() < Layout::kWords) {
        return std::nullopt;
    }
    Layout layout(words);
    // The allowed characters: a count, then that many codes; a count beyond the item is cut.
    const std::vector<std::int16_t> allowed = LayoutWords(layout.allowedCharactersId);
    if (!allowed.empty()) {
        // With 5 words in the item, a count of 9 becomes 4 and a negative count becomes 0, so the
        // copy below cannot run past the end.
        const auto count = static_cast<std::int16_t>(std::clamp<std::int32_t>(
            allowed[0], 0, static_cast<std::int32_t>(allowed.size() - 1)));
        // The count stays in front of the codes because the entry field is handed only a pointer,
        // with no length.
        m_allowed.push_back(count);
        m_allowed.insert(m_allowed.end(), allowed.begin() + 1, allowed.begin() + 1 + count);
    }
    return layout;
}

// Plays up to two scripts at once and returns when they are over; -1 or a missing script leaves
// its anim blank. The wait covers all anims on the stage, not just these two, and also ends when
// the engine stops running.
void CNamePicker::PlayScripts(std::int16_t first, std::int16_t second) {
    CZebAnim* anims[2] = {AnimNew(0, 0, kNoImage), AnimNew(0, 0, kNoImage)};
    const std::int16_t scripts[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        if (scripts[i] != -1 && ResItemExists(kResTypeANI, scripts[i])) {
            AnimLoadScript(anims[i], scripts[i]);
        }
    }
    while (AnimIsDone(kAllAnims) == 0 && IsEngineRunning() != 0) {
        WaitTicks(1);
        // A click cuts the scripts short: both anims are stopped and blanked, and the loop then
        // finds nothing left to wait for.
        if (PeekMouseClick(1) != 0) {
            AnimStop(kAllAnims);
            for (CZebAnim* anim : anims) {
                AnimShowImage(anim, kNoImage);
                AnimWaitDone(anim);
            }
            StopAllSounds();
        }
    }
    for (CZebAnim* anim : anims) {
        AnimDispose(anim);
    }
}

// On true the picker owns itself and is later deleted by FinishIfDone or LeaveWithModule, so it
// must have been made with new. On false nothing has been put on the stage and the caller still
// owns it.
bool CNamePicker::Open(ModuleProcs* record, std::int16_t layoutId, ClosingCallback onClose) {
    if (record == nullptr) {
        return false;
    }
    const std::optional<Layout> read = ReadLayout(layoutId);
    if (!read) {
        return false;
    }
    const Layout& layout = *read;
    CModuleOverlay::Callbacks callbacks;
    callbacks.animClick = NamePickerClick;
    callbacks.key = OnKey;
    callbacks.replaceIdle = true;
    callbacks.idle = OnIdle;
    callbacks.replaceNotify = true;
    callbacks.notify = OnNotify;
    callbacks.wholeRecord = true;
    callbacks.holdKeys = true;
    if (!m_overlay.Open(record, callbacks, [this] { LeaveWithModule(); })) {
        return false;
    }
    // Scanning rests while the parts are built, until the ScanResume near the end.
    ScanPause();
    WaitAllAnims();

    m_done = false;
    m_selected = 0;
    // No list position equals -1, so the first ScrollTo cannot take its early return and is sure
    // to fill the rows.
    m_first = -1;
    m_listMode = true;
    m_onClose = onClose;

    m_users = std::make_unique<CUserList>();
    m_users->Load();
    for (const UserEntry& entry : m_users->Entries()) {
        m_names.push_back(entry.name);
    }
    // Keeps the stored user within the list: with 5 names the result is 0 to 4, and with none it
    // is 0.
    m_selected = std::clamp<std::int32_t>(m_users->Current(), 0, std::max(NameCount() - 1, 0));
    // A full user list also turns typing off, and then m_entry, m_entryFrame and the two cues are
    // never made.
    m_canType = IsUserSelfAddAllowed() != 0 && m_names.size() < kMaxUsers;

    m_font = std::make_unique<CBitmapFont>(layout.fontPicture, layout.fontSize, 1);
    m_scrollUpPicture = layout.scrollUpPicture;
    m_scrollDownPicture = layout.scrollDownPicture;
    m_okPicture = layout.okPicture;
    m_listCuePicture = layout.listCuePicture;
    m_entryCuePicture = layout.entryCuePicture;
    m_rowColour = layout.rowColour;
    m_selectedColour = layout.selectedRowColour;
    m_existsSound = layout.nameExistsSound;
    m_closingScripts[0] = layout.closingScripts[0];
    m_closingScripts[1] = layout.closingScripts[1];

    // A click that is already waiting skips the opening scripts altogether.
    if (PeekMouseClick(1) == 0) {
        PlayScripts(layout.openingScripts[0], layout.openingScripts[1]);
    }

    m_panel = AnimNew(layout.panelAt.x, layout.panelAt.y, layout.panelPicture);
    m_listLeft = layout.StageX(layout.listLeftOffset);
    m_listTop = layout.StageY(layout.listTopOffset);
    const std::int16_t listRight = layout.StageX(layout.listRightOffset);
    const std::int16_t listBottom = layout.StageY(m_canType ? layout.listBottomOffsetTyping
                                                            : layout.listBottomOffsetListOnly);

    if (m_canType) {
        const Point16 frameAt = layout.OnStage(layout.entryFrameOffset);
        m_entryFrame = AnimNew(frameAt.x, frameAt.y, layout.entryFramePicture);
        const Point16 entryCueAt = layout.OnStage(layout.entryCueOffset);
        m_entryCue = AnimNew(entryCueAt.x, entryCueAt.y, kNoImage);
        const Point16 listCueAt = layout.OnStage(layout.listCueOffset);
        m_listCue = AnimNew(listCueAt.x, listCueAt.y, m_listCuePicture);
        const Rect16 entryBox = layout.entryBoxOffset + layout.panelAt;
        m_entry = std::make_unique<CEntryField>(m_font.get(), layout.caretPicture, &entryBox,
                                                m_allowed.empty() ? nullptr : m_allowed.data(),
                                                layout.longestName);
        m_entry->RegisterSpot(kEntrySpot, OnEntrySpot);
    }
    const Point16 upAt = layout.OnStage(layout.scrollUpOffset);
    // Both arrows start dimmed; the ScrollTo below lights those that have names to scroll to.
    m_scrollUp = AnimNew(upAt.x, upAt.y, static_cast<std::int16_t>(m_scrollUpPicture + 2));
    const Point16 downAt = layout.OnStage(layout.scrollDownOffset);
    m_scrollDown = AnimNew(downAt.x, downAt.y, static_cast<std::int16_t>(m_scrollDownPicture + 2));
    const Point16 okAt = layout.OnStage(layout.okOffset);
    m_ok = AnimNew(okAt.x, okAt.y, m_okPicture);
    UpdateStage(0);

    // The 2 extra pixels are the row's margin of 1 above and below the text.
    m_rowHeight = static_cast<std::int16_t>(m_font->LineHeight() + 2);
    m_rows = m_rowHeight > 0 ? std::max(0, (listBottom - m_listTop) / m_rowHeight) : 0;
    // The bottom is pulled up to a whole number of rows. With rows of 16 pixels and 100 pixels of
    // room there are 6 rows and the list ends at 96, so FollowMouse cannot compute a seventh row.
    m_listBottom = static_cast<std::int16_t>(m_listTop + m_rows * m_rowHeight);
    for (std::int32_t row = 0; row < m_rows; ++row) {
        // Each text is a separate heap object, so the pointer its box holds stays good while the
        // vectors grow. ScrollTo later changes the text and only refreshes the box.
        m_rowTexts.push_back(std::make_unique<CStyledString>());
        m_rowBoxes.push_back(std::make_unique<CTextBox>());
        const Rect16 box{0, 0, static_cast<std::int16_t>(listRight - m_listLeft), m_rowHeight};
        TextBoxSettings settings;
        settings.text = m_rowTexts.back().get();
        settings.font = m_font.get();
        settings.position = {m_listLeft, static_cast<std::int16_t>(m_listTop + row * m_rowHeight)};
        settings.box = &box;
        settings.flags = text_align::kLeft;
        settings.margins = {3, 1};
        settings.backgroundColour = m_rowColour;
        m_rowBoxes.back()->InitFromSettings(settings);
    }

    ScrollTo(m_selected, true);
    // Remembered so that Accept can tell whether the choice has changed.
    m_openingName = NameCount() > 0 ? Name(m_selected) : std::string();

    // From here on the installed callbacks reach this picker, so everything they use must exist by
    // now.
    g_open = this;
    UpdateStage(0);
    ScanResume();
    PlaySoundId(static_cast<std::int16_t>(layout.openedSound + (m_canType ? 0 : 2)));
    return true;
}

// Shared by Close and LeaveWithModule. The row boxes go before the texts they show, and boxes and
// entry field before the font they draw with. m_names and m_selected are left alone because Close
// still reads the chosen name from them.
void CNamePicker::FreeParts() {
    for (auto& box : m_rowBoxes) {
        box->Free();
    }
    m_rowBoxes.clear();
    m_rowTexts.clear();
    m_entry.reset();
    for (CZebAnim* anim : {m_entryFrame, m_entryCue, m_listCue, m_scrollUp, m_scrollDown, m_ok,
                           m_panel}) {
        AnimDispose(anim);
    }
    m_entryFrame = m_entryCue = m_listCue = m_scrollUp = m_scrollDown = m_ok = m_panel = nullptr;
    m_font.reset();
    m_users.reset();
    m_allowed.clear();
}

// The parts go first, so the closing scripts play without the panel on the stage. The callback
// gets the chosen name, or an empty string when there are no names, while the overlay is still
// open.
void CNamePicker::Close() {
    ScanPause();
    FreeParts();
    PlayScripts(m_closingScripts[0], m_closingScripts[1]);

    const std::string chosen = NameCount() > 0 ? Name(m_selected) : std::string();
    if (m_onClose != nullptr) {
        m_onClose(chosen);
    }
    m_names.clear();

    UpdateStage(0);
    // Drops input made during the closing so that it does not reach the module once its own
    // callbacks are back.
    FlushInput(kAllInput);
    // Cleared before the overlay closes, so that a call to LeaveWithModule from there would return
    // at once instead of freeing the picker a second time.
    g_open = nullptr;
    m_overlay.Close();
    m_openingName.clear();
    ScanResume();
}

// ---- Rows and scrolling ----

void CNamePicker::SetRowColour(std::int32_t index, std::int16_t colour) {
    // The index is that of a name, and names outside the visible rows are ignored, so callers need
    // not check. With m_first 4 and 6 rows, names 4 to 9 are visible and name 7 is row 3.
    if (index < 0 || index >= NameCount() || index < m_first || index >= m_first + m_rows) {
        return;
    }
    CTextBox& box = *m_rowBoxes[static_cast<std::size_t>(index - m_first)];
    box.m_backgroundColour = static_cast<std::uint8_t>(colour);
    box.Refresh();
}

// Adding 2 gives the dimmed picture. With 10 names in 6 rows the down arrow dims at m_first 4,
// since 4 + 6 reaches the end. AddScanTargets and Click both read this state back from the
// pictures.
void CNamePicker::UpdateArrows() {
    AnimShowImage(m_scrollUp, static_cast<std::int16_t>(m_scrollUpPicture + (m_first == 0 ? 2 : 0)));
    AnimShowImage(m_scrollDown, static_cast<std::int16_t>(
                                    m_scrollDownPicture + (m_first + m_rows < NameCount() ? 0 : 2)));
}

// Brings the name to the top row, or as near as the end of the list allows: with 10 names in 6
// rows, index 7 gives first 4 and the name appears in row 3. When the position does not change,
// neither rows nor arrows are touched.
void CNamePicker::ScrollTo(std::int32_t index, bool updateArrows) {
    const std::int32_t first = std::clamp(index, 0, std::max(NameCount() - m_rows, 0));
    if (first == m_first) {
        return;
    }
    // The old highlight has to go while m_first still says which row it is in.
    if (m_first != -1) {
        SetRowColour(m_selected, m_rowColour);
    }
    // Rows beyond the last name are given an empty text, so no earlier name stays behind in them.
    for (std::int32_t row = 0; row < m_rows; ++row) {
        const std::int32_t name = first + row;
        *m_rowTexts[static_cast<std::size_t>(row)] =
            name < NameCount() ? font_charset::FromUtf8(Name(name)).c_str() : "";
        m_rowBoxes[static_cast<std::size_t>(row)]->Refresh();
    }
    m_first = first;
    // Has no effect when the selected name has been scrolled out of sight; the selection itself is
    // kept.
    SetRowColour(m_selected, m_selectedColour);
    if (updateArrows) {
        UpdateArrows();
    }
}

void CNamePicker::ScrollBy(std::int32_t delta) {
    // The arrows are not updated until the button is released, because that would replace the
    // pressed picture Click has put on the button.
    ScrollTo(m_first + delta, false);
    if (IsScanning() == 0) {
        // A held button repeats, first after a pause, so that a child's click moves one step.
        std::uint32_t next = TicksAfter(GetTicks(), kRepeatDelayTicks);
        std::int16_t x = 0;
        std::int16_t y = 0;
        while (GetMousePos(&x, &y) != 0 && IsEngineRunning() != 0) {
            // Pressed at tick 100, the first repeat comes at 120 and later ones 6 ticks apart. The
            // next time is counted from after the redraw, so a slow redraw does not cause a burst
            // of steps.
            if (TicksSince(next, GetTicks()) >= 0) {
                WaitAllAnims();
                ScrollTo(m_first + delta, false);
                next = TicksAfter(GetTicks(), kRepeatTicks);
            }
            WaitTicks(1);
        }
    }
    UpdateArrows();
    WaitAllAnims();
    // The rows may hold other names and the arrows may have changed, so the scan targets are
    // listed anew.
    AddScanTargets();
}

// Accepts an index outside the list, as the arrow keys and FollowMouse may pass one, and settles
// on the nearest name. It scrolls only when the name is out of sight.
void CNamePicker::Select(std::int32_t index) {
    if (index == m_selected) {
        return;
    }
    if (index < m_first) {
        ScrollTo(index, true);
    } else if (index >= m_first + m_rows) {
        // Puts the name in the last row: index 10 with 6 rows makes the list start at 5.
        ScrollTo(index - m_rows + 1, true);
    }
    index = std::clamp(index, 0, std::max(NameCount() - 1, 0));
    // The old row must be reset before the new one is coloured. At the end of the list the clamped
    // index can equal m_selected, and the other order would wipe out its highlight.
    SetRowColour(m_selected, m_rowColour);
    SetRowColour(index, m_selectedColour);
    m_selected = index;
    WaitAllAnims();
}

// Does nothing when names cannot be typed: the cues do not exist then, and m_listMode keeps the
// true that Open gave it.
void CNamePicker::SetListMode(bool on) {
    if (!m_canType) {
        return;
    }
    AnimShowImage(m_listCue, on ? m_listCuePicture : kNoImage);
    AnimShowImage(m_entryCue, on ? kNoImage : m_entryCuePicture);
    m_listMode = on;
    WaitTicks(0);
}

// ---- Clicks, keys and accepting ----

void CNamePicker::FollowMouse() {
    if (IsScanning() != 0) {
        return;
    }
    std::int16_t x = 0;
    std::int16_t y = 0;
    // While the button is held the selection follows the mouse. Above or below the list it moves
    // to the name just out of sight, which scrolls one row each time round. Inside, with the top
    // at 100 and rows of 16, y 140 picks row 2.
    while (GetMousePos(&x, &y) != 0 && IsEngineRunning() != 0) {
        if (y < m_listTop) {
            Select(m_first - 1);
        } else if (y >= m_listBottom) {
            Select(m_first + m_rows);
        } else if (m_rowHeight > 0) {
            Select(m_first + (y - m_listTop) / m_rowHeight);
        }
        WaitTicks(1);
    }
}

// Returns 1 when the click was on a part the picker handles, else 0. The matching on pictures
// means that a dimmed arrow is not taken as a button.
std::int16_t CNamePicker::Click(CZebAnim* anim, std::int16_t picture) {
    // m_canType is tested first because m_entry is null without it.
    if (m_canType && (anim == m_entryFrame || m_entry->OwnsAnim(anim) != 0)) {
        // Clicking an empty entry field leaves the mode as it is; the first typed character
        // switches it.
        if (m_entry->Text().GetLength() > 0) {
            m_entry->OnSpotClick(kEntrySpot);
            SetListMode(false);
        }
        StopAllSounds();
        return 1;
    }
    if (anim == m_ok && picture == m_okPicture % kIdSplit) {
        if (IsScanning() == 0) {
            // With the mouse, the name is accepted only if the tracked press returns non-zero; a
            // scan choice has no press to track and is accepted at once.
            if (TrackButtonPress(m_ok, static_cast<std::int16_t>(m_okPicture + 1), m_okPicture) != 0) {
                Accept(false);
            }
        } else {
            Accept(true);
        }
        return 1;
    }
    const bool up = anim == m_scrollUp && picture == m_scrollUpPicture % kIdSplit;
    const bool down = anim == m_scrollDown && picture == m_scrollDownPicture % kIdSplit;
    if (up || down) {
        ShowImageHeld(anim, up ? m_scrollUpPicture : m_scrollDownPicture);
        // One name per click, or a whole page of rows with Ctrl or while scanning.
        const std::int32_t step = IsScanning() != 0 || IsCtrlDown() != 0 ? m_rows : 1;
        ScrollBy(up ? -step : step);
        FlushInput(kAllInput);
        StopAllSounds();
        return 1;
    }
    if (anim == m_panel) {
        StopAllSounds();
        return 1;
    }
    for (std::int32_t row = 0; row < m_rows; ++row) {
        if (!m_rowBoxes[static_cast<std::size_t>(row)]->OwnsAnim(anim)) {
            continue;
        }
        StopAllSounds();
        SetListMode(true);
        const std::uint32_t now = GetTicks();
        // The second click of a double click must land on the name the first one selected: a
        // key or a scroll in between may have moved the selection or the names in the rows.
        if (IsScanning() == 0 && row == g_lastClickRow && m_first + row == m_selected &&
            TicksSince(now, g_doubleClickUntil) >= 0) {
            Accept(true);
            g_lastClickRow = -1;
        } else {
            Select(m_first + row);
            // A click on an empty row selects the last name but does not arm the double click.
            g_lastClickRow = m_first + row < NameCount() ? row : -1;
            g_doubleClickUntil = TicksAfter(now, kDoubleClickTicks);
            FollowMouse();
        }
        StopAllSounds();
        return 1;
    }
    return 0;
}

void CNamePicker::Key(std::int32_t key) {
    StopAllSounds();
    const bool scanning = IsScanning() != 0;
    switch (key) {
    case kKeyPageUp:
    case kKeyPageDown:
        // While scanning, the paging and arrow keys do nothing, and Return counts only for a typed
        // name.
        if (!scanning) {
            ScrollBy(key == kKeyPageUp ? -m_rows : m_rows);
            SetListMode(true);
        }
        return;
    case platform::VK_RETURN:
        if (!scanning || !m_listMode) {
            Accept(true);
        }
        return;
    case platform::VK_UP:
    case platform::VK_DOWN:
        if (!scanning) {
            Select(m_selected + (key == platform::VK_UP ? -1 : 1));
            SetListMode(true);
        }
        return;
    default:
        if (m_canType) {
            m_entry->OnKey(static_cast<std::int16_t>(key));
            // Any text in the field means that Return accepts the typed name; deleting the last
            // character goes back to the list.
            SetListMode(m_entry->Text().GetLength() == 0);
        }
        return;
    }
}

// A name already in the list is selected there and list mode is turned on, so accepting again
// takes that user. False keeps the picker open.
bool CNamePicker::TryTypedName() {
    const UserNameCheck check = CheckNewUserName(m_entry->Text().View(), m_names);
    if (check.problem == UserNameProblem::Taken) {
        Select(check.takenIndex);
        SetListMode(true);
        PlaySoundId(m_existsSound);
        return false;
    }
    if (check.problem != UserNameProblem::None || m_users->Add(check.name) == 0) {
        return false;
    }
    // Keeps the picker's own list in step with m_users after the new user has been added.
    m_names.push_back(check.name);
    // Forces ScrollTo to refill the rows even if the list already starts at 0; otherwise the new
    // name would not appear in a row that had been empty.
    m_first = -1;
    ScrollTo(0, true);
    Select(NameCount() - 1);
    return true;
}

// In list mode the selected name is taken as it is; otherwise the typed name must first become a
// user. A refusal, or an empty list, puts the OK button back to its normal picture and leaves the
// picker open.
void CNamePicker::Accept(bool pressedLook) {
    if (pressedLook) {
        ShowImageHeld(m_ok, m_okPicture);
    }
    bool accepted = m_listMode;
    if (!m_listMode) {
        accepted = TryTypedName();
        WaitAllAnims();
    }
    if (!accepted || NameCount() == 0) {
        AnimShowImage(m_ok, m_okPicture);
        return;
    }
    // The user list is left alone when the name is the one selected at opening.
    if (Name(m_selected) != m_openingName) {
        m_users->Select(m_users->IndexOf(Name(m_selected)), 0);
    }
    // Closing here would delete the object while Click or Key is still running on it, so
    // FinishIfDone does it afterwards.
    m_done = true;
}

// Replaces the whole set of targets: the rows that hold a name, then the arrows that are not
// dimmed, then OK. It must be called again whenever these change.
void CNamePicker::AddScanTargets() {
    ScanClearTargets();
    for (std::int32_t row = 0; row < m_rows && m_first + row < NameCount(); ++row) {
        const CTextBox& box = *m_rowBoxes[static_cast<std::size_t>(row)];
        const std::int16_t width = static_cast<std::int16_t>(box.Box().right - box.Box().left);
        // Shifts the target left by half the row's width less 2 pixels: a row 200 wide gives -98.
        ScanAddAnim(-1, box.Anim(), static_cast<std::int16_t>(2 - width / 2), 0, 1, 1);
    }
    if (IsShowing(m_scrollUp, m_scrollUpPicture)) {
        ScanAddAnim(-1, m_scrollUp, 0, 0, 1, 1);
    }
    if (IsShowing(m_scrollDown, m_scrollDownPicture)) {
        ScanAddAnim(-1, m_scrollDown, 0, 0, 1, 1);
    }
    ScanAddAnim(-1, m_ok, 0, 0, 1, 1);
}

// ---- The installed callbacks ----

void CNamePicker::FinishIfDone() {
    // Called after Click or Key has returned, since it deletes the picker; nothing may use the
    // object after this.
    CNamePicker* picker = g_open;
    if (picker == nullptr || !picker->m_done) {
        return;
    }
    picker->Close();
    delete picker;
    g_open = nullptr;
    ScanResume();
}

std::int16_t CNamePicker::OnAnimClick(CZebAnim* anim, std::int16_t picture) {
    if (g_open == nullptr) {
        return 0;
    }
    // The answer is saved first because FinishIfDone may delete the picker.
    const std::int16_t taken = g_open->Click(anim, picture);
    FinishIfDone();
    return taken;
}

// Returns 1 for every key while a picker is open, including those that Key ignores.
std::int16_t CNamePicker::OnKey(std::int32_t key) {
    if (g_open == nullptr) {
        return 0;
    }
    g_open->Key(key);
    FinishIfDone();
    return 1;
}

void CNamePicker::OnIdle() {
    // Once m_done is set the entry field may already be gone, as Close frees it before the closing
    // scripts play; without typing it was never made.
    if (g_open != nullptr && !g_open->m_done && g_open->m_canType) {
        g_open->m_entry->BlinkCaret();
    }
}

void CNamePicker::OnNotify(std::int16_t code) {
    // Gives the scanner its targets when it is turned on while the picker is open.
    if (g_open != nullptr && code == kNotifyScanOn) {
        g_open->AddScanTargets();
    }
}

void CNamePicker::OnEntrySpot(std::int16_t id) {
    if (g_open != nullptr && g_open->m_entry) {
        g_open->m_entry->OnSpotClick(id);
    }
}

// The way out when the module itself is left: no closing scripts, no callback with a name and no
// change of user. The object is gone on return.
void CNamePicker::LeaveWithModule() {
    // An overlay still opening finishes its opening first; the module's callbacks are put back
    // all the same.
    if (g_open != this) {
        return;
    }
    g_open = nullptr;
    FreeParts();
    delete this;
}

std::int16_t NamePickerClick(CZebAnim* anim, std::int16_t picture) {
    return CNamePicker::OnAnimClick(anim, picture);
}
