/*
 * Runs the panel in which a child drags a new painting's thumbnail into a slot, moves saved ones
 * between slots, or drops them into the trash and takes them out again. HandleClick starts each
 * action: with the mouse it drags at once and a Drop method settles the result by m_hover, while
 * with switch scanning PickUp holds the thumbnail and BuildScanTargets offers the places for it.
 * All of this changes m_slotShows and m_trashStack in memory. OK then calls ApplySlotChanges,
 * which turns them into a new slot table in the lab file; Cancel skips that step. Pictures are
 * recognised by their ids throughout, so an id has to stay the same while the panel is open.
 */
#include "activities/shapelab/file_browser.h"

#include "engine/game_calls.h"
#include "kit/error_report.h"
#include "kit/rect16_ops.h"
#include "platform/message_box.h"

#include <algorithm>

using namespace slot_panel;

namespace {

constexpr const char* kLabFileBusy =
    "Another user with the same name is accessing either the Save or Open dialog.\n"
    "Please try again later.\n";

// Where a container error is told: the text and the place of string lists 986 and 987.
constexpr std::int16_t kTextRemovingThumbnail = 7;
constexpr std::int16_t kTextWritingPainting = 9;
constexpr std::int16_t kTextWritingSlotTable = 5;
constexpr std::int16_t kPlaceSlotTable = 2;
constexpr std::int16_t kPlaceTrash = 3;
constexpr std::int16_t kPlaceSaving = 4;

// The miniature a thumbnail shrinks to over the trash.
constexpr std::int16_t kMiniatureWidth = 40;
constexpr std::int16_t kMiniatureHeight = 30;

} // namespace

CShapeFileBrowser::CShapeFileBrowser(std::int16_t rows, std::int16_t columns,
                                     std::int16_t basePicture, std::int16_t newPicture,
                                     std::int16_t module, const BevelColours& colours,
                                     const WorkRecord* record, CRsrcFile* labFile, bool saveMode,
                                     std::int16_t* confirmed)
    : m_rows(std::clamp<std::int16_t>(rows, 0, kMaxRows)),
      m_columns(std::clamp<std::int16_t>(columns, 0, kMaxColumns)), m_base(basePicture),
      m_newPicture(newPicture), m_module(module), m_saveMode(saveMode), m_confirmed(confirmed),
      m_record(record), m_labFile(labFile) {
    // Rows and columns are clamped above because the per-slot arrays have a fixed size. The
    // caller's flag starts at 0 and turns 1 only after the new slot table is written, so Cancel, a
    // busy file or a failed write all read as not confirmed.
    BeginWaitCursor();
    if (m_confirmed != nullptr) {
        *m_confirmed = 0;
    }
    // A file handed in stays the caller's; without one the browser opens its own, and m_ownLabFile
    // closes it in the destructor.
    if (m_labFile == nullptr) {
        m_ownLabFile = OpenLabFile(m_module, LabFileAccess::Write);
        m_labFile = m_ownLabFile.get();
    }
    if (!m_labFile->IsOpen() || m_labFile->IsReadOnly()) {
        // Another copy of the program (the same child on another computer) has the file.
        EndWaitCursor();
        // Done and not valid together make HandleClick ignore clicks and send the destructor down
        // its short branch, as no anims exist yet.
        m_done = true;
        m_valid = false;
        platform::MessageBox(platform::kNoWindow, kLabFileBusy, "", platform::MB_OK);
        return;
    }
    Open(colours);
    EndWaitCursor();
}

