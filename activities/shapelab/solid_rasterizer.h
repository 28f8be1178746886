// The lab's software rasterizer: projects the face meshes of a solid orthographically through
// the view transform, scan-converts each polygon into per-row spans, and fills the spans into an
// 8-bit picture with a one-row depth buffer, the face textures and a shading ramp of palette
// indices.
//
// Everything inside the row loops is integer: 16.16 fixed point for shades and texture points,
// 12.20 for depth. Spans are clipped to the viewport and every texel fetch to its texture, so a
// solid that does not fit, or a texture point outside its texture, draws what fits and nothing
// else.
#pragma once

#include "activities/shapelab/solid_mesh.h"
#include "activities/shapelab/vec_math.h"

#include <cstdint>
#include <span>
#include <vector>

// One face texture as the renderer reads it: `height` rows of `width` texels, row 0 the lowest
// row of the face's box. 0 marks a texel outside the face.
struct FaceTexels {
    const std::uint8_t* texels = nullptr;
    int width = 0;
    int height = 0;
};

// Where the renderer finds the face textures that polygons name by index; implemented by the
// painting code that owns them.
class FaceTexelSource {
public:
    virtual ~FaceTexelSource() = default;
    virtual int FaceTextureCount() const = 0;
    // Face `index` in 0..FaceTextureCount() - 1.
    virtual FaceTexels FaceTexture(int index) const = 0;
    // The colour that marks unpainted texels: they show the shade instead.
    virtual std::uint8_t BackgroundColour() const = 0;
};

enum class Shading {
    None,    // nothing is filled
    Flat,    // one shade per polygon
    Smooth,  // shades per vertex, interpolated along the spans
};

class SolidRasterizer {
public:
    // One end of a span: x is the column within the viewport, run the number of pixels after
    // (left end) or before (right end) x that belong to a drawn edge; depth 12.20 fixed point;
    // shade a palette index and u, v texture points, all 16.16 fixed point.
    struct SpanEnd {
        std::int32_t x = 0;
        std::int32_t run = 0;
        std::int32_t depth = 0;
        std::int32_t shade = 0;
        std::int32_t u = 0;
        std::int32_t v = 0;
        std::int32_t texture = -1;
        std::int32_t drawn = 0;
    };
    struct Span {
        SpanEnd left;
        SpanEnd right;
    };

    explicit SolidRasterizer(ViewTransform& view) : m_view(view) {}

    // Sizes the span lists and the depth row for a width x height viewport; both at least 1.
    void SetSize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The light's direction on the stage, palette indices of the darkest and lightest shade,
    // and the colour of drawn edges.
    void SetLightDirection(const Vector3f& direction) { m_lightDirection = direction; }
    void SetShadeRange(std::uint8_t minimum, std::uint8_t maximum);
    void SetOutlineColour(std::uint8_t colour) { m_outlineColour = colour; }
    void SetShading(Shading shading) { m_shading = shading; }
    Shading GetShading() const { return m_shading; }
    // Null: every polygon is shaded as if unpainted.
    void SetTextureSource(const FaceTexelSource* source) { m_textures = source; }

    // Starts a pass: the view's centre becomes the viewport's centre, the spans are emptied
    // and the light is taken into object space.
    void Project();
    // Projects one mesh (writing its vertices' screen points and depths) and adds its polygons'
    // spans; a mesh without its normals adds none.
    void AddMesh(CFaceMesh& mesh);
    // Fills the spans into `pixels` (Height() rows of `stride` bytes, row 0 at the top): clears
    // every row but the last to 0 (transparent), then draws the spans of those rows.
    void Fill(std::uint8_t* pixels, std::int32_t stride);

    // The shade (16.16) of a face with normal `normal` under the current light.
    std::int32_t ShadeOf(const Vector3f& normal, bool front) const;
    // The spans of row `row`, in the order they were added.
    const std::vector<Span>& RowSpans(int row) const { return m_rowSpans[row]; }

private:
    // One corner of the polygon being walked.
    struct EdgePoint {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t depth = 0;
        std::int32_t shade = 0;
        std::int32_t u = 0;
        std::int32_t v = 0;
    };
    struct Edge {
        EdgePoint from;
        EdgePoint to;
        std::int32_t drawn = 0;
    };
    enum class Side { Right = 0, Left = 1 };

    void AddPolygon(const CFaceMesh& mesh, int polygon);
    void WalkEdge(Edge edge, Side side);
    void PutSpanEnd(std::int32_t row, const SpanEnd& point, Side side);
    template <bool kSmooth>
    void FillRow(std::uint8_t* row, const std::vector<Span>& spans);

    ViewTransform& m_view;
    const FaceTexelSource* m_textures = nullptr;
    std::vector<FaceTexels> m_passTextures;
    std::uint8_t m_background = 0;

    int m_width = 0;
    int m_height = 0;
    std::vector<std::vector<Span>> m_rowSpans;
    std::vector<std::int32_t> m_columnDepth;
    // Per row: the current polygon's span, -1 when none, and whether it has its right end.
    std::vector<std::int32_t> m_rowSpanIndex;
    std::vector<std::uint8_t> m_rowHasRightEnd;
    std::int32_t m_firstRow = 0;
    std::int32_t m_lastRow = 0;

    Vector3f m_lightDirection;
    Vector3f m_objectLight;
    float m_ambient = 0.0f;
    std::uint8_t m_minimumShade = 0;
    std::uint8_t m_maximumShade = 0;
    std::uint8_t m_outlineColour = 0;
    Shading m_shading = Shading::None;

    // The polygon being walked: its texture and its edges kept for after the left ends.
    std::int32_t m_texture = -1;
    std::vector<Edge> m_deferredEdges;
    std::vector<Edge> m_horizontalEdges;
};
