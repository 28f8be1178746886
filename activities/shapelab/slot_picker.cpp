/*
 * Runs a panel on which the user picks a saved painting and has it read into a caller's record.
 * The constructor lays out the panel, creates its anims and fills the slots; HandleClick then
 * moves the selection and finishes on OK, Cancel or a second quick click on the same slot. It
 * returns 1 when the picker is finished and 0 otherwise. The caller's confirmed flag, not that
 * result, tells whether a painting was read. The destructor undoes the setup in a set order, and
 * the double-click memory outlives each picker.
 */
#include "activities/shapelab/slot_picker.h"

#include "engine/game_calls.h"
#include "kit/error_report.h"
#include "kit/rect16_ops.h"

#include <algorithm>

using namespace slot_panel;

namespace {

constexpr std::int16_t kTextReadingPainting = 1;
constexpr std::int16_t kPlaceOpening = 1;

// The slot last selected in any picker and the tick until which selecting it again opens it.
struct DoubleClickMemory {
    std::int16_t slot{-1};
    std::uint32_t until{0};
};
DoubleClickMemory theLastSelection;

} // namespace

void CSlotPicker::ForgetDoubleClick() {
    // Slot -1 matches no real slot, so the next click can only select.
    theLastSelection = DoubleClickMemory{};
}

CSlotPicker::CSlotPicker(std::int16_t rows, std::int16_t columns, std::int16_t basePicture,
                         std::int16_t module, const BevelColours& colours, WorkRecord* record,
                         CRsrcFile* labFile, std::int16_t* confirmed)
    : m_rows(std::clamp<std::int16_t>(rows, 0, kMaxRows)),
      m_columns(std::clamp<std::int16_t>(columns, 0, kMaxColumns)), m_base(basePicture),
      m_module(module), m_confirmed(confirmed), m_record(record), m_labFile(labFile) {
    BeginWaitCursor();
    if (m_confirmed != nullptr) {
        *m_confirmed = 0;
    }
    // A file passed in stays the caller's. One opened here is held by m_ownLabFile, which the
    // destructor uses to tell the two cases apart.
    if (m_labFile == nullptr) {
        m_ownLabFile = OpenLabFile(m_module, LabFileAccess::Read);
        m_labFile = m_ownLabFile.get();
    }
    Open(colours);
    EndWaitCursor();
}

void CSlotPicker::Open(const BevelColours& colours) {
    // Loaded first because the layout is computed from the sizes of these pictures.
    LoadPanelPictures(m_base);
    const PictureSize slot = SizeOfPicture(Picture(kEmptySlot));
    m_layout = LayOutSlotPanel(m_rows, m_columns, slot, SizeOfPicture(Picture(kOpenTitle)),
                               SizeOfPicture(Picture(kOk)), SizeOfPicture(Picture(kCancel)));
    m_panel = MakeBevelPanel(&m_layout.panel, &colours);
    if (m_panel == nullptr) {
        // Done and invalid together make HandleClick ignore clicks and the destructor skip the
        // panel's teardown.
        m_done = true;
        m_valid = false;
        return;
    }
    m_title = AnimNew(m_layout.title.x, m_layout.title.y, Picture(kOpenTitle));
    // The result is not needed: if the item is refused the stage palette stays as it was, and
    // Restore then does nothing.
    m_palette.Set(kThumbnailPaletteItem);
    for (std::int16_t i = 0; i < SlotCount(); ++i) {
        const Rect16& r = m_layout.slots[static_cast<std::size_t>(i)];
        m_slots[static_cast<std::size_t>(i)] = AnimNew(r.left, r.top, Picture(kEmptySlot));
    }
    m_cancel = AnimNew(m_layout.cancel.x, m_layout.cancel.y, Picture(kCancel));
    m_ok = AnimNew(m_layout.ok.x, m_layout.ok.y, Picture(kOkUnavailable));
    // The marker waits at the title's position with the no-picture id until ShowMarker moves it
    // onto a slot.
    m_marker = AnimNew(m_layout.title.x, m_layout.title.y, kNoPicture);
    // Needs the slot anims made above, since it puts the thumbnails into them.
    LoadSlots();
    WaitTicks(0);
    BuildScanTargets();
}

