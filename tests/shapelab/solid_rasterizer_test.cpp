/*
 * Draws small squares with SolidRasterizer into a 9 x 9 picture and compares the result, as rows
 * of letters, with pictures written out by hand. Square builds a mesh with its edges and normals,
 * TestTextures supplies the face textures, and the fixture's Render takes the meshes through
 * Project, AddMesh and Fill in that order. The rasterizer works on the fixture's own view, so a
 * test that changes the view does so before it projects. The two shade tests need no picture and
 * ask ShadeOf directly after Project.
 */
#include "activities/shapelab/solid_rasterizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// Outline 71 and paint 77 lie below the shade range 135 to 230, so Render can give them letters of
// their own. Background 229 lies inside that range and would print as 's'.
constexpr std::uint8_t kOutline = 71;
constexpr std::uint8_t kBackground = 229;
constexpr std::uint8_t kPaint = 77;

// Face textures held by the test.
class TestTextures : public FaceTexelSource {
public:
    int FaceTextureCount() const override { return static_cast<int>(m_faces.size()); }
    // The index is not checked here, so the caller has to compare it with FaceTextureCount first.
    // The result points into the face's own texels and lasts as long as this object keeps them.
    FaceTexels FaceTexture(int index) const override {
        const Face& face = m_faces[static_cast<std::size_t>(index)];
        return {face.texels.data(), face.width, face.height};
    }
    std::uint8_t BackgroundColour() const override { return kBackground; }

    // A width x height texture of one value.
    int Add(int width, int height, std::uint8_t value) {
        m_faces.push_back({std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), value), width, height});
        // Indices start at 0 and follow the order of adding, ready to be passed to Square as its
        // texture.
        return static_cast<int>(m_faces.size()) - 1;
    }
    std::uint8_t& At(int face, int row, int column) {
        Face& f = m_faces[static_cast<std::size_t>(face)];
        return f.texels[static_cast<std::size_t>(row * f.width + column)];
    }

private:
    struct Face {
        std::vector<std::uint8_t> texels;
        int width;
        int height;
    };
    std::vector<Face> m_faces;
};

// A square of half-size `half` at depth z in the plane facing the viewer (normal -z), or facing
// away; texture points run 0..texels across it.
CFaceMesh Square(float half, float z, bool facingViewer, int texture = -1, int texels = 0) {
    auto corner = [&](float x, float y, int u, int v) {
        FaceVertex vertex;
        vertex.position = {x, y, z};
        // Texture points are fixed point with 16 fraction bits, so texel 3 is stored as 3 << 16.
        vertex.u = u << 16;
        vertex.v = v << 16;
        return vertex;
    };
    CFaceMesh mesh;
    if (facingViewer) {
        const FaceVertex corners[] = {corner(-half, -half, 0, 0), corner(half, -half, texels, 0),
                                      corner(half, half, texels, texels), corner(-half, half, 0, texels)};
        mesh.AddPolygon(corners, texture);
    } else {
        // The corners run the opposite way round in x, which turns the normal away from the viewer
        // while the square covers the same pixels.
        const FaceVertex corners[] = {corner(half, -half, 0, 0), corner(-half, -half, texels, 0),
                                      corner(-half, half, texels, texels), corner(half, half, 0, texels)};
        mesh.AddPolygon(corners, texture);
    }
    mesh.BuildEdges();
    mesh.ComputeNormals();
    // Outlines come from edges marked as drawn. Tests that want no outline clear the edge list
    // instead.
    for (FaceEdge& edge : mesh.edges) {
        edge.drawn = 1;
    }
    return mesh;
}

class RasterizerTest : public ::testing::Test {
protected:
    RasterizerTest() : m_raster(m_view) {
        m_raster.SetSize(9, 9);
        m_raster.SetShadeRange(135, 230);
        m_raster.SetOutlineColour(kOutline);
        m_raster.SetLightDirection({0, 0, -1});
        m_raster.SetShading(Shading::Flat);
        m_raster.SetTextureSource(&m_textures);
    }

