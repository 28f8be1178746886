// The checkout counter and the announcer in the whole program's store, with the pictures,
// scripts and speech the build makes: what the child sees and hears as the first customer comes
// in and orders, and as a thing from the shelf arrives on the counter. Run with
// BREL_WRITE_COUNTER_FRAMES=<folder> it also writes those screens as PNG files there.
#include "activities/tradestore/announcer.h"
#include "activities/tradestore/item_catalogue.h"
#include "activities/tradestore/price_shelf.h"
#include "activities/tradestore/store_counter.h"
#include "activities/tradestore/store_module.h"
#include "engine/game_calls.h"
#include "frame_png.h"
#include "resources/built_module_file.h"
#include "shell/program_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace shelltest {
namespace {

constexpr std::int16_t kStoreModule = 5;

class CounterProgramTest : public ProgramFixture {
protected:
    const platform::headless::CapturedFrame& Screen(const std::string& name) {
        return ShowWholeStage(m_platform.backend(), "BREL_WRITE_COUNTER_FRAMES", name);
    }

    // A point of picture id that it draws (not transparent), the nearest to its middle.
    static std::optional<Point16> DrawnPoint(std::int16_t id) {
        static const BuiltModuleFile store(kStoreModule);
        const auto picture = store.Picture(id);
        if (!picture) {
            return std::nullopt;
        }
        const std::int32_t stride = (picture->width + 3) & ~3;
        const std::int32_t cx = picture->width / 2;
        const std::int32_t cy = picture->height / 2;
        std::optional<Point16> best;
        std::int32_t bestDistance = 0;
        for (std::int32_t y = 0; y < picture->height; ++y) {
            for (std::int32_t x = 0; x < picture->width; ++x) {
                const std::int32_t distance = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (picture->pixels[static_cast<std::size_t>(y * stride + x)] != 0 &&
                    (!best || distance < bestDistance)) {
                    best = Point16{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
                    bestDistance = distance;
                }
            }
        }
        return best;
    }

    // Whether the window shows the anim's own picture at the point of it (the drawn point
    // nearest its middle when none is given).
    static void ExpectShown(const platform::headless::CapturedFrame& frame, CZebAnim* anim,
                            std::optional<Point16> at = std::nullopt) {
        ASSERT_NE(anim, nullptr);
        static const BuiltModuleFile store(kStoreModule);
        const auto picture = store.Picture(AnimGetImage(anim));
        ASSERT_TRUE(picture.has_value()) << "picture " << AnimGetImage(anim);
        if (!at) {
            at = DrawnPoint(AnimGetImage(anim));
            ASSERT_TRUE(at.has_value());
        }
        const std::int32_t stride = (picture->width + 3) & ~3;
        const std::uint8_t own = picture->pixels[static_cast<std::size_t>(at->y * stride + at->x)];
        EXPECT_NE(own, 0);
        EXPECT_EQ(frame.indexAt(AnimGetX(anim) + at->x, AnimGetY(anim) + at->y), own)
            << "picture " << AnimGetImage(anim) << " at " << AnimGetX(anim) << ", "
            << AnimGetY(anim);
    }

    bool Said(std::int16_t phrase) const {
        return SoundStarted(1000 * kStoreModule + phrase + g_storeCounter->VoiceOffset());
    }
};

TEST_F(CounterProgramTest, TheCustomerOrdersAndWhatArrivesStandsInFrontOfIt) {
    Start();
    m_title.GoToModule(kStoreModule);
    // Until the customer has ordered and the store has said what to do (240 ends the first
    // sale's prompt), then while it waits for the child, before any reminder.
    constexpr std::int16_t kPromptDone = 240;
    for (int wait = 0; wait < 200 && !SoundStarted(1000 * kStoreModule + kPromptDone); ++wait) {
        RunFor(100);
    }
    ASSERT_TRUE(SoundStarted(1000 * kStoreModule + kPromptDone));
    RunFor(5000);
    ASSERT_NE(g_storeCounter, nullptr);
    ASSERT_NE(g_storeModule, nullptr);

    // The customer's greeting in its own voice.
    EXPECT_TRUE(Said(71) || Said(72) || Said(73) || Said(74));
    const auto& ordered = Screen("counter_ordered");
    // The customer stands behind the counter (its shirt), the bear looks out of its window.
    CZebAnim* face = g_storeCounter->Face();
    const std::int16_t faceImage = AnimGetImage(face);
    EXPECT_TRUE(faceImage >= 590 && faceImage <= 598) << faceImage;
    ExpectShown(ordered, face, Point16{50, 200});
    CZebAnim* bear = g_storeModule->Announcer().Anim();
    EXPECT_GE(AnimGetImage(bear), 470);
    ExpectShown(ordered, bear, Point16{66, 100});
    // The bell waits on the counter's end until the customer goes.
    EXPECT_EQ(AnimGetImage(g_storeCounter->Customer()), 2);

    // The first thing on the shelf goes to the counter, in front of the customer.
    CZebAnim* thing = g_priceShelf->ItemAnim(0);
    ASSERT_NE(thing, nullptr);
    const std::int16_t key = g_priceShelf->SlotKey(0);
    const Point16 shelf = g_itemCatalogue->GetShelfPos(key);
    ClearStartedSounds();
    const std::optional<Point16> grip = DrawnPoint(AnimGetImage(thing));
    ASSERT_TRUE(grip.has_value());
    PressAndRelease({shelf.x + grip->x, shelf.y + grip->y});
    EXPECT_NE(g_storeCounter->ItemAnim(0), nullptr);
    const auto& arrived = Screen("counter_arrived");
    ExpectShown(arrived, g_storeCounter->ItemAnim(0));
}

} // namespace
} // namespace shelltest
