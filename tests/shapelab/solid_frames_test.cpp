// The lab's solids as a child sees them: each solid built, drawn in a 201 x 201 view on a running
// engine's stage and shown in the window, compared with a reference picture looked at by eye.
//
// To look at the frames again, or to renew the references after a deliberate change, run the
// test with BREL_WRITE_SOLID_FRAMES=<folder>: it writes solid_<type>.png there (palette indices
// as stored, with a palette for looking at them) and compares nothing.
#include "activities/shapelab/solid_builders.h"
#include "activities/shapelab/solid_renderer.h"
#include "engine/game_calls.h"
#include "engine/test_engine.h"
#include "platform/window.h"
#include "tools/sprite_items.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int16_t kLeft = 400;
constexpr std::int16_t kTop = 100;
constexpr int kSize = 201;
constexpr std::uint8_t kBackground = 229;

// Face textures for the frames: each face the size its texture points need, unpainted but for
// a checker of its own colour, so the frames show how every texture lies on its face.
class CheckerTextures : public FaceTexelSource {
public:
    explicit CheckerTextures(const FaceMeshes& meshes, int meshCount) {
        for (int i = 0; i < meshCount; ++i) {
            for (const FacePolygon& polygon : meshes[i].polygons) {
                for (const FaceCorner& corner : polygon.corners) {
                    const FaceVertex& vertex = meshes[i].vertices[corner.vertex];
                    Face& face = FaceFor(polygon.texture);
                    face.width = std::max(face.width, (vertex.u >> 16) + 1);
                    face.height = std::max(face.height, (vertex.v >> 16) + 1);
                }
            }
        }
        for (std::size_t t = 0; t < m_faces.size(); ++t) {
            Face& face = m_faces[t];
            face.texels.resize(static_cast<std::size_t>(face.width * face.height));
            for (int r = 0; r < face.height; ++r) {
                for (int c = 0; c < face.width; ++c) {
                    const bool painted = ((r / 12) + (c / 12)) % 2 == 0 && r > 2 && c > 2;
                    face.texels[static_cast<std::size_t>(r * face.width + c)] =
                        painted ? static_cast<std::uint8_t>(20 + 10 * t) : kBackground;
                }
            }
        }
    }
    int FaceTextureCount() const override { return static_cast<int>(m_faces.size()); }
    FaceTexels FaceTexture(int index) const override {
        const Face& face = m_faces[static_cast<std::size_t>(index)];
        return {face.texels.data(), face.width, face.height};
    }
    std::uint8_t BackgroundColour() const override { return kBackground; }

private:
    struct Face {
        std::vector<std::uint8_t> texels;
        int width = 0;
        int height = 0;
    };
    Face& FaceFor(int texture) {
        if (static_cast<std::size_t>(texture) >= m_faces.size()) {
            m_faces.resize(static_cast<std::size_t>(texture) + 1);
        }
        return m_faces[static_cast<std::size_t>(texture)];
    }
    std::vector<Face> m_faces;
};

// Colours to look at the indices with: the shading ramp grey-blue, the outline dark, the face
// colours distinct hues, transparent pale.
std::vector<std::uint8_t> LookingPalette() {
    std::vector<std::uint8_t> rgb(256 * 3, 0);
    for (int i = 0; i < 256; ++i) {
        std::uint8_t* c = &rgb[static_cast<std::size_t>(i * 3)];
        if (i == 0) {
            c[0] = 240, c[1] = 236, c[2] = 220;
        } else if (i == 71) {
            c[0] = 20, c[1] = 20, c[2] = 60;
        } else if (i >= 135 && i <= 230) {
            const int level = 40 + (i - 135) * 2;
            c[0] = static_cast<std::uint8_t>(level), c[1] = static_cast<std::uint8_t>(level + 10),
            c[2] = static_cast<std::uint8_t>(std::min(255, level + 25));
        } else {
            static constexpr std::uint8_t kHues[8][3] = {{220, 60, 50}, {240, 170, 40}, {90, 180, 70}, {50, 150, 210},
                                                         {150, 90, 200}, {230, 110, 170}, {120, 200, 200}, {200, 200, 80}};
            const auto& hue = kHues[(i / 10) % 8];
            c[0] = hue[0], c[1] = hue[1], c[2] = hue[2];
        }
    }
    return rgb;
}

void WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& indices) {
    const std::vector<std::uint8_t> palette = LookingPalette();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kSize;
    image.height = kSize;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 256;
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, indices.data(), 0, palette.data()));
}

std::vector<std::uint8_t> ReadReference(int type) {
    const auto file = std::filesystem::path(BREL_SOURCE_DIR) / "tests/shapelab/reference" /
                      ("solid_" + std::to_string(type) + ".png");
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const resbuild::IndexedPicture picture = resbuild::DecodeIndexedPng(bytes);
    EXPECT_EQ(picture.error, "") << file;
    EXPECT_EQ(picture.width, kSize);
    EXPECT_EQ(picture.height, kSize);
    return picture.indices;
}

class SolidFramesTest : public enginetest::EngineFixture {
protected:
    SolidFramesTest() {
        Start();
        m_engine->SetStageView(m_window);
        platform::ShowWindow(m_window, platform::Visibility::Shown);
    }

    // Builds and draws the solid of `type` in its start orientation; the frame the window showed.
    const platform::headless::CapturedFrame& ShowSolid(int type) {
        const int count = BuildSolidMeshes(type, m_meshes);
        SetStartRotation(type, m_view);
        m_textures = std::make_unique<CheckerTextures>(m_meshes, count);
        m_renderer.SetTextureSource(m_textures.get());
        m_renderer.SetShading(SolidInfo(type)->smooth ? Shading::Smooth : Shading::Flat);
        m_renderer.SetDirty();
        m_renderer.Redraw(std::span<CFaceMesh>(m_meshes.data(), static_cast<std::size_t>(count)));
        const Rect16 all(0, 0, 640, 480);
        InvalidateRect16(&all);
        UpdateStage(0);
        return m_platform->frames().back();
    }

    // The rendered picture's pixels, rows of kSize.
    std::vector<std::uint8_t> PicturePixels() const {
        const std::uint8_t* bits = SpriteGetBits(m_renderer.Picture());
        const std::int16_t stride = SpriteGetStride(m_renderer.Picture());
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < kSize; ++y) {
            pixels.insert(pixels.end(), bits + y * stride, bits + y * stride + kSize);
        }
        return pixels;
    }

    ViewTransform m_view;
    FaceMeshes m_meshes;
    std::unique_ptr<CheckerTextures> m_textures;
    CSolidRenderer m_renderer{m_view};
};

TEST_F(SolidFramesTest, EachSolidLooksAsItsReferencePicture) {
    ASSERT_TRUE(m_renderer.SetViewport(Rect16(kLeft, kTop, kLeft + kSize - 1, kTop + kSize - 1)));
    m_renderer.UseLabLighting(kPaintingMinimumShade, kMaximumShade);
    const char* writeTo = std::getenv("BREL_WRITE_SOLID_FRAMES");
    for (int type = kFirstSolidType; type <= kLastSolidType; ++type) {
        const platform::headless::CapturedFrame& frame = ShowSolid(type);
        const std::vector<std::uint8_t> pixels = PicturePixels();

        // The window shows the picture: every drawn pixel, at its place on the stage.
        ASSERT_EQ(frame.width, 640);
        int drawn = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const std::uint8_t pixel = pixels[static_cast<std::size_t>(y * kSize + x)];
                if (pixel != 0) {
                    ++drawn;
                    ASSERT_EQ(frame.indexAt(kLeft + x, kTop + y), pixel) << "type " << type << " at " << x << ", " << y;
                }
            }
        }
        // The solid is whole inside the view: the border of the picture stays clear.
        for (int i = 0; i < kSize; ++i) {
            EXPECT_EQ(pixels[static_cast<std::size_t>(i)], 0) << "type " << type;
            EXPECT_EQ(pixels[static_cast<std::size_t>((kSize - 2) * kSize + i)], 0) << "type " << type;
            EXPECT_EQ(pixels[static_cast<std::size_t>(i * kSize)], 0) << "type " << type;
            EXPECT_EQ(pixels[static_cast<std::size_t>(i * kSize + kSize - 1)], 0) << "type " << type;
        }
        EXPECT_GT(drawn, 5000) << "type " << type;

        if (writeTo != nullptr) {
            WritePng(std::filesystem::path(writeTo) / ("solid_" + std::to_string(type) + ".png"), pixels);
        } else {
            EXPECT_EQ(pixels, ReadReference(type)) << "type " << type;
        }
    }
}

