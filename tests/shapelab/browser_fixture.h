// The Save and Open panels on a started engine: the panels' pictures in the home module (each a
// solid colour of its own), a lab file in a fresh user folder, saved paintings put into it, and
// clicks and drags given to the engine as the view gives them.
#pragma once

#include "activities/shapelab/lab_file.h"
#include "activities/shapelab/work_record.h"
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/scan_list.h"
#include "kit/bevel_panel.h"
#include "kit/rect16_ops.h"
#include "kit/stage_rsrc_host.h"
#include "media/sound_mgr.h"
#include "platform/display.h"
#include "platform/little_endian.h"
#include "stage_kit_fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <vector>

namespace browser_test {

// The pictures' sizes, as the lab's own are.
inline constexpr std::int16_t kSlotWidth = 56;
inline constexpr std::int16_t kSlotHeight = 62;
inline constexpr std::int16_t kBase = 930;
// Colours: the thumbnail frame (whose inside a thumbnail covers), the empty slot, the lit slot.
inline constexpr std::uint8_t kFrameColour = 40;
inline constexpr std::uint8_t kEmptySlotColour = 42;
inline constexpr std::uint8_t kLitSlotColour = 43;
inline constexpr std::int16_t kRows = 4;
inline constexpr std::int16_t kColumns = 5;

inline const BevelColours kPanelColours{71, 84, 83, 25, 83};

// The chunk files' folders: the user's own in the test's machine.
class LabHost : public StageRsrcFileHost {
public:
    explicit LabHost(std::string folder) : m_folder(std::move(folder)) {}
    bool IsNetworkInstall() override { return false; }
    std::string ProgramFolder() override { return m_folder; }
    std::string CurrentUserFolder() override { return m_folder; }
    std::optional<std::string> NetworkUserFolder() override { return std::nullopt; }

private:
    std::string m_folder;
};

inline std::vector<enginetest::FixtureItem> PanelPictures() {
    using enginetest::SolidPicture;
    std::vector<enginetest::FixtureItem> items = {
        SolidPicture(1930, kSlotWidth, kSlotHeight, kFrameColour),
        SolidPicture(1931, kSlotWidth + 10, kSlotHeight + 10, 41),
        SolidPicture(1932, kSlotWidth, kSlotHeight, kEmptySlotColour),
        SolidPicture(1933, kSlotWidth, kSlotHeight, kLitSlotColour),
        SolidPicture(1939, 220, 34, 49),
        SolidPicture(1940, 220, 34, 50),
        SolidPicture(1945, kSlotWidth + 10, kSlotHeight + 10, 55),
    };
    for (std::uint16_t id = 1934; id <= 1938; ++id) {
        items.push_back(SolidPicture(id, 76, 30, static_cast<std::uint8_t>(id - 1890)));
    }
    for (std::uint16_t id = 1941; id <= 1944; ++id) {
        items.push_back(SolidPicture(id, 40, 50, static_cast<std::uint8_t>(id - 1890)));
    }
    return items;
}

// An 'IN#' item of words.
inline enginetest::FixtureItem Words(std::uint16_t id, const std::vector<std::int16_t>& words) {
    std::vector<std::uint8_t> bytes(words.size() * 2);
    for (std::size_t i = 0; i < words.size(); ++i) {
        platform::WriteLeU16(bytes.data() + 2 * i, static_cast<std::uint16_t>(words[i]));
    }
    return {"IN#", id, bytes};
}

class BrowserTest : public kit_test::StageKitTest {
protected:
    explicit BrowserTest(std::vector<enginetest::FixtureItem> extra = {})
        : StageKitTest(WithPictures(std::move(extra))), m_folder(m_home.Path() / "user"),
          m_host(m_folder.string() + "/") {
        std::filesystem::create_directories(m_folder);
        m_engine->Sound()->SetStartListener(
            [this](std::int32_t id, std::int32_t /*channel*/) { m_startedSounds.push_back(id); });
    }
    ~BrowserTest() override { m_engine->Sound()->SetStartListener({}); }

    // The sounds started since the last call, by their module-relative ids.
    std::vector<std::int32_t> TakeStartedSounds() {
        std::vector<std::int32_t> ids;
        for (const std::int32_t id : m_startedSounds) {
            ids.push_back(id % 1000);
        }
        m_startedSounds.clear();
        return ids;
    }

    static std::vector<enginetest::FixtureItem>
    WithPictures(std::vector<enginetest::FixtureItem> extra) {
        std::vector<enginetest::FixtureItem> items = PanelPictures();
        // Placed in a slot (898) and put in the trash (899).
        items.push_back(enginetest::SolidSound(1898, 200, 140));
        items.push_back(enginetest::SolidSound(1899, 200, 120));
        items.insert(items.end(), extra.begin(), extra.end());
        return items;
    }

    std::filesystem::path LabPath() const { return m_folder / "Mod3000.rsc"; }

    std::unique_ptr<CRsrcFile> OpenLab(bool readOnly = false) {
        return std::make_unique<CRsrcFile>(m_host, kLabModule, nullptr, RsrcFolder::User, 0,
                                           readOnly);
    }