CSlotPicker::~CSlotPicker() {
    if (m_valid) {
        // Must be noted before the reset. When the file was ours, m_labFile points to a destroyed
        // object after it, and this flag keeps the code below from using it.
        const bool owned = m_ownLabFile != nullptr;
        m_ownLabFile.reset();
        for (std::int16_t i = 0; i < SlotCount(); ++i) {
            DisposeAnim(m_slots[static_cast<std::size_t>(i)]);
        }
        DisposeAnim(m_title);
        DisposeAnim(m_ok);
        DisposeAnim(m_cancel);
        DisposeAnim(m_marker);
        CloseBevelPanel(m_panel);
        m_panel = nullptr;
        WaitTicks(0);
        m_palette.Restore();
        // Freed after the slot anims are gone, so none of them still shows a thumbnail when it is
        // released.
        FreeSlotThumbnails(m_table);
        if (!owned && m_labFile != nullptr) {
            // A lab file the painting screen keeps open holds none of our chunks in memory.
            m_labFile->ReleaseAllResources();
        }
    } else {
        m_ownLabFile.reset();
    }
    if (m_waitCursor) {
        // Balances the wait cursor that HandleClick turned on when the picker finished; it stays
        // on until this object is destroyed.
        EndWaitCursor();
    }
}

CZebAnim* CSlotPicker::Slot(std::int16_t slot) const {
    return slot >= 0 && slot < SlotCount() ? m_slots[static_cast<std::size_t>(slot)] : nullptr;
}

const Rect16& CSlotPicker::SlotRect(std::int16_t slot) const {
    // Unlike Slot, this does not return a fallback: at() throws beyond the array, and an index
    // from SlotCount() up to the array's end gives a rectangle the layout did not set.
    return m_layout.slots.at(static_cast<std::size_t>(slot));
}

std::int16_t CSlotPicker::SlotOf(CZebAnim* anim) const {
    return FindAnim(m_slots, SlotCount(), anim);
}

void CSlotPicker::LoadSlots() {
    m_table = LoadSlotThumbnails(m_labFile, m_module, static_cast<std::size_t>(SlotCount()));
    for (std::int16_t i = 0; i < SlotCount(); ++i) {
        const SlotEntry& entry = m_table[static_cast<std::size_t>(i)];
        // Unused slots keep the empty-slot picture they were created with.
        if (entry.chunkId != 0) {
            AnimShowImage(m_slots[static_cast<std::size_t>(i)], entry.picture);
        }
    }
}

std::int16_t CSlotPicker::HandleClick(CZebAnim* anim, std::int16_t /*picture*/) {
    if (!m_valid || m_done || anim == nullptr) {
        return 0;
    }
    if (anim == m_ok) {
        // The availability test comes first, so a press on the greyed OK is not tracked at all.
        if (!m_okAvailable || TrackButtonPress(m_ok, Picture(kOkPressed), Picture(kOk)) == 0) {
            return 0;
        }
        AnimShowImage(m_ok, Picture(kOk));
        AnimWaitDone(m_ok);
        WaitCursorOn();
        m_done = true;
        // The picker is finished even if this read fails; the caller sees that from the confirmed
        // flag, which then stays 0.
        ReadChosenWork();
        return 1;
    }
    if (anim == m_cancel) {
        if (TrackButtonPress(m_cancel, Picture(kCancelPressed), Picture(kCancel)) == 0) {
            return 0;
        }
        AnimShowImage(m_cancel, Picture(kCancel));
        AnimWaitDone(m_cancel);
        WaitCursorOn();
        m_done = true;
        if (m_labFile != nullptr) {
            m_labFile->SetStayLocal(1, true);
        }
        return 1;
    }
    const std::int16_t slot = SlotOf(anim);
    // Clicks on anims that are not slots, such as the title, and on slots without a painting leave
    // the selection as it was.
    if (slot == kNone || m_table[static_cast<std::size_t>(slot)].chunkId == 0) {
        return 0;
    }
    // Selection and id are set before the double-click test because ReadChosenWork reads the chunk
    // of m_selectedId.
    m_selectedSlot = slot;
    m_selectedId = m_table[static_cast<std::size_t>(slot)].chunkId;
    ShowMarker(slot);
    EnableOk();
    const std::uint32_t now = GetTicks();
    // If slot 3 was selected at tick 1000, another click on it opens the painting while the tick
    // is below 1000 + kDoubleClickTicks. A click on slot 4 instead selects that one and starts a
    // new period.
    if (theLastSelection.slot == slot && now < theLastSelection.until) {
        ReadChosenWork();
        WaitCursorOn();
        m_done = true;
        // Without this, a picker opened right afterwards could take its first click on the same
        // slot as a double click.
        ForgetDoubleClick();
        BuildScanTargets();
        return 1;
    }
    theLastSelection = DoubleClickMemory{slot, now + kDoubleClickTicks};
    BuildScanTargets();
    return 0;
}

