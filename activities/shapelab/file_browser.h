// The Save browser of the painting screen: a modal panel with a grid of slots holding the
// thumbnails of the child's saved paintings, the thumbnail of the painting being saved, a trash
// can, OK and Cancel. The child drags the new thumbnail onto an empty slot, moves saved ones to
// other empty slots or into the trash and takes them out again; only OK writes the changes to
// the lab file. The painting screen forwards every anim click to HandleClick until Done().
#pragma once

#include "activities/shapelab/lab_file.h"
#include "activities/shapelab/slot_panel.h"
#include "activities/shapelab/work_record.h"
#include "kit/bevel_panel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CZebAnim;

class CShapeFileBrowser {
public:
    // Opens the panel over the stage. `newPicture` is the painting's picture (taken over and
    // freed when `saveMode` is set); `record` is what OK stores for it and must outlive the
    // browser. Without a lab file the child's own is opened here, for writing; when another
    // copy of the program holds it, the panel says so and does not open (Done() at once).
    // *confirmed becomes 1 once the changes are written.
    CShapeFileBrowser(std::int16_t rows, std::int16_t columns, std::int16_t basePicture,
                      std::int16_t newPicture, std::int16_t module, const BevelColours& colours,
                      const WorkRecord* record, CRsrcFile* labFile, bool saveMode,
                      std::int16_t* confirmed);
    ~CShapeFileBrowser();
    CShapeFileBrowser(const CShapeFileBrowser&) = delete;
    CShapeFileBrowser& operator=(const CShapeFileBrowser&) = delete;

    // A click on one of the panel's anims; 1 when the browser took it.
    std::int16_t HandleClick(CZebAnim* anim, std::int16_t picture);
    // OK or Cancel was pressed, or the panel did not open.
    bool Done() const { return m_done; }
    bool Valid() const { return m_valid; }

    // The panel's parts, for the painting screen's tests and the desktop play-through.
    CZebAnim* SlotThumbnail(std::int16_t slot) const;
    const Rect16& SlotRect(std::int16_t slot) const;
    CZebAnim* NewThumbnail() const { return m_newThumbnail; }
    CZebAnim* Trash() const { return m_trash; }
    CZebAnim* Ok() const { return m_ok; }
    CZebAnim* Cancel() const { return m_cancel; }
    const Rect16& TrashRect() const { return m_trashRect; }

    // While switch scanning: what the point target in a scan slot stands for once a thumbnail
    // is picked up (a slot, kScanBack or kScanTrash), or kNone.
    static constexpr std::int16_t kScanBack = -3;
    static constexpr std::int16_t kScanTrash = -2;
    std::int16_t ScanTargetMeaning(std::int16_t scanSlot) const;

private:
    static constexpr std::int16_t kNone = -1;
    static constexpr std::int16_t kOverTrash = -2;

    std::int16_t Picture(std::int16_t offset) const {
        return static_cast<std::int16_t>(m_base + offset);
    }
    std::int16_t SlotCount() const { return static_cast<std::int16_t>(m_rows * m_columns); }
    std::int16_t SlotOf(CZebAnim* anim) const;

    void Open(const BevelColours& colours);
    void LoadSlots();
    void MakeThumbnail();
    void PutIntoThumbnailFrame(std::int16_t picture);

    // Drags the anim with the pointer inside the panel until the button is released; with
    // `startSmall` (or over the trash) it shows a small framed copy of its picture.
    void DragThumbnail(CZebAnim* anim, std::int16_t picture, bool startSmall);
    void UpdateHover(std::int16_t x, std::int16_t y, bool* small);
    std::int16_t HoverTarget(std::int16_t x, std::int16_t y);
    void SetSlotHighlight(std::int16_t slot, bool on);
    void SetTrashHighlight(bool on);
    void PlaceTrash(std::int16_t picture);
    void ShowInSlot(std::int16_t slot, std::int16_t picture);
    void EnableOk();
    void DropNew();
    void DropSaved(CZebAnim* anim, std::int16_t picture, Point16 place, std::int16_t sourceSlot);
    void DropFromTrash(std::int16_t picture);

    // Switch scanning: a switch press on a thumbnail picks it up (the lab offers no handler for
    // the point targets then offered, so it stays held).
    enum class HeldFrom : std::uint8_t { New, Trash, Slot };
    void PickUp(CZebAnim* anim, std::int16_t picture, HeldFrom from, std::int16_t slot);
    void BuildScanTargets();
    void AddScanPoint(const Rect16& at, std::int16_t meaning);

    void PressOk();
    void PressCancel();
    // On OK: the new painting and its thumbnail go into the file, then the slot table as the
    // child arranged it, then the chunks of the paintings thrown away. A process stopped at any
    // point leaves a file whose table names only whole paintings.
    void ApplySlotChanges();
    std::int16_t NewChunkId() const;
    bool WriteWorkChunks();
    bool WriteSlotTable();
    void RemoveTrashedChunks();

    std::int16_t m_rows{0};
    std::int16_t m_columns{0};
    std::int16_t m_base{0};
    std::int16_t m_newPicture{0};
    std::int16_t m_module{0};
    std::int16_t m_hover{kNone};
    bool m_done{false};
    bool m_draggingSaved{false};
    bool m_saveMode{false};
    bool m_valid{true};
    bool m_waitCursor{false};
    std::int16_t* m_confirmed{nullptr};
    const WorkRecord* m_record{nullptr};

    SlotPanelLayout m_layout;
    CZebAnim* m_panel{nullptr};
    CZebAnim* m_title{nullptr};
    std::array<CZebAnim*, slot_panel::kMaxSlots> m_slotLights{};
    std::array<CZebAnim*, slot_panel::kMaxSlots> m_slotThumbnails{};
    CZebAnim* m_ok{nullptr};
    CZebAnim* m_cancel{nullptr};
    CZebAnim* m_trash{nullptr};
    CZebAnim* m_newThumbnail{nullptr};
    // What the anims show once their queued steps have run.
    std::array<std::int16_t, slot_panel::kMaxSlots> m_slotShows{};
    std::array<bool, slot_panel::kMaxSlots> m_slotLit{};
    std::int16_t m_trashShows{0};
    std::int16_t m_okShows{0};
    bool m_newShown{false};
    Rect16 m_trashRect;
    Point16 m_newPlace;
    // Thumbnails thrown away, the last on top.
    std::vector<std::int16_t> m_trashStack;
    // The colour of the frame around a dragged thumbnail's small copy.
    std::uint8_t m_frameColour{25};

    struct Held {
        CZebAnim* anim{nullptr};
        std::int16_t picture{0};
        Point16 place;
        HeldFrom from{HeldFrom::New};
        std::int16_t slot{-1};
    };
    bool m_holding{false};
    Held m_held;
    // The scan highlight made for a held thumbnail, and the point targets' meanings.
    std::int16_t m_heldHighlight{0};
    std::vector<std::pair<std::int16_t, std::int16_t>> m_scanMeanings;

    ThumbnailPalette m_palette;
    std::unique_ptr<CRsrcFile> m_ownLabFile;
    CRsrcFile* m_labFile{nullptr};
    // The slot table as loaded, with each saved painting's thumbnail picture; the table OK
    // writes, and the slot the new thumbnail was put in.
    SlotTable m_loaded{};
    SlotTable m_nextTable{};
    std::int16_t m_newSlot{kNone};
};