    // A painting's record whose canvas is one colour.
    static std::unique_ptr<WorkRecord> Record(std::uint8_t colour) {
        auto record = std::make_unique<WorkRecord>();
        record->SetPaintType(3);
        record->SetPaletteSet(2);
        for (std::uint8_t& pixel : record->Canvas()) {
            pixel = colour;
        }
        return record;
    }

    // Stores a saved painting in slot `slot` of the table as the panels left it: its record,
    // a thumbnail of one colour and the table entry.
    static void SavePainting(CRsrcFile& lab, std::int16_t slot, std::int16_t id,
                             std::uint8_t colour) {
        ASSERT_EQ(WriteWorkChunk(lab, id, *Record(colour)), 0);
        std::vector<std::uint8_t> thumbnail(4 + kSlotWidth * kSlotHeight, colour);
        platform::WriteLeU16(thumbnail.data(), kSlotWidth);
        platform::WriteLeU16(thumbnail.data() + 2, kSlotHeight);
        ASSERT_EQ(lab.DeleteResources(kThumbnailChunk, id, id), 0);
        ASSERT_EQ(lab.AddResourceData(thumbnail.data(), static_cast<std::int32_t>(thumbnail.size()),
                                      kThumbnailChunk, id),
                  0);
        SlotTable table = StoredTable(lab);
        table[static_cast<std::size_t>(slot)] = SlotEntry{0, id};
        ASSERT_EQ(StoreSlotTable(lab, kLabModule, table), 0);
    }

    // The slot table as the file holds it, every entry as stored.
    static SlotTable StoredTable(CRsrcFile& lab) {
        if (!lab.HasResource(kSlotChunk, kLabModule)) {
            return SlotTable{};
        }
        Handle handle = lab.LoadResource(kSlotChunk, kLabModule);
        const SlotTable table =
            DecodeSlotTable(std::span<const std::uint8_t>(*handle, GetHandleSize(handle)));
        lab.ReleaseResource(handle);
        return table;
    }

    std::vector<char> FileBytes() const {
        std::ifstream in(LabPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A program picture of the painting's size in one colour.
    static std::int16_t Painting(std::uint8_t colour) {
        const std::int16_t id = SpriteNew(349, 395, 1);
        std::uint8_t* bits = SpriteGetBits(id);
        std::fill(bits, bits + SpriteGetStride(id) * 395, colour);
        SpriteReleaseBits(id);
        return id;
    }

    static platform::Point Centre(CZebAnim* anim) {
        const Rect16 r = AnimBoundsRect(anim);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static platform::Point Centre(const Rect16& r) {
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // A press on the anim as the engine takes it in, its release waiting; then the panel's
    // click handler.
    template <typename Panel> std::int16_t Click(Panel& panel, CZebAnim* anim) {
        const platform::Point at = Centre(anim);
        m_platform->mouseMove(m_window, at);
        m_platform->mouseDown(m_window, at);
        m_platform->mouseUp(m_window, at);
        m_engine->OnMouseDown(at);
        const std::int16_t taken = panel.HandleClick(anim, AnimGetImage(anim));
        FlushInput(kAllInput);
        return taken;
    }

    // A press on the anim, held while the pointer moves to `to` (and `during` runs there),
    // then released.
    template <typename Panel>
    std::int16_t Drag(Panel& panel, CZebAnim* anim, platform::Point to,
                      const std::function<void()>& during = {}) {
        const platform::Point from = Centre(anim);
        m_platform->mouseMove(m_window, from);
        m_platform->mouseDown(m_window, from);
        m_engine->OnMouseDown(from);
        int step = 0;
        m_platform->setLookHook([&] {
            ++step;
            if (step == 2) {
                m_platform->mouseMove(m_window, to);
            } else if (step == 12) {
                if (during) {
                    during();
                }
                m_platform->mouseUp(m_window, to);
            }
        });
        const std::int16_t taken = panel.HandleClick(anim, AnimGetImage(anim));
        m_platform->setLookHook(nullptr);
        FlushInput(kAllInput);
        return taken;
    }

    // The pixel the window shows at a stage point.
    std::uint8_t Shown(platform::Point at) {
        UpdateStage(0);
        const platform::ClientPixels* shown = platform::GetClientPixels(m_window);
        return shown
            ->pixels[static_cast<std::size_t>(at.y) * static_cast<std::size_t>(shown->width) +
                     static_cast<std::size_t>(at.x)];
    }

    // Switch scanning on in the user's preferences, taken up when the module is entered again.
    void TurnScanningOn() {
        std::array<std::uint8_t, 284> prefs{};
        CopyPrefsTo(prefs.data());
        prefs[24] = 1;
        CopyPrefsFrom(prefs.data());
        GoToModule(2);
        GoToModule(1);
    }

    // The stage points of the scanning targets, in scanning order.
    std::vector<POINT> TargetPoints() {
        std::vector<POINT> points;
        for (std::int32_t slot = 0; slot < 100; ++slot) {
            if (const CScanTarget* target = m_engine->Scanning()->GetAt(slot)) {
                points.push_back(target->GetPoint());
            }
        }
        return points;
    }

    std::filesystem::path m_folder;
    LabHost m_host;
    std::vector<std::int32_t> m_startedSounds;
};

} // namespace browser_test
