// The lab's current solid on a running engine: building by type with the face textures' owner,
// and the net, thumbnail and name pictures shown beside it.
#include "activities/shapelab/lab_solid.h"

#include "engine/game_calls.h"
#include "engine/test_engine.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enginetest::SolidPicture;

// The face textures' owner, recording what building asks of it.
class RecordingTextures : public SolidFaceTextures {
public:
    // The log keeps the calls in order, so a test can tell that the old textures were freed before
    // new ones were made.
    void FreeFaceTextures() override { calls.push_back("free"); }
    void MakeFaceTextures(std::int16_t region, std::int16_t painted) override {
        calls.push_back("make " + std::to_string(region) + " " + std::to_string(painted));
    }
    // Hands back a 6 x 6 picture filled with 70, the value the thumbnail test later looks for on
    // the stage.
    std::int16_t MaskPicture(std::int16_t net) override {
        calls.push_back("mask " + std::to_string(net));
        const std::int16_t picture = SpriteNew(6, 6, 1);
        std::uint8_t* bits = SpriteGetBits(picture);
        // The fill runs over stride times height, so the bytes that pad a row are set along with
        // its pixels.
        for (int i = 0; i < 6 * SpriteGetStride(picture); ++i) {
            bits[i] = 70;
        }
        return picture;
    }
    std::vector<std::string> calls;
};

class LabSolidTest : public enginetest::EngineFixture {
protected:
    LabSolidTest() {
        // The cube's net and name pictures, as module 1's (the module the test engine is in).
        enginetest::WriteModuleFile(m_home.ProgramFolder(), 1, {},
                                    {SolidPicture(1970, 8, 8, 50), SolidPicture(1200, 8, 8, 60),
                                     SolidPicture(1220, 8, 8, 61)});
        // The module file has to be on disk before the engine starts, and the stage view and
        // textures' owner need the running engine.
        Start();
        m_engine->SetStageView(m_window);
        platform::ShowWindow(m_window, platform::Visibility::Shown);
        SetSolidFaceTextures(&m_textures);
    }
    ~LabSolidTest() override {
        // The solid goes while m_textures is still alive. The two globals are then cleared,
        // because the next test would otherwise find pointers to objects that no longer exist, and
        // BuildingByTypeNeedsARenderer depends on a null renderer.
        FreeSolid();
        SetSolidFaceTextures(nullptr);
        g_solidRenderer = nullptr;
    }

    // Marks the whole 640 x 480 stage as changed, redraws it and reads the newest frame, so the
    // result is a palette index and never a leftover of an earlier drawing.
    std::uint8_t ShownAt(int x, int y) {
        const Rect16 all(0, 0, 640, 480);
        InvalidateRect16(&all);
        UpdateStage(0);
        return m_platform->frames().back().indexAt(x, y);
    }

    RecordingTextures m_textures;
};

TEST_F(LabSolidTest, BuildingByTypeNeedsARenderer) {
    // The mesh count is global, so it is emptied first; otherwise the 0 below could not show that
    // nothing was built.
    FreeFaceMeshes();
    BuildSolidByType(1, 0, 1);
    EXPECT_EQ(g_faceMeshCount, 0);
    EXPECT_TRUE(m_textures.calls.empty());
}

