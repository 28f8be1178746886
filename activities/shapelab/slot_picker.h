// The Open slot picker of the painting screen: a modal panel with the grid of the child's saved
// paintings. The child picks a thumbnail and confirms with OK or a second click on it within
// half a second; the painting's work record is then read. The painting screen forwards every
// anim click to HandleClick until Done().
#pragma once

#include "activities/shapelab/lab_file.h"
#include "activities/shapelab/slot_panel.h"
#include "activities/shapelab/work_record.h"
#include "kit/bevel_panel.h"

#include <array>
#include <cstdint>
#include <memory>

class CZebAnim;

class CSlotPicker {
public:
    // Opens the panel over the stage. The chosen painting is read into `record`, which must
    // outlive the picker; *confirmed becomes 1 once it was read. Without a lab file the child's
    // own is opened here, read-only.
    CSlotPicker(std::int16_t rows, std::int16_t columns, std::int16_t basePicture,
                std::int16_t module, const BevelColours& colours, WorkRecord* record,
                CRsrcFile* labFile, std::int16_t* confirmed);
    ~CSlotPicker();
    CSlotPicker(const CSlotPicker&) = delete;
    CSlotPicker& operator=(const CSlotPicker&) = delete;

    // A click on one of the panel's anims; 1 when the picker took it (a first click on a
    // thumbnail only selects it and answers 0).
    std::int16_t HandleClick(CZebAnim* anim, std::int16_t picture);
    bool Done() const { return m_done; }
    bool Valid() const { return m_valid; }
    std::int16_t SelectedSlot() const { return m_selectedSlot; }

    // The panel's parts, for tests and the desktop play-through.
    CZebAnim* Slot(std::int16_t slot) const;
    const Rect16& SlotRect(std::int16_t slot) const;
    CZebAnim* Ok() const { return m_ok; }
    CZebAnim* Cancel() const { return m_cancel; }
    CZebAnim* Marker() const { return m_marker; }

    // Forgets the last selection a second click would open (the memory is the program's, kept
    // from one picker to the next).
    static void ForgetDoubleClick();

private:
    static constexpr std::int16_t kNone = -1;
    // A second selection of the same slot within this many ticks opens it.
    static constexpr std::uint32_t kDoubleClickTicks = 30;

    std::int16_t Picture(std::int16_t offset) const {
        return static_cast<std::int16_t>(m_base + offset);
    }
    std::int16_t SlotCount() const { return static_cast<std::int16_t>(m_rows * m_columns); }
    std::int16_t SlotOf(CZebAnim* anim) const;

    void Open(const BevelColours& colours);
    void LoadSlots();
    void ShowMarker(std::int16_t slot);
    void EnableOk();
    void WaitCursorOn();
    void ReadChosenWork();
    void BuildScanTargets();

    std::int16_t m_rows{0};
    std::int16_t m_columns{0};
    std::int16_t m_base{0};
    std::int16_t m_module{0};
    std::int16_t m_selectedSlot{kNone};
    std::int16_t m_selectedId{0};
    bool m_done{false};
    bool m_valid{true};
    bool m_waitCursor{false};
    std::int16_t* m_confirmed{nullptr};
    WorkRecord* m_record{nullptr};

    SlotPanelLayout m_layout;
    CZebAnim* m_panel{nullptr};
    CZebAnim* m_title{nullptr};
    std::array<CZebAnim*, slot_panel::kMaxSlots> m_slots{};
    CZebAnim* m_ok{nullptr};
    CZebAnim* m_cancel{nullptr};
    CZebAnim* m_marker{nullptr};
    bool m_okAvailable{false};

    ThumbnailPalette m_palette;
    std::unique_ptr<CRsrcFile> m_ownLabFile;
    CRsrcFile* m_labFile{nullptr};
    // The slot table as loaded, with each saved painting's thumbnail picture.
    SlotTable m_table{};
};