TEST_F(SolidFramesTest, ViewportMustHaveSize) {
    EXPECT_FALSE(m_renderer.SetViewport(Rect16(10, 10, 9, 20)));
    EXPECT_FALSE(m_renderer.SetViewport(Rect16(10, 10, 20, 9)));
    EXPECT_EQ(m_renderer.Picture(), -1);
    EXPECT_EQ(m_renderer.Anim(), nullptr);
    m_renderer.Draw();  // nothing to draw into

    ASSERT_TRUE(m_renderer.SetViewport(Rect16(10, 10, 10, 10)));
    const std::int16_t first = m_renderer.Picture();
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(first, &width, &height);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    // A refused viewport leaves the one before.
    EXPECT_FALSE(m_renderer.SetViewport(Rect16(5, 5, 4, 4)));
    EXPECT_EQ(m_renderer.Picture(), first);

    ASSERT_TRUE(m_renderer.SetViewport(Rect16(kLeft, kTop, kLeft + kSize - 1, kTop + kSize - 1)));
    SpriteGetSize(m_renderer.Picture(), &width, &height);
    EXPECT_EQ(width, kSize);
    EXPECT_EQ(height, kSize);
    EXPECT_EQ(AnimGetX(m_renderer.Anim()), kLeft);
    EXPECT_EQ(AnimGetY(m_renderer.Anim()), kTop);
}

TEST_F(SolidFramesTest, PressesCountOnlyStrictlyInsideTheViewport) {
    ASSERT_TRUE(m_renderer.SetViewport(Rect16(100, 50, 300, 250)));
    struct Case {
        int x, y;
        std::int16_t inside;
    };
    const Case cases[] = {{200, 150, 1}, {101, 51, 1}, {299, 249, 1}, {100, 150, 0},
                          {300, 150, 0}, {200, 50, 0},  {200, 250, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(m_renderer.ViewportContains(c.x, c.y), c.inside) << c.x << ", " << c.y;
    }
}

TEST_F(SolidFramesTest, TurningRedrawsTheViewOnlyOnceDirty) {
    ASSERT_TRUE(m_renderer.SetViewport(Rect16(kLeft, kTop, kLeft + kSize - 1, kTop + kSize - 1)));
    m_renderer.UseLabLighting(kProblemMinimumShade, kMaximumShade);
    ShowSolid(1);
    const std::vector<std::uint8_t> start = PicturePixels();
    // The problem screen's ramp starts higher: no shade below 167 on the cube.
    for (std::uint8_t pixel : start) {
        EXPECT_TRUE(pixel == 0 || pixel == kLabOutlineColour || pixel >= kProblemMinimumShade || pixel < 100);
    }

    m_view.TurnAboutRow(1, 30.0f);
    std::span<CFaceMesh> meshes(m_meshes.data(), 6);
    m_renderer.Redraw(meshes);
    EXPECT_EQ(PicturePixels(), start) << "not dirty: the old projection is drawn again";

    m_renderer.SetDirty();
    m_renderer.Redraw(meshes);
    EXPECT_NE(PicturePixels(), start);
    EXPECT_FALSE(m_renderer.IsDirty());
}

}  // namespace