TEST_F(LabSolidTest, BuildingByTypeFreesThenBuildsWithTheTypesShading) {
    CSolidRenderer renderer(g_viewTransform);
    g_solidRenderer = &renderer;
    struct Case {
        std::int16_t type;
        std::int16_t picture;
        std::vector<std::string> calls;
        int meshes;
        Shading shading;
        NetPoint marker;
    };
    // The picture 0x8123 is negative as a 16-bit number and reaches the textures' owner as 0,
    // while 345 and 7 pass unchanged. Types 0 and 11 are out of range: the old solid is freed,
    // nothing is built, and shading and marker stay as type 10 left them, so the order of the rows
    // matters.
    const Case cases[] = {
        {1, 0, {"free", "make 971 0"}, 6, Shading::Flat, {190, 250}},
        {3, 345, {"free", "make 973 345"}, 3, Shading::Smooth, {228, 246}},
        {2, static_cast<std::int16_t>(0x8123), {"free", "make 983 0"}, 2, Shading::Smooth, {228, 207}},
        {10, 7, {"free", "make 979 7"}, 8, Shading::Flat, {209, 247}},
        {0, 7, {"free"}, 0, Shading::Flat, {209, 247}},
        {11, 7, {"free"}, 0, Shading::Flat, {209, 247}},
    };
    for (const Case& c : cases) {
        m_textures.calls.clear();
        // Without this reset the rotation check could pass on what the previous case left behind.
        g_viewTransform.rotation = CMatrix3{};
        BuildSolidByType(c.type, c.picture, 0);
        EXPECT_EQ(m_textures.calls, c.calls) << "type " << c.type;
        EXPECT_EQ(g_faceMeshCount, c.meshes) << "type " << c.type;
        EXPECT_EQ(CurrentSolidMeshes().size(), static_cast<std::size_t>(c.meshes));
        EXPECT_EQ(renderer.GetShading(), c.shading) << "type " << c.type;
        EXPECT_EQ(g_netMarkerPoint, c.marker) << "type " << c.type;
        EXPECT_TRUE(renderer.IsDirty());
        if (c.meshes > 0) {
            ViewTransform start;
            SetStartRotation(c.type, start);
            EXPECT_EQ(g_viewTransform.rotation, start.rotation) << "type " << c.type;
        }
        // Slots past the new solid's meshes must be empty. Type 3 builds three meshes after type 1
        // built six, so slots 3 to 5 would otherwise still hold faces of the first solid.
        for (int i = c.meshes; i < kFaceMeshSlots; ++i) {
            EXPECT_TRUE(g_faceMeshes[static_cast<std::size_t>(i)].polygons.empty());
        }
    }
}

TEST_F(LabSolidTest, NetAndNamesShowAndGo) {
    CSolidRenderer renderer(g_viewTransform);
    g_solidRenderer = &renderer;
    ShowSolidNet(1);
    // The values 50, 60 and 61 belong to pictures 1970, 1200 and 1220 of the fixture's module
    // file.
    EXPECT_EQ(ShownAt(86, 54), 50);
    EXPECT_EQ(ShownAt(530, 32), 60);
    EXPECT_EQ(ShownAt(530, 90), 61);

    // Showing the net again keeps one set of names; building without freeing all keeps them.
    ShowSolidNet(1);
    BuildSolidByType(1, 0, 0);
    EXPECT_EQ(ShownAt(86, 54), 50);
    EXPECT_EQ(ShownAt(530, 32), 60);

    // With 1 as the last argument the net and both names go. A second set left by the repeated
    // ShowSolidNet would still be seen here.
    BuildSolidByType(1, 0, 1);
    EXPECT_NE(ShownAt(86, 54), 50);
    EXPECT_NE(ShownAt(530, 32), 60);
    EXPECT_NE(ShownAt(530, 90), 61);
}

TEST_F(LabSolidTest, ThumbnailIsTheBlankNet) {
    // Types on either side of 1 to 10 give 0 without asking the textures' owner for a mask.
    EXPECT_EQ(NetPictureForType(0), 0);
    EXPECT_EQ(NetPictureForType(11), 0);
    EXPECT_TRUE(m_textures.calls.empty());

    ShowThumbnailByType(5);
    EXPECT_EQ(m_textures.calls, std::vector<std::string>{"mask 984"});
    EXPECT_EQ(ShownAt(281, 61), 70);
    // The 70 disappearing shows that the thumbnail is held as the net picture and is released with
    // it.
    FreeNetPicture();
    EXPECT_NE(ShownAt(281, 61), 70);
}

}  // namespace