    // Projects and fills the meshes in order; the picture as text: '.' transparent, 'O' outline,
    // 's' a shade, 'p' paint, '?' anything else.
    Rows Render(std::vector<CFaceMesh*> meshes) {
        m_raster.Project();
        for (CFaceMesh* mesh : meshes) {
            m_raster.AddMesh(*mesh);
        }
        // 0xEE is 238, above the lightest shade, so a pixel that Fill leaves alone prints as '?'
        // and cannot pass for a cleared one, which is 0.
        m_pixels.assign(static_cast<std::size_t>(m_stride * m_raster.Height()), 0xEE);
        m_raster.Fill(m_pixels.data(), m_stride);
        Rows rows;
        for (int y = 0; y < m_raster.Height(); ++y) {
            std::string row;
            for (int x = 0; x < m_raster.Width(); ++x) {
                const std::uint8_t p = Pixel(x, y);
                row += p == 0 ? '.' : p == kOutline ? 'O' : p == kPaint ? 'p' : (p >= 135 && p <= 230) ? 's' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    std::uint8_t Pixel(int x, int y) const { return m_pixels[static_cast<std::size_t>(y * m_stride + x)]; }

    // The view and the textures are declared before the rasterizer that refers to them, so they
    // are built first and destroyed last.
    ViewTransform m_view;
    TestTextures m_textures;
    SolidRasterizer m_raster;
    std::vector<std::uint8_t> m_pixels;
    // Three bytes wider than the picture, so code that steps rows by the width instead of the
    // stride puts pixels in the wrong place.
    int m_stride = 12;
};

TEST_F(RasterizerTest, ShadesFollowTheLightWithinTheRamp) {
    struct Case {
        const char* name;
        std::uint8_t minimum;
        float lightDotNormal;
        bool front;
        int shade;
    };
    // A front face climbs from the minimum in step with the light: 135 + 0.5 x 95 = 182.5,
    // expected as 183. A back face takes the light from behind and gains less: 32 steps at full
    // light, 16 at half. Light from the wrong side gives the minimum, not less.
    const Case cases[] = {
        {"painting screen, head-on", 135, 1.0f, true, 230},
        {"problem screen, head-on", 167, 1.0f, true, 230},
        {"half lit", 135, 0.5f, true, 183},
        {"light behind a front face", 135, -0.5f, true, 135},
        {"edge-on", 135, 0.0f, true, 135},
        {"back face lit from behind", 135, -1.0f, false, 167},
        {"back face half lit from behind", 135, -0.5f, false, 151},
        {"back face lit from the front", 135, 1.0f, false, 135},
    };
    for (const Case& c : cases) {
        m_raster.SetShadeRange(c.minimum, 230);
        m_raster.Project();
        // The light is (0, 0, -1), so a normal of (0, 0, -d) has a dot product of exactly d with
        // it. Shades carry 16 fraction bits, hence the shift.
        EXPECT_EQ(m_raster.ShadeOf({0, 0, -c.lightDotNormal}, c.front), c.shade << 16) << c.name;
    }
}

TEST_F(RasterizerTest, SingularViewTurnsTheLightOffSoEveryShadeIsTheMinimum) {
    // An all-zero rotation has no inverse to carry the light through.
    m_view.rotation = CMatrix3{};
    m_view.Update();
    m_raster.Project();
    EXPECT_EQ(m_raster.ShadeOf({0, 0, -1}, true), 135 << 16);
    EXPECT_EQ(m_raster.ShadeOf({0, 0, 1}, false), 135 << 16);
}

TEST_F(RasterizerTest, SquareWithOutlineFrontAndBack) {
    const Rows expected = {
        ".........",
        ".........",
        "..OOOOO..",
        "..OsssO..",
        "..OsssO..",
        "..OsssO..",
        "..OOOOO..",
        ".........",
        "?????????",  // the picture's last row is never drawn
    };
    for (bool front : {true, false}) {
        CFaceMesh square = Square(2, 0, front);
        EXPECT_EQ(Render({&square}), expected) << (front ? "front" : "back");
        // Lit head-on from the front: the lightest shade; lit from behind, seen from behind:
        // a quarter of the light.
        EXPECT_EQ(Pixel(4, 4), front ? 230 : 167);
    }
    // SetSize put the centre into the shared view. With centre 4 and half-size 2 the square covers
    // columns and rows 2 to 6.
    EXPECT_EQ(m_view.centreX, 4);
    EXPECT_EQ(m_view.centreY, 4);
}

TEST_F(RasterizerTest, NoShadingFillsNothingButClearsThePicture) {
    m_raster.SetShading(Shading::None);
    CFaceMesh square = Square(2, 0, true);
    const Rows rows = Render({&square});
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(rows[y], ".........");
    }
    // The last row is neither cleared nor drawn.
    EXPECT_EQ(Pixel(0, 8), 0xEE);
}

TEST_F(RasterizerTest, MeshWithoutNormalsAddsNothing) {
    CFaceMesh square = Square(2, 0, true);
    // The edges are still there and marked as drawn, yet not even the outline may appear.
    square.normals.clear();
    EXPECT_EQ(Render({&square})[4], ".........");
}

TEST_F(RasterizerTest, NearerPolygonWinsWhateverTheOrder) {
    const int paint = m_textures.Add(4, 4, kPaint);
    // Smaller z is nearer. This square covers columns 3 to 5 and the far one columns 1 to 7, so
    // row 4 shows paint at column 4 between two outlines, and row 3 is the near square's top edge.
    CFaceMesh nearSmall = Square(1, -10, true, paint, 3);
    CFaceMesh farLarge = Square(3, 10, true);
    for (auto order : {std::vector<CFaceMesh*>{&nearSmall, &farLarge}, std::vector<CFaceMesh*>{&farLarge, &nearSmall}}) {
        const Rows rows = Render(order);
        EXPECT_EQ(rows[4], ".OsOpOsO.");
        EXPECT_EQ(rows[3], ".OsOOOsO.");
    }
}

TEST_F(RasterizerTest, TexelsOfZeroShowWhatIsBehindAndPaintIsNotShaded) {
    const int face = m_textures.Add(5, 5, kBackground);
    for (int row = 0; row < 5; ++row) {
        m_textures.At(face, row, 2) = 0;  // a column outside the face
        m_textures.At(face, row, 1) = kPaint;
    }
    // Texture points 0 to 4 fall on screen columns 2 to 6, one texel a pixel. Texel 1 is paint at
    // column 3, and texel 2 is the hole at column 4.
    CFaceMesh front = Square(2, -10, true, face, 4);
    front.edges.clear();  // no outline
    // 90 is neither a shade, the outline nor the paint, so it prints as '?' where it shows through
    // the hole.
    const int behind = m_textures.Add(1, 1, 90);
    CFaceMesh back = Square(3, 10, true, behind, 0);
    for (auto order : {std::vector<CFaceMesh*>{&front, &back}, std::vector<CFaceMesh*>{&back, &front}}) {
        const Rows rows = Render(order);
        EXPECT_EQ(rows[4], ".Osp?ssO.") << "the hole shows the square behind";
    }
}

TEST_F(RasterizerTest, SpansAreClippedToTheViewport) {
    // The edges lie 40 pixels from the centre, outside the picture, so no outline is visible.
    CFaceMesh huge = Square(40, 0, true);
    const Rows rows = Render({&huge});
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(rows[y], "sssssssss") << "row " << y;
    }
    // Off to one side: the part inside is drawn, nothing is written outside.
    m_view.rotation = CMatrix3{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    CFaceMesh shifted = Square(4, 0, true);
    // Moving the vertices after the normals were computed is fine, as a shift does not turn the
    // face. The square now covers columns 6 to 14 and rows -7 to 1, so its left edge is column 6
    // and its bottom edge row 1.
    for (FaceVertex& vertex : shifted.vertices) {
        vertex.position.x += 6;
        vertex.position.y -= 7;
    }
    const Rows part = Render({&shifted});
    EXPECT_EQ(part[0], "......Oss");
    EXPECT_EQ(part[1], "......OOO");
    EXPECT_EQ(part[2], ".........");
}

TEST_F(RasterizerTest, TexelFetchesAreClampedToTheTexture) {
    const int face = m_textures.Add(2, 2, kPaint);
    m_textures.At(face, 1, 1) = kBackground;
    // Texture points run to 100 over a 2 x 2 texture, and below 0 on the other side.
    CFaceMesh square = Square(3, 0, true, face, 100);
    for (FaceVertex& vertex : square.vertices) {
        if (vertex.u == 0) {
            vertex.u = -(50 << 16);
        }
    }
    square.edges.clear();
    // Across columns 1 to 7, u runs -50, -25, 0, 25, 50, 75, 100, which clamps to texel 0 for
    // three pixels and texel 1 for four. Row 1 reads texture row 0, all paint. Row 7 has v = 100,
    // clamped to row 1, where texel 1 is background and gets shaded.
    const Rows rows = Render({&square});
    EXPECT_EQ(rows[1], ".ppppppp.");
    EXPECT_EQ(rows[7], ".pppssss.");
}

TEST_F(RasterizerTest, PolygonNamingAMissingTextureDrawsFlat) {
    m_textures.Add(2, 2, kPaint);
    // One texture is held, so 0 is the sole valid index. 1 is just past the end.
    for (int texture : {1, 7, -1}) {
        CFaceMesh square = Square(2, 0, true, texture, 1);
        square.edges.clear();
        const Rows rows = Render({&square});
        EXPECT_EQ(rows[4], "..sssss..") << "texture " << texture;
    }
    // Without a source even index 0 names nothing, and the face is shaded flat.
    m_raster.SetTextureSource(nullptr);
    CFaceMesh square = Square(2, 0, true, 0, 1);
    square.edges.clear();
    EXPECT_EQ(Render({&square})[4], "..sssss..");
}

}  // namespace