// Builds the panel from back to front data: pictures, layout, panel, thumbnail, slots, buttons and
// trash, and at last the saved thumbnails. The scan targets come at the end because they are
// chosen from what the slots show by then.
void CShapeFileBrowser::Open(const BevelColours& colours) {
    LoadPanelPictures(m_base);
    const PictureSize slot = SizeOfPicture(Picture(kEmptySlot));
    const PictureSize title = SizeOfPicture(Picture(kSaveTitle));
    m_layout = LayOutSlotPanel(m_rows, m_columns, slot, title, SizeOfPicture(Picture(kOk)),
                               SizeOfPicture(Picture(kCancel)));
    m_panel = MakeBevelPanel(&m_layout.panel, &colours);
    if (m_panel == nullptr) {
        m_done = true;
        m_valid = false;
        return;
    }
    const std::int16_t px = m_layout.panel.left;
    const std::int16_t py = m_layout.panel.top;
    m_title = AnimNew(m_layout.title.x, m_layout.title.y, Picture(kSaveTitle));

    // This may replace m_newPicture by the thumbnail frame, so the size is measured and the anim
    // created only afterwards.
    MakeThumbnail();
    const PictureSize thumbnail = SizeOfPicture(m_newPicture);
    // The thumbnail is centred on the height of the title: with a title 50 high and a thumbnail 70
    // high, its top is py + 37 + 25 - 35 = py + 27.
    m_newPlace =
        Point16(static_cast<std::int16_t>(px + 32 + title.width + 15),
                static_cast<std::int16_t>(py + 37 + (title.height >> 1) - (thumbnail.height >> 1)));
    m_newThumbnail = AnimNew(m_newPlace.x, m_newPlace.y, m_newPicture);
    m_newShown = true;

    m_slotShows.fill(kNoPicture);
    const std::int16_t panelPicture = AnimGetImage(m_panel);
    for (std::int16_t i = 0; i < SlotCount(); ++i) {
        const Rect16& r = m_layout.slots[static_cast<std::size_t>(i)];
        m_slotLights[static_cast<std::size_t>(i)] = AnimNew(r.left, r.top, kNoPicture);
        // The empty slot is painted into the panel's own picture, so its place is relative to the
        // panel's corner. The two anims of a slot lie over it and start without a picture: one for
        // the highlight, one for the thumbnail.
        BlitPictureRemapped(Picture(kEmptySlot), panelPicture,
                            static_cast<std::int16_t>(r.left - px),
                            static_cast<std::int16_t>(r.top - py), nullptr);
        m_slotThumbnails[static_cast<std::size_t>(i)] = AnimNew(r.left, r.top, kNoPicture);
    }
    AnimInvalidate(m_panel);

    m_cancel = AnimNew(m_layout.cancel.x, m_layout.cancel.y, Picture(kCancel));
    m_ok = AnimNew(m_layout.ok.x, m_layout.ok.y, Picture(kOkUnavailable));
    m_okShows = Picture(kOkUnavailable);
    const PictureSize trash = SizeOfPicture(Picture(kTrashEmpty));
    const auto trashX = static_cast<std::int16_t>(px + 37);
    // The trash is centred on the button row: with a Cancel button 40 high and a trash 60 high, it
    // starts 10 pixels above buttonsY.
    const auto trashY = static_cast<std::int16_t>(
        m_layout.buttonsY + SizeOfPicture(Picture(kCancel)).height / 2 - trash.height / 2);
    m_trash = AnimNew(trashX, trashY, Picture(kTrashEmpty));
    m_trashShows = Picture(kTrashEmpty);
    m_trashRect = Rect16(trashX, trashY, static_cast<std::int16_t>(trashX + trash.width),
                         static_cast<std::int16_t>(trashY + trash.height));

    LoadSlots();
    WaitTicks(0);
    BuildScanTargets();
}

CShapeFileBrowser::~CShapeFileBrowser() {
    // An invalid browser has no anims or loaded thumbnails to give back, only its file and perhaps
    // the new picture. In the valid case the anims go before the pictures they show are freed.
    if (m_valid) {
        m_ownLabFile.reset();
        for (std::int16_t i = 0; i < SlotCount(); ++i) {
            DisposeAnim(m_slotLights[static_cast<std::size_t>(i)]);
            DisposeAnim(m_slotThumbnails[static_cast<std::size_t>(i)]);
        }
        DisposeAnim(m_title);
        DisposeAnim(m_newThumbnail);
        DisposeAnim(m_ok);
        DisposeAnim(m_cancel);
        DisposeAnim(m_trash);
        CloseBevelPanel(m_panel);
        m_panel = nullptr;
        WaitTicks(0);
        m_palette.Restore();
        if (m_heldHighlight > 0) {
            SpriteFree(m_heldHighlight);
        }
        FreeSlotThumbnails(m_loaded);
        // In save mode the new picture belongs to the browser. Otherwise it is the caller's,
        // unless MakeThumbnail put the thumbnail frame in its place, and that one is freed here in
        // both modes.
        if (m_saveMode || m_newPicture == Picture(kThumbnailFrame)) {
            SpriteFree(m_newPicture);
        }
    } else {
        m_ownLabFile.reset();
        if (m_saveMode && m_newPicture > 0) {
            SpriteFree(m_newPicture);
        }
    }
    // PressOk and PressCancel leave the wait cursor on, so that it stays until everything is
    // closed.
    if (m_waitCursor) {
        EndWaitCursor();
    }
}

CZebAnim* CShapeFileBrowser::SlotThumbnail(std::int16_t slot) const {
    return slot >= 0 && slot < SlotCount() ? m_slotThumbnails[static_cast<std::size_t>(slot)]
                                           : nullptr;
}