void CSlotPicker::ShowMarker(std::int16_t slot) {
    const Rect16& r = m_layout.slots[static_cast<std::size_t>(slot)];
    const PictureSize marker = SizeOfPicture(Picture(kSelectionMarker));
    // Centres the marker on the slot whatever their sizes: for a slot from 100 to 180 and a marker
    // 20 wide, x is 140 - 10 = 130.
    const auto x = static_cast<std::int16_t>((r.left + r.right) / 2 - marker.width / 2);
    const auto y = static_cast<std::int16_t>((r.top + r.bottom) / 2 - marker.height / 2);
    AnimShowImageAt(m_marker, Picture(kSelectionMarker), x, y);
}

void CSlotPicker::EnableOk() {
    if (!m_okAvailable) {
        m_okAvailable = true;
        AnimShowImage(m_ok, Picture(kOk));
    }
}

void CSlotPicker::WaitCursorOn() {
    // The flag keeps the cursor calls paired: at most one begin here, matched by one end in the
    // destructor.
    if (!m_waitCursor) {
        BeginWaitCursor();
        m_waitCursor = true;
    }
}

void CSlotPicker::ReadChosenWork() {
    if (m_labFile == nullptr || !m_labFile->IsOpen() || m_record == nullptr) {
        return;
    }
    const std::int16_t code = ReadWorkChunk(*m_labFile, m_selectedId, *m_record);
    // A failed read is reported and returns before the confirmed flag is set, so the caller must
    // not take the record as loaded.
    if (code != 0) {
        ReportError(code, kErrorTexts, kTextReadingPainting, kErrorPlaces, kPlaceOpening);
        return;
    }
    if (m_confirmed != nullptr) {
        *m_confirmed = 1;
    }
}

void CSlotPicker::BuildScanTargets() {
    if (IsScanning() == 0) {
        return;
    }
    // The list is rebuilt from nothing after every selection, so earlier targets must go or they
    // would be added again.
    ScanClearTargets();
    // The order of adding depends on the selection. With a slot chosen, Cancel and OK come before
    // the used slots; with none, the slots come first, Cancel is last and OK is left out because
    // it cannot be pressed yet.
    if (m_selectedSlot != kNone) {
        ScanAddAnim(-1, m_cancel, 0, 0, 0, 1);
        ScanAddAnim(-1, m_ok, 0, 0, 0, 1);
    }
    for (std::int16_t i = 0; i < SlotCount(); ++i) {
        if (m_table[static_cast<std::size_t>(i)].chunkId != 0) {
            ScanAddAnim(-1, m_slots[static_cast<std::size_t>(i)], 0, 0, 0, 1);
        }
    }
    if (m_selectedSlot == kNone) {
        ScanAddAnim(-1, m_cancel, 0, 0, 0, 1);
    }
    ScanSetHighlight(Picture(kScanHighlight), 0, 0);
}
