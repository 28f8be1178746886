// The key panel base on a started engine: the modal state it takes and gives back, the key
// under a click, flashing before acting, and the module's callbacks.
#include "kit/key_panel.h"

#include "panel_fixture.h"

namespace kit_test {
namespace {

// Two keys side by side, and a close key below.
constexpr PanelKey kPadKeys[] = {{1, 10, 10, 20, 20}, {2, 30, 10, 20, 20}, {9, 10, 40, 40, 10}};

class Pad : public CKeyPanel {
public:
    explicit Pad(ModuleProcs* record) : CKeyPanel(kPadKeys, 9, 850, 851, 0, 0, record) {}
    void OnKey(std::int16_t key) override {
        keys.push_back(key);
        if (key == 9) {
            Hide();
        }
    }
    std::vector<std::int16_t> keys;
};

class KeyPanelTest : public PanelTest {
protected:
    KeyPanelTest() {
        StartWith({SolidPicture(1850, 80, 60, 40), SolidPicture(1851, 80, 60, 41),
                   SolidSound(1850, 300, 220), SolidSound(1853, 55125, 150)});
    }
};

TEST_F(KeyPanelTest, ShowingIsModalAndHidingRestoresTheShortcutsItFound) {
    const std::pair<std::int16_t, std::int16_t> prior[] = {{1, 1}, {1, 0}, {0, 0}};
    for (const auto& [adult, quit] : prior) {
        EnableAdultKey(adult);
        EnableQuitKey(quit);
        Pad pad(Record());
        pad.Show(200, 100, nullptr);
        ASSERT_TRUE(pad.IsShown());
        EXPECT_EQ(IsAdultKeyEnabled(), 0);
        EXPECT_EQ(IsQuitKeyEnabled(), 0);
        EXPECT_EQ(CKeyPanel::Current(), &pad);
        pad.Hide();
        EXPECT_EQ(IsAdultKeyEnabled(), adult);
        EXPECT_EQ(IsQuitKeyEnabled(), quit) << "an exit the adult forbade stays forbidden";
        EXPECT_TRUE(RecordRestored());
    }
    EXPECT_EQ(CKeyPanel::Current(), nullptr);
}

TEST_F(KeyPanelTest, AClickActsOnTheKeyUnderIt) {
    Pad pad(Record());
    pad.Show(200, 100, nullptr);
    struct Case {
        std::int16_t x, y;     // in the panel
        std::int16_t taken;    // the click callback's answer
        std::int16_t key;      // 0: none
    };
    const Case cases[] = {
        {10, 10, 1, 1}, {29, 29, 1, 1}, {30, 29, 1, 2}, {49, 10, 1, 2},
        {50, 10, 0, 0}, // right of the last key: on the panel, but no key
        {5, 5, 0, 0},
    };
    for (const Pad::ClickMode mode : {Pad::kTrackPress, Pad::kFlashThenAct}) {
        pad.SetClickMode(mode);
        for (const Case& c : cases) {
            pad.keys.clear();
            // A click on the panel as the engine offers it: the mouse there, the click noted.
            const platform::Point at{static_cast<std::int16_t>(200 + c.x),
                                     static_cast<std::int16_t>(100 + c.y)};
            m_platform->mouseMove(m_window, at);
            m_engine->RecordClick(POINT{at.x, at.y});
            EXPECT_EQ(Record()->AnimClick(pad.PanelAnim(), 850), c.taken)
                << c.x << "," << c.y << " mode " << mode;
            const std::vector<std::int16_t> want =
                c.key != 0 ? std::vector<std::int16_t>{c.key} : std::vector<std::int16_t>{};
            EXPECT_EQ(pad.keys, want) << c.x << "," << c.y << " mode " << mode;
        }
    }
    // Through the engine, a press on a key acts on it.
    pad.keys.clear();
    m_engine->OnMouseDown(platform::Point{235, 115});
    EXPECT_EQ(pad.keys, std::vector<std::int16_t>{2});
    // A click on another animation is not the panel's.
    CZebAnim* other = AnimNew(0, 0, 850);
    EXPECT_EQ(Record()->AnimClick(other, 850), 0);
    AnimDispose(other);

    // The close key hides the panel from inside the click.
    m_engine->OnMouseDown(platform::Point{215, 145});
    EXPECT_FALSE(pad.IsShown());
    EXPECT_TRUE(RecordRestored());
}

TEST_F(KeyPanelTest, AClickWaitsForItsOwnSoundOnly) {
    Pad pad(Record());
    pad.Show(200, 100, nullptr);
    // A long sound on another channel (a background that might loop) does not hold the click.
    PlaySoundOnChannel(853, 8);
    const std::uint32_t start = GetTicks();
    m_engine->OnMouseDown(platform::Point{215, 115});
    EXPECT_EQ(pad.keys, std::vector<std::int16_t>{1});
    EXPECT_LT(GetTicks() - start, 100u);
    EXPECT_EQ(IsSoundPlaying(8), 1);
    StopAllSounds();
}

} // namespace
} // namespace kit_test