const Rect16& CShapeFileBrowser::SlotRect(std::int16_t slot) const {
    // The checked access throws for a number outside the layout's list, -1 included, so callers
    // pass a real slot number.
    return m_layout.slots.at(static_cast<std::size_t>(slot));
}

std::int16_t CShapeFileBrowser::SlotOf(CZebAnim* anim) const {
    return FindAnim(m_slotThumbnails, SlotCount(), anim);
}

void CShapeFileBrowser::LoadSlots() {
    // m_loaded keeps the table as the file had it and is not changed by dragging. ApplySlotChanges
    // and RemoveTrashedChunks look up in it which chunk id a picture came from; a chunk id of 0
    // marks an empty entry.
    m_loaded = LoadSlotThumbnails(m_labFile, m_module, static_cast<std::size_t>(SlotCount()));
    for (std::int16_t i = 0; i < SlotCount(); ++i) {
        const SlotEntry& entry = m_loaded[static_cast<std::size_t>(i)];
        if (entry.chunkId != 0) {
            ShowInSlot(i, entry.picture);
        }
    }
}

// Brings the new picture to slot size. One that already fits is kept as it is; any other is warped
// into the thumbnail frame, which then becomes m_newPicture. If the warp fails, the frame is used
// without a painting in it.
void CShapeFileBrowser::MakeThumbnail() {
    const PictureSize source = SizeOfPicture(m_newPicture);
    const PictureSize slot = SizeOfPicture(Picture(kEmptySlot));
    if (source.width == slot.width && source.height == slot.height) {
        return;
    }
    const PictureSize frame = SizeOfPicture(Picture(kThumbnailFrame));
    // For a frame of 100 x 80 the corners run to (98, 78), and pasting at (1, 1) keeps the
    // painting off the frame's top and left edge.
    const auto right = static_cast<std::int16_t>(frame.width - 2);
    const auto bottom = static_cast<std::int16_t>(frame.height - 2);
    const std::int16_t warped = WarpSpriteToQuad(m_newPicture, Point16(0, 0), Point16(right, 0),
                                                 Point16(right, bottom), Point16(0, bottom));
    // The warped copy is all that is needed from here on, and in save mode nobody else frees the
    // source. Outside save mode it stays with the caller.
    if (m_saveMode) {
        SpriteFree(m_newPicture);
    }
    if (warped > 0) {
        PutIntoThumbnailFrame(warped);
        SpriteFree(warped);
    }
    m_newPicture = Picture(kThumbnailFrame);
}

