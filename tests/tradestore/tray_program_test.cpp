// The change tray in the whole program's store, with the money, drawer and sounds the build
// makes: what the child sees in the window as the drawer opens, as change is counted out and as
// the drawer shuts. Run with BREL_WRITE_TRAY_FRAMES=<folder> it also writes those screens as PNG
// files there.
#include "activities/tradestore/change_tray.h"
#include "engine/game_calls.h"
#include "frame_png.h"
#include "kit/hotspot_order.h"
#include "resources/built_module_file.h"
#include "shell/program_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace shelltest {
namespace {

constexpr std::int16_t kStoreModule = 5;

// A counter that plays the tray's hand-overs with the build's scripts and keeps silent.
class ScriptedCounter : public store::TrayCounter {
public:
    void SayPhrase(std::int16_t /*id*/) override {}
    void SayAmount(std::int32_t /*cents*/) override {}
    bool IsOwnSprite(CZebAnim* /*anim*/) const override { return false; }
    CZebAnim* Face() const override { return nullptr; }
    bool PlayCounterScript(std::int16_t script) override {
        CZebAnim* money = AnimNew(0, 0, 2);
        AnimLoadScript(money, script);
        AnimWaitDone(money);
        AnimDispose(money);
        return false;
    }
    bool PlayHandOver(CZebAnim* hand, bool /*atOnce*/) override {
        AnimLoadScript(hand, 40);
        AnimWaitDone(hand);
        return false;
    }
    bool PlayHandBack(CZebAnim* hand, bool /*atOnce*/) override {
        AnimLoadScript(hand, 41);
        AnimWaitDone(hand);
        return false;
    }
};

class TrayProgramTest : public ProgramFixture {
protected:
    const platform::headless::CapturedFrame& Screen(const std::string& name) {
        RunFor(200);
        return ShowWholeStage(m_platform.backend(), "BREL_WRITE_TRAY_FRAMES", name);
    }

    // Whether the window shows the piece's own picture at its middle.
    static void ExpectShown(const platform::headless::CapturedFrame& frame, CZebAnim* piece) {
        ASSERT_NE(piece, nullptr);
        static const BuiltModuleFile store(kStoreModule);
        const auto picture = store.Picture(AnimGetImage(piece));
        ASSERT_TRUE(picture.has_value());
        const std::int32_t stride = (picture->width + 3) & ~3;
        const std::int32_t cx = picture->width / 2;
        const std::int32_t cy = picture->height / 2;
        const std::uint8_t own = picture->pixels[static_cast<std::size_t>(cy * stride + cx)];
        EXPECT_EQ(frame.indexAt(AnimGetX(piece) + cx, AnimGetY(piece) + cy), own)
            << "picture " << AnimGetImage(piece) << " at " << AnimGetX(piece) << ", "
            << AnimGetY(piece);
    }

    bool Started(std::int16_t sound) const { return SoundStarted(1000 * kStoreModule + sound); }
};

TEST_F(TrayProgramTest, TheDrawerShowsTheStoresMoneyAndCountsOutChange) {
    Start();
    m_title.GoToModule(kStoreModule);
    RunFor(3000);
    ASSERT_EQ(m_title.CurrentModule(), kStoreModule);
    const platform::headless::CapturedFrame store = Screen("store");
    const Point16 inDrawer(store::kOpenDrawerAt.x + 300, store::kOpenDrawerAt.y + 120);

    ScriptedCounter counter;
    CHotSpotOrder order;
    {
        CChangeTray tray(false, counter, order);
        ClearStartedSounds();
        // $20.00 for $13.74: $6.26 back.
        tray.Start(9, 2000, 1374, false);
        EXPECT_TRUE(Started(store::kPaymentSound));
        EXPECT_TRUE(Started(store::kDrawerSound));
        const platform::headless::CapturedFrame& opened = Screen("tray_open");
        ASSERT_EQ(tray.Count().Denominations(), 8U);
        for (std::size_t d = 0; d < 8; ++d) {
            SCOPED_TRACE(d);
            ExpectShown(opened, tray.Piece(d, store::TraySide::Drawer, 4));
        }
        EXPECT_NE(opened.indexAt(inDrawer.x, inDrawer.y), store.indexAt(inDrawer.x, inDrawer.y));

        // A $5 bill, a $1 bill, a quarter and a cent onto the counter.
        ClearStartedSounds();
        store::TrayResult result = store::TrayResult::NotDone;
        for (const std::size_t d : {2, 3, 4, 7}) {
            ASSERT_TRUE(tray.OnClick(tray.Piece(d, store::TraySide::Drawer, 0), 0, result));
        }
        EXPECT_TRUE(Started(store::kPieceTakenSound + 1) && Started(store::kPieceLandsSound + 1));
        EXPECT_TRUE(Started(store::kPieceTakenSound) && Started(store::kPieceLandsSound));
        const platform::headless::CapturedFrame& given = Screen("tray_given");
        for (const std::size_t d : {2, 3, 4, 7}) {
            SCOPED_TRACE(d);
            ExpectShown(given, tray.Piece(d, store::TraySide::Given, 0));
        }
        EXPECT_EQ(tray.Count().Given(), 626);
        ASSERT_TRUE(tray.OnClick(tray.DoneButton(), store::kDoneButtonPicture, result));
        EXPECT_EQ(result, store::TrayResult::Done);

        tray.Close();
        const platform::headless::CapturedFrame& closed = Screen("tray_closed");
        EXPECT_EQ(closed.indexAt(inDrawer.x, inDrawer.y), store.indexAt(inDrawer.x, inDrawer.y));
    }
    BackButton();
    RunFor(2000);
}

} // namespace
} // namespace shelltest