void CShapeFileBrowser::PutIntoThumbnailFrame(std::int16_t picture) {
    // With the palette item set, the pixels are translated through its remap table; without it
    // they are pasted unchanged. The destructor restores the palette.
    if (m_palette.Set(kThumbnailPaletteItem)) {
        BlitPictureRemapped(picture, Picture(kThumbnailFrame), 1, 1, &m_palette.Remap());
    } else {
        SpritePaste(Picture(kThumbnailFrame), picture, 1, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Clicks

std::int16_t CShapeFileBrowser::HandleClick(CZebAnim* anim, std::int16_t /*picture*/) {
    // Answers 1 when the click led to an action and 0 when it was ignored: an unavailable OK, a
    // button let go elsewhere, an empty slot or an empty trash.
    if (!m_valid || m_done || anim == nullptr) {
        return 0;
    }
    if (anim == m_ok) {
        if (m_okShows != Picture(kOk) ||
            TrackButtonPress(m_ok, Picture(kOkPressed), Picture(kOk)) == 0) {
            return 0;
        }
        PressOk();
        return 1;
    }
    if (anim == m_cancel) {
        if (TrackButtonPress(m_cancel, Picture(kCancelPressed), Picture(kCancel)) == 0) {
            return 0;
        }
        PressCancel();
        return 1;
    }
    if (anim == m_newThumbnail) {
        if (!m_newShown) {
            return 0;
        }
        // Clearing the hover first means that a drag which ends before the mouse is read even once
        // lands nowhere, instead of on the target of the drag before.
        m_hover = kNone;
        if (IsScanning() != 0) {
            PickUp(m_newThumbnail, m_newPicture, HeldFrom::New, kNone);
            return 1;
        }
        AnimToFront(m_newThumbnail);
        // With this false HoverTarget leaves the trash out, so a new painting cannot be thrown
        // away straight from its starting place.
        m_draggingSaved = false;
        DragThumbnail(m_newThumbnail, m_newPicture, false);
        DropNew();
        return 1;
    }
    if (anim == m_trash) {
        if (m_trashStack.empty()) {
            return 0;
        }
        // The trash gives back the latest painting first. From here the picture is in neither the
        // stack nor a slot, so DropFromTrash must put it into one of them.
        const std::int16_t picture = m_trashStack.back();
        m_trashStack.pop_back();
        if (m_trashStack.empty()) {
            PlaceTrash(Picture(kTrashEmpty));
        }
        m_hover = kNone;
        m_draggingSaved = true;
        if (IsScanning() != 0) {
            PickUp(m_trash, picture, HeldFrom::Trash, kNone);
            return 1;
        }
        // The trash anim stays where it is, so a temporary anim carries the picture. It starts
        // small because the drag begins over the trash, and it is disposed before the drop shows
        // the picture in a slot.
        CZebAnim* carried = AnimNew(AnimGetX(m_trash), AnimGetY(m_trash), picture);
        DragThumbnail(carried, picture, true);
        AnimDispose(carried);
        DropFromTrash(picture);
        return 1;
    }
    const std::int16_t slot = SlotOf(anim);
    if (slot == kNone) {
        return 0;
    }
    const std::int16_t picture = m_slotShows[static_cast<std::size_t>(slot)];
    if (picture == kNoPicture) {
        return 0;
    }
    m_hover = kNone;
    m_draggingSaved = true;
    if (IsScanning() != 0) {
        PickUp(anim, picture, HeldFrom::Slot, slot);
        return 1;
    }
    AnimToFront(anim);
    DragThumbnail(anim, picture, false);
    // The slot's own anim was dragged, so its home corner goes along for DropSaved to put it back.
    const Rect16& r = m_layout.slots[static_cast<std::size_t>(slot)];
    DropSaved(anim, picture, Point16(r.left, r.top), slot);
    return 1;
}

void CShapeFileBrowser::PressOk() {
    AnimShowImage(m_ok, Picture(kOk));
    AnimWaitDone(m_ok);
    BeginWaitCursor();
    m_waitCursor = true;
    // Set before the writing starts, so the browser counts as done even when a write fails; the
    // caller's flag tells whether it succeeded.
    m_done = true;
    ApplySlotChanges();
}

void CShapeFileBrowser::PressCancel() {
    AnimShowImage(m_cancel, Picture(kCancel));
    AnimWaitDone(m_cancel);
    BeginWaitCursor();
    m_waitCursor = true;
    m_done = true;
    // Nothing changed: a network installation's copy need not go back.
    m_labFile->SetStayLocal(1, true);
}

// ---------------------------------------------------------------------------------------------
// Dragging

void CShapeFileBrowser::DragThumbnail(CZebAnim* anim, std::int16_t own, bool startSmall) {
    const Rect16 area = AnimBoundsRect(m_panel);
    std::int16_t miniature = 0;
    bool small = startSmall;
    Point16 shownAt(AnimGetX(anim), AnimGetY(anim));
    std::int16_t shownPicture = own;
    std::int16_t x = 0;
    std::int16_t y = 0;
    while (GetMousePos(&x, &y) != 0 && IsEngineRunning() != 0) {
        // Made on the first visit to the trash and reused for later ones in the same drag.
        if (small && miniature == 0) {
            miniature = WarpSpriteToRect(own, kMiniatureHeight, kMiniatureWidth);
            const Rect16 frame(0, 0, kMiniatureWidth, kMiniatureHeight);
            FramePictureRect(miniature, &frame, m_frameColour);
        }
        const std::int16_t picture = small && miniature > 0 ? miniature : own;
        const PictureSize size = SizeOfPicture(picture);
        // The picture is centred on the mouse but kept inside the panel. With a panel from 100 to
        // 500, a thumbnail 80 wide and the mouse at 480, the centred 440 is cut to 420. The left
        // and top limits are applied last and win if the picture is larger than the panel.
        const Point16 place(
            std::max(area.left,
                     std::min<std::int16_t>(static_cast<std::int16_t>(x - size.width / 2),
                                            static_cast<std::int16_t>(area.right - size.width))),
            std::max(area.top,
                     std::min<std::int16_t>(static_cast<std::int16_t>(y - size.height / 2),
                                            static_cast<std::int16_t>(area.bottom - size.height))));
        if (!(place == shownAt) || picture != shownPicture) {
            AnimShowImageAt(anim, picture, place.x, place.y);
            AnimWaitDone(anim);
            shownAt = place;
            shownPicture = picture;
        }
        UpdateHover(x, y, &small);
        WaitTicks(0);
    }
    if (miniature > 0) {
        // The anim must let go of the miniature, and have finished showing the change, before the
        // picture is freed.
        if (AnimGetImage(anim) == miniature) {
            AnimShowImage(anim, kNoPicture);
            AnimWaitDone(anim);
        }
        SpriteFree(miniature);
    }
}

// Finds what lies under the point and sets the highlights to match. A slot that shows a picture is
// no target, and that includes the slot a thumbnail was just dragged from, as m_slotShows still
// names its picture. The trash wins over a slot.
std::int16_t CShapeFileBrowser::HoverTarget(std::int16_t x, std::int16_t y) {
    std::int16_t found = kNone;
    for (std::int16_t i = 0; i < SlotCount(); ++i) {
        const bool over = PointInRect16(x, y, &m_layout.slots[static_cast<std::size_t>(i)]) != 0 &&
                          m_slotShows[static_cast<std::size_t>(i)] == kNoPicture;
        // Every slot is visited even after a hit, so that the ones no longer under the mouse go
        // dark.
        SetSlotHighlight(i, over);
        if (over) {
            found = i;
        }
    }
    if (m_draggingSaved) {
        const bool over = PointInRect16(x, y, &m_trashRect) != 0;
        SetTrashHighlight(over);
        if (over) {
            return kOverTrash;
        }
    }
    return found;
}

void CShapeFileBrowser::UpdateHover(std::int16_t x, std::int16_t y, bool* small) {
    const std::int16_t target = HoverTarget(x, y);
    *small = target == kOverTrash;
    if (target != m_hover) {
        if (m_hover == kOverTrash) {
            SetTrashHighlight(false);
        } else if (m_hover >= 0) {
            SetSlotHighlight(m_hover, false);
        }
    }
    if (target >= 0) {
        SetSlotHighlight(target, true);
    }
    m_hover = target;
}

void CShapeFileBrowser::SetSlotHighlight(std::int16_t slot, bool on) {
    const auto i = static_cast<std::size_t>(slot);
    // HoverTarget asks on every round of a drag, so the anim is touched only when the state really
    // changes.
    if (m_slotLit[i] != on) {
        m_slotLit[i] = on;
        AnimShowImage(m_slotLights[i], on ? Picture(kSlotLit) : kNoPicture);
    }
}

void CShapeFileBrowser::SetTrashHighlight(bool on) {
    const bool lit =
        m_trashShows == Picture(kTrashEmptyLit) || m_trashShows == Picture(kTrashFullLit);
    if (on != lit) {
        // Each lit trash picture must follow its unlit one by exactly one id, since the step is
        // plus or minus 1 for the empty and the full trash alike.
        m_trashShows = static_cast<std::int16_t>(m_trashShows + (on ? 1 : -1));
        AnimShowImage(m_trash, m_trashShows);
    }
}

// The empty and full pictures may differ in size, so the new one is centred where the old one was.
// With a trash from 100 to 140 and a picture 50 wide, the centre is 120 and the new edges are 95
// and 145. m_trashRect follows, because hovering and scanning use it.
void CShapeFileBrowser::PlaceTrash(std::int16_t picture) {
    const PictureSize size = SizeOfPicture(picture);
    const auto centreX = static_cast<std::int16_t>((m_trashRect.left + m_trashRect.right) / 2);
    const auto centreY = static_cast<std::int16_t>((m_trashRect.top + m_trashRect.bottom) / 2);
    const auto x = static_cast<std::int16_t>(centreX - size.width / 2);
    const auto y = static_cast<std::int16_t>(centreY - size.height / 2);
    AnimShowImageAt(m_trash, picture, x, y);
    m_trashShows = picture;
    m_trashRect = Rect16(x, y, static_cast<std::int16_t>(x + size.width),
                         static_cast<std::int16_t>(y + size.height));
}

void CShapeFileBrowser::ShowInSlot(std::int16_t slot, std::int16_t picture) {
    // m_slotShows is what hovering, scanning and saving read; the anim is only the display. The
    // two have to change together.
    m_slotShows[static_cast<std::size_t>(slot)] = picture;
    AnimShowImage(m_slotThumbnails[static_cast<std::size_t>(slot)], picture);
}

void CShapeFileBrowser::EnableOk() {
    // The first change makes OK available, and it stays so even if the child then undoes that
    // change.
    if (m_okShows == Picture(kOkUnavailable)) {
        m_okShows = Picture(kOk);
        AnimShowImage(m_ok, m_okShows);
    }
}

void CShapeFileBrowser::DropNew() {
    // Any target below 0 means no slot was hit, and the thumbnail goes back to its place beside
    // the title.
    if (m_hover < 0) {
        AnimMoveTo(m_newThumbnail, m_newPlace.x, m_newPlace.y);
        return;
    }
    // The starting anim is emptied and sent home. With m_newShown false it can no longer be picked
    // up; from now on the painting moves like a saved one.
    AnimShowImageAt(m_newThumbnail, kNoPicture, m_newPlace.x, m_newPlace.y);
    m_newShown = false;
    AnimToFront(m_slotThumbnails[static_cast<std::size_t>(m_hover)]);
    ShowInSlot(m_hover, m_newPicture);
    SetSlotHighlight(m_hover, false);
    EnableOk();
    PlaySoundId(kSoundPlaced);
}

// Settles a thumbnail dragged out of a slot: into the trash, into another slot, or back where it
// came from when m_hover names neither.
void CShapeFileBrowser::DropSaved(CZebAnim* anim, std::int16_t picture, Point16 place,
                                  std::int16_t sourceSlot) {
    if (m_hover == kOverTrash) {
        SetTrashHighlight(false);
        const Rect16& source = m_layout.slots[static_cast<std::size_t>(sourceSlot)];
        AnimShowImageAt(anim, kNoPicture, source.left, source.top);
        m_slotShows[static_cast<std::size_t>(sourceSlot)] = kNoPicture;
        AnimToFront(anim);
        m_trashStack.push_back(picture);
        PlaceTrash(Picture(kTrashFull));
        PlaySoundId(kSoundTrashed);
        EnableOk();
    } else if (m_hover >= 0) {
        AnimToFront(m_slotThumbnails[static_cast<std::size_t>(m_hover)]);
        // The hovered slot was empty and so cannot be the source; clearing the source afterwards
        // does not wipe the picture just placed.
        ShowInSlot(m_hover, picture);
        SetSlotHighlight(m_hover, false);
        ShowInSlot(sourceSlot, kNoPicture);
        PlaySoundId(kSoundPlaced);
        EnableOk();
    }
    // The anim belongs to its slot whatever happened to the picture, so it returns home after
    // every kind of drop.
    AnimMoveTo(anim, place.x, place.y);
}

// Either shows the picture in a slot or pushes it back on the stack, so it is never lost. OK needs
// no enabling here, as it became available when something was first thrown away.
void CShapeFileBrowser::DropFromTrash(std::int16_t picture) {
    if (m_hover >= 0) {
        AnimToFront(m_slotThumbnails[static_cast<std::size_t>(m_hover)]);
        ShowInSlot(m_hover, picture);
        SetSlotHighlight(m_hover, false);
        PlaySoundId(kSoundPlaced);
    } else {
        if (m_hover == kOverTrash) {
            SetTrashHighlight(false);
            PlaySoundId(kSoundTrashed);
        } else if (IsScanning() != 0) {
            PlaySoundId(kSoundTrashed);
        }
        m_trashStack.push_back(picture);
    }
    // When the last picture has left, HandleClick has already placed the empty trash, so only a
    // remaining stack needs the full one.
    if (!m_trashStack.empty()) {
        PlaceTrash(Picture(kTrashFull));
    }
}

// ---------------------------------------------------------------------------------------------
// Writing what the child arranged

void CShapeFileBrowser::ApplySlotChanges() {
    if (!m_valid || !m_labFile->IsOpen()) {
        return;
    }
    // The table follows the pictures the slots show; the new painting's slot still needs a
    // chunk id.
    SlotTable next{};
    m_newSlot = kNone;
    for (std::int16_t i = 0; i < SlotCount(); ++i) {
        const std::int16_t shown = m_slotShows[static_cast<std::size_t>(i)];
        if (shown == kNoPicture) {
            continue;
        }
        if (shown == m_newPicture) {
            m_newSlot = i;
            continue;
        }
        // The picture id leads back to the chunk it was loaded from. If the thumbnail of chunk 101
        // moved from slot 0 to slot 2, next[2] gets that entry and next[0] stays empty; the chunk
        // itself is not rewritten.
        const auto held = std::find_if(m_loaded.begin(), m_loaded.end(), [&](const SlotEntry& e) {
            return e.chunkId != 0 && e.picture == shown;
        });
        if (held != m_loaded.end()) {
            next[static_cast<std::size_t>(i)] = *held;
        }
    }
    m_nextTable = next;
    if (m_newSlot != kNone && !WriteWorkChunks()) {
        return;
    }
    if (!WriteSlotTable()) {
        return;
    }
    if (m_confirmed != nullptr) {
        *m_confirmed = 1;
    }
    RemoveTrashedChunks();
}

std::int16_t CShapeFileBrowser::NewChunkId() const {
    // An id neither the old table nor the new one names, so that nothing the file shows now is
    // overwritten before the new table is in place; failing that, one a trashed painting frees.
    const auto named = [](const SlotTable& table, std::int16_t id) {
        return std::any_of(table.begin(), table.end(),
                           [id](const SlotEntry& e) { return e.chunkId == id; });
    };
    // With m_module 100 and six slots the candidates are 100 to 105. If the old table names all
    // six and the child trashed 103, the first pass finds nothing and the second answers 103. The
    // new painting's slot has no entry yet, so the new table names at most five and one is always
    // left.
    for (const bool avoidOld : {true, false}) {
        for (std::int16_t k = 0; k < SlotCount(); ++k) {
            const auto id = static_cast<std::int16_t>(m_module + k);
            if (!named(m_nextTable, id) && !(avoidOld && named(m_loaded, id))) {
                return id;
            }
        }
    }
    return 0;
}

bool CShapeFileBrowser::WriteWorkChunks() {
    const std::int16_t id = NewChunkId();
    if (id == 0 || m_record == nullptr) {
        return false;
    }
    // The painting first, then its thumbnail: a table naming them is written only once both are
    // whole.
    if (const std::int16_t code = WriteWorkChunk(*m_labFile, id, *m_record); code != 0) {
        ReportError(code, kErrorTexts, kTextWritingPainting, kErrorPlaces, kPlaceSaving);
        return false;
    }
    if (m_labFile->WritePicture(m_newPicture, id) == 0) {
        return false;
    }
    // The entry is made only after both writes succeeded, so m_nextTable never names a chunk that
    // is not whole.
    m_nextTable[static_cast<std::size_t>(m_newSlot)] = SlotEntry{m_newPicture, id};
    return true;
}

bool CShapeFileBrowser::WriteSlotTable() {
    const std::int16_t code = StoreSlotTable(*m_labFile, m_module, m_nextTable);
    if (code != 0) {
        ReportError(code, kErrorTexts, kTextWritingSlotTable, kErrorPlaces, kPlaceSlotTable);
        return false;
    }
    return true;
}

// Runs after the new table is written, so no table in use names the chunks it deletes. The first
// error ends the work, and the trashed paintings after it keep their chunks.
void CShapeFileBrowser::RemoveTrashedChunks() {
    for (const std::int16_t picture : m_trashStack) {
        const auto entry = std::find_if(m_loaded.begin(), m_loaded.end(), [&](const SlotEntry& e) {
            return e.chunkId != 0 && e.picture == picture;
        });
        // The new painting may lie in the trash too; it was never loaded from the file, so there
        // is no chunk to delete.
        if (entry == m_loaded.end()) {
            continue;
        }
        const std::int16_t id = entry->chunkId;
        if (std::any_of(m_nextTable.begin(), m_nextTable.end(),
                        [id](const SlotEntry& e) { return e.chunkId == id; })) {
            continue; // the new painting took its place
        }
        if (const std::int16_t code = DeleteWorkChunk(*m_labFile, id); code != 0) {
            ReportError(code, kErrorTexts, kTextWritingPainting, kErrorPlaces, kPlaceSaving);
            return;
        }
        if (const std::int16_t code = m_labFile->DeleteResources(kThumbnailChunk, id, id);
            code != 0) {
            ReportError(code, kErrorTexts, kTextRemovingThumbnail, kErrorPlaces, kPlaceTrash);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Switch scanning

void CShapeFileBrowser::PickUp(CZebAnim* anim, std::int16_t picture, HeldFrom from,
                               std::int16_t slot) {
    m_holding = true;
    m_held = Held{anim, picture, Point16(AnimGetX(anim), AnimGetY(anim)), from, slot};
    // The highlight shows the held thumbnail inside the scanning ring.
    const PictureSize thumbnail = SizeOfPicture(picture);
    const PictureSize ring = SizeOfPicture(Picture(kScanHighlight));
    // The picture is large enough for both parts, each centred in it. A thumbnail of 100 x 75 and
    // a ring of 110 x 85 give 110 x 85, with the thumbnail at (5, 5) and the ring at (0, 0).
    const auto width = std::max(thumbnail.width, ring.width);
    const auto height = std::max(thumbnail.height, ring.height);
    // The highlight of an earlier pick-up is freed here and the last one in the destructor.
    if (m_heldHighlight > 0) {
        SpriteFree(m_heldHighlight);
    }
    m_heldHighlight = MakePicture(width, height);
    if (m_heldHighlight > 0) {
        CopyPictureRectTransparent(
            picture, Rect16(0, 0, thumbnail.width, thumbnail.height), m_heldHighlight,
            Point16(static_cast<std::int16_t>((width - thumbnail.width) / 2),
                    static_cast<std::int16_t>((height - thumbnail.height) / 2)));
        CopyPictureRectTransparent(Picture(kScanHighlight), Rect16(0, 0, ring.width, ring.height),
                                   m_heldHighlight,
                                   Point16(static_cast<std::int16_t>((width - ring.width) / 2),
                                           static_cast<std::int16_t>((height - ring.height) / 2)));
        ScanSetHighlight(m_heldHighlight, 0, 0);
    }
    // The thumbnail's own anim is moved 640 pixels to the right while the highlight shows it;
    // m_held.place keeps the place to return to. The trash anim is the bin itself and stays.
    if (from != HeldFrom::Trash) {
        AnimMoveTo(anim, static_cast<std::int16_t>(m_held.place.x + 640), m_held.place.y);
    }
    BuildScanTargets();
}

// Turns the number of a scan target into what choosing it means: a slot number, kScanBack or
// kScanTrash. A number without an entry gives kNone.
std::int16_t CShapeFileBrowser::ScanTargetMeaning(std::int16_t scanSlot) const {
    for (const auto& [target, meaning] : m_scanMeanings) {
        if (target == scanSlot) {
            return meaning;
        }
    }
    return kNone;
}

void CShapeFileBrowser::AddScanPoint(const Rect16& at, std::int16_t meaning) {
    const std::int16_t target =
        ScanAddPoint(-1, static_cast<std::int16_t>((at.left + at.right) / 2),
                     static_cast<std::int16_t>((at.top + at.bottom) / 2), 0, 1);
    // A refused target gets no entry, so that a negative number never has a meaning.
    if (target >= 0) {
        m_scanMeanings.emplace_back(target, meaning);
    }
}

void CShapeFileBrowser::BuildScanTargets() {
    if (IsScanning() == 0) {
        return;
    }
    // The targets and their meanings are cleared together, as the old meanings would otherwise be
    // found under the new target numbers.
    ScanClearTargets();
    m_scanMeanings.clear();
    if (!m_holding) {
        // Only the first SlotCount() entries belong to slots of this panel. The new painting is
        // offered only while one of them is empty, since it would have nowhere to go.
        const auto used = std::count_if(m_slotShows.begin(), m_slotShows.begin() + SlotCount(),
                                        [](std::int16_t shown) { return shown != kNoPicture; });
        if (m_newShown && used < SlotCount()) {
            ScanAddAnim(-1, m_newThumbnail, 0, 0, 0, 1);
        }
        for (std::int16_t i = 0; i < SlotCount(); ++i) {
            if (m_slotShows[static_cast<std::size_t>(i)] != kNoPicture) {
                ScanAddAnim(-1, m_slotThumbnails[static_cast<std::size_t>(i)], 0, 0, 0, 1);
            }
        }
        if (!m_trashStack.empty()) {
            ScanAddAnim(-1, m_trash, 0, 0, 0, 1);
        }
        ScanAddAnim(-1, m_cancel, 0, 0, 0, 1);
        if (m_okShows == Picture(kOk)) {
            ScanAddAnim(-1, m_ok, 0, 0, 0, 1);
        }
        ScanSetHighlight(Picture(kScanHighlight), 0, 0);
        return;
    }
    // A new painting can go back to its starting place but not into the trash; one from a slot or
    // the trash gets the trash as a target instead.
    if (m_held.from == HeldFrom::New) {
        const PictureSize size = SizeOfPicture(m_held.picture);
        AddScanPoint(Rect16(m_newPlace.x, m_newPlace.y,
                            static_cast<std::int16_t>(m_newPlace.x + size.width),
                            static_cast<std::int16_t>(m_newPlace.y + size.height)),
                     kScanBack);
    } else {
        AddScanPoint(m_trashRect, kScanTrash);
    }
    for (std::int16_t i = 0; i < SlotCount(); ++i) {
        // The slot the thumbnail came from still shows a picture in m_slotShows, so it is let in
        // by number to allow putting it back. For one from the title or the trash m_held.slot is
        // kNone, and only empty slots are offered.
        if (m_slotShows[static_cast<std::size_t>(i)] == kNoPicture || i == m_held.slot) {
            AddScanPoint(m_layout.slots[static_cast<std::size_t>(i)], i);
        }
    }
}
