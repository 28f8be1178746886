/*
 * Turns polygon meshes into rows of spans and paints those spans into an 8-bit picture. SetSize
 * comes first, since it allocates the per-row and per-column state; a pass is then Project,
 * AddMesh for the meshes, and Fill. AddMesh writes screen points into the vertices and hands the
 * polygons to AddPolygon, whose edges WalkEdge steps along while PutSpanEnd merges the points into
 * one span per polygon and row. Fill only reads the spans, so it can run again without a new
 * projection. Depth is compared per pixel while a row is painted, and the one depth row is reused
 * from row to row.
 */
#include "activities/shapelab/solid_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// One 16.16 (or 12.20) step from `from` to `to` over `steps` steps.
std::int32_t StepOf(std::int32_t from, std::int32_t to, std::int32_t steps) {
    // The quotient is cut toward zero, so repeated stepping never passes `to`: 0 to 10 in 4 steps
    // gives 2 and ends at 8. `steps` must not be 0; the callers handle single points and one-pixel
    // spans before they get here.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(to) - from) / steps);
}

// The 64-bit count makes the product 64-bit too: a span can start about a million columns left of
// the viewport, and step * count may then leave the 32-bit range.
std::int32_t Advance(std::int32_t value, std::int32_t step, std::int64_t count) {
    return static_cast<std::int32_t>(value + step * count);
}

// Rounds toward zero. Values of a solid that fits the viewport are far inside `limit`; a
// runaway one is held at the limit, so the integer stepping that follows cannot overflow.
std::int32_t Truncate(float value, float limit) {
    return static_cast<std::int32_t>(std::clamp(value, -limit, limit));
}

// Two values held at opposite fixed limits differ by 2,000,000,000, which still fits a signed
// 32-bit integer. The limit stands for about 15258 in 16.16 and about 953 in 12.20.
constexpr float kScreenLimit = 1.0e6f;
constexpr float kFixedLimit = 1.0e9f;

}  // namespace

// Drops all spans, so the meshes have to be added again after a resize. Sizes below 1 are raised
// to 1, which keeps every list non-empty.
void SolidRasterizer::SetSize(int width, int height) {
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_columnDepth.assign(static_cast<std::size_t>(m_width), 0);
    m_rowSpans.assign(static_cast<std::size_t>(m_height), {});
    for (std::vector<Span>& spans : m_rowSpans) {
        // Room for 16 polygons in a row before it has to allocate; Project clears the lists but
        // keeps their capacity.
        spans.reserve(16);
    }
    m_rowSpanIndex.assign(static_cast<std::size_t>(m_height), -1);
    m_rowHasRightEnd.assign(static_cast<std::size_t>(m_height), 0);
    m_firstRow = 0;
    m_lastRow = m_height - 1;
}

void SolidRasterizer::SetShadeRange(std::uint8_t minimum, std::uint8_t maximum) {
    m_minimumShade = minimum;
    m_maximumShade = maximum;
}

void SolidRasterizer::Project() {
    // Rounds down to a whole pixel: a 640 x 480 viewport gets the centre (319, 239). It is written
    // into the caller's view transform, where AddMesh reads it.
    m_view.centreX = (m_width - 1) >> 1;
    m_view.centreY = (m_height - 1) >> 1;
    for (std::vector<Span>& spans : m_rowSpans) {
        spans.clear();
    }
    const CMatrix3& inverse = m_view.inverse;
    // This is inverse x light. Turning the one light into object space lets ShadeOf use the mesh
    // normals as they are, without rotating each of them.
    m_objectLight = {Dot(inverse.Row(0), m_lightDirection), Dot(inverse.Row(1), m_lightDirection),
                     Dot(inverse.Row(2), m_lightDirection)};
    // Taken over here, so a new minimum shade reaches the ambient term only with the next Project.
    m_ambient = static_cast<float>(m_minimumShade) / 128.0f;
    // The spans are gone but m_rowSpanIndex still points at them. Marking all rows as touched
    // makes the next AddPolygon reset every index before one is used.
    m_firstRow = 0;
    m_lastRow = m_height - 1;
}

// A front face gets three quarters of the light term; a back face gets a quarter with the sign
// turned, so light falling on its other side counts. Negative sums end at the minimum shade. The
// minimum must not be above the maximum, as std::clamp requires.
std::int32_t SolidRasterizer::ShadeOf(const Vector3f& normal, bool front) const {
    const float lit = Dot(m_objectLight, normal);
    const float s = front ? 0.75f * lit : -0.25f * lit;
    // 8388608 is 128 * 65536, so the ambient term comes back as the minimum shade in 16.16. With
    // minimum 135, a front face with lit = 0.5 gets 0.375 * 128 = 48 on top, which is shade 183.
    const std::int32_t shade = Truncate((s + m_ambient) * 8388608.0f, kFixedLimit);
    return std::clamp(shade, static_cast<std::int32_t>(m_minimumShade) << 16,
                      static_cast<std::int32_t>(m_maximumShade) << 16);
}

void SolidRasterizer::AddMesh(CFaceMesh& mesh) {
    const CMatrix3& m = m_view.rotation;
    for (FaceVertex& vertex : mesh.vertices) {
        const Vector3f& p = vertex.position;
        vertex.screenX = Truncate(m.m[0] * p.x + m.m[1] * p.y + m.m[2] * p.z, kScreenLimit) + m_view.centreX;
        vertex.screenY = Truncate(m.m[3] * p.x + m.m[4] * p.y + m.m[5] * p.z, kScreenLimit) + m_view.centreY;
        // Scaled by 2^20 into 12.20. Smaller values are nearer, as the depth test in FillRow takes
        // them.
        vertex.depth = Truncate((m.m[6] * p.x + m.m[7] * p.y + m.m[8] * p.z) * 1048576.0f, kFixedLimit);
    }
    // The list holds the polygon normals first, then the vertex normals, hence the summed size.
    // The vertices have their screen points by now even if no polygon follows.
    if (mesh.normals.size() < mesh.polygons.size() + mesh.vertices.size()) {
        return;  // normals not computed: the mesh is not finished
    }
    for (std::size_t p = 0; p < mesh.polygons.size(); ++p) {
        AddPolygon(mesh, static_cast<int>(p));
    }
}

void SolidRasterizer::AddPolygon(const CFaceMesh& mesh, int index) {
    const FacePolygon& polygon = mesh.polygons[index];
    const Vector3f& polygonNormal = mesh.normals[index];
    // Both sides of a polygon are drawn; this only selects the shading and which edges count as
    // left ones.
    const bool front = Dot(polygonNormal, m_view.viewDirection) > 0.0f;

    // The rows the previous polygon touched forget its spans.
    for (std::int32_t row = std::max(m_firstRow, 0); row <= std::min(m_lastRow, m_height - 1); ++row) {
        m_rowSpanIndex[row] = -1;
        m_rowHasRightEnd[row] = 0;
    }
    // An empty range, so a polygon without corners leaves no rows for the next one to reset.
    m_firstRow = 32767;
    m_lastRow = -32768;

    m_texture = polygon.texture;
    const bool textured = m_texture >= 0;
    // Computed once per polygon; with flat shading every corner shares it.
    const std::int32_t flatShade = ShadeOf(polygonNormal, front);
    auto pointOf = [&](const FaceCorner& corner) {
        const FaceVertex& vertex = mesh.vertices[corner.vertex];
        const std::int32_t shade =
            m_shading == Shading::Smooth ? ShadeOf(mesh.VertexNormal(corner.vertex), front) : flatShade;
        return EdgePoint{vertex.screenX, vertex.screenY, vertex.depth, shade, textured ? vertex.u : 0,
                         textured ? vertex.v : 0};
    };

    m_deferredEdges.clear();
    m_horizontalEdges.clear();
    const std::vector<FaceCorner>& corners = polygon.corners;
    if (corners.empty()) {
        return;
    }
    EdgePoint from = pointOf(corners[0]);
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const EdgePoint to = pointOf(corners[(k + 1) % corners.size()]);
        // A negative edge index becomes a huge unsigned value, so it fails the range check like
        // one past the end and the edge counts as undrawn.
        const std::size_t edgeIndex = static_cast<std::size_t>(corners[k].edge);
        const std::int32_t drawn = edgeIndex < mesh.edges.size() ? mesh.edges[edgeIndex].drawn : 0;
        // Each corner is `to` exactly once as the loop closes the polygon, so the range covers
        // every row its edges can reach.
        m_firstRow = std::min(m_firstRow, to.y);
        m_lastRow = std::max(m_lastRow, to.y);
        const Edge edge{from, to, drawn};
        // Seen from the front the polygon winds so that rising edges bound it on the left; a
        // back face is seen mirrored.
        if ((front && to.y < from.y) || (!front && to.y > from.y)) {
            WalkEdge(edge, Side::Left);
        } else if (to.y == from.y && drawn != 0) {
            // Held back until both ends of the row's span are known, because the outline needs the
            // span's full width.
            m_horizontalEdges.push_back(edge);
        } else {
            m_deferredEdges.push_back(edge);
        }
        from = to;
    }
    // Right ends come after all left ends, so the first one in a row normally finds an open span
    // and replaces the placeholder there.
    for (auto it = m_deferredEdges.rbegin(); it != m_deferredEdges.rend(); ++it) {
        WalkEdge(*it, Side::Right);
    }
    // A drawn horizontal edge outlines its whole row of the polygon.
    for (auto it = m_horizontalEdges.rbegin(); it != m_horizontalEdges.rend(); ++it) {
        const std::int32_t row = it->from.y;
        // A row without a span occurs when all edges of the polygon are horizontal and drawn,
        // since none of them was walked.
        if (it->from.x == it->to.x || row < 0 || row >= m_height || m_rowSpanIndex[row] < 0) {
            continue;
        }
        Span& span = m_rowSpans[row][m_rowSpanIndex[row]];
        // For a span from 10 to 25 the run is 15, which makes columns 10 to 25 outline from the
        // left end alone.
        span.left.run = std::abs(span.right.x - span.left.x);
        span.left.drawn = 1;
        span.right.run = 0;
        span.right.drawn = 1;
    }
}

// Steps along the edge with an integer error term and gives PutSpanEnd one point for each row,
// both end rows included. The edge is passed by value because it may be swapped to run left to
// right; y may then go either way, which rowStep handles.
void SolidRasterizer::WalkEdge(Edge edge, Side side) {
    if (edge.to.x < edge.from.x) {
        std::swap(edge.from, edge.to);
    }
    const EdgePoint& a = edge.from;
    const EdgePoint& b = edge.to;
    const std::int32_t dx = b.x - a.x;
    const std::int32_t dy = std::abs(b.y - a.y);
    const std::int32_t rowStep = b.y >= a.y ? 1 : -1;
    SpanEnd point{a.x, 0, a.depth, a.shade, a.u, a.v, m_texture, edge.drawn};
    std::int32_t row = a.y;

    if (dy >= dx) {
        // Steep: one point per row.
        PutSpanEnd(row, point, side);
        // Here dx is 0 as well: the edge is a single point, and the steps below would divide by
        // zero.
        if (dy == 0) {
            return;
        }
        const std::int32_t dDepth = StepOf(a.depth, b.depth, dy);
        const std::int32_t dShade = StepOf(a.shade, b.shade, dy);
        const std::int32_t dU = StepOf(a.u, b.u, dy);
        const std::int32_t dV = StepOf(a.v, b.v, dy);
        // The sign of the error decides when x moves on. With dx = 2 and dy = 3 it starts at 1 and
        // the four rows get x offsets 0, 1, 1, 2, ending exactly on b.x.
        std::int32_t error = 2 * dx - dy;
        for (std::int32_t i = 0; i < dy; ++i) {
            row += rowStep;
            point.depth += dDepth;
            point.shade += dShade;
            point.u += dU;
            point.v += dV;
            if (error < 0) {
                error += 2 * dx;
            } else {
                ++point.x;
                error += 2 * dx - 2 * dy;
            }
            PutSpanEnd(row, point, side);
        }
        return;
    }

    // Shallow: a run of columns per row; a left end takes the run's first point, a right end
    // its last, each with the run's length.
    const std::int32_t dDepth = StepOf(a.depth, b.depth, dx);
    const std::int32_t dShade = StepOf(a.shade, b.shade, dx);
    const std::int32_t dU = StepOf(a.u, b.u, dx);
    const std::int32_t dV = StepOf(a.v, b.v, dx);
    // Reads `row` by reference, so a finished run has to be handed over before the row changes.
    auto handOver = [&](const SpanEnd& first, const SpanEnd& last) {
        SpanEnd end = side == Side::Left ? first : last;
        end.run = last.x - first.x;
        PutSpanEnd(row, end, side);
    };
    auto advance = [&] {
        ++point.x;
        point.depth += dDepth;
        point.shade += dShade;
        point.u += dU;
        point.v += dV;
    };
    // With dx = 5 and dy = 2 the error starts at -1 and the rows get columns 0..1, 2..3 and 4..5.
    // A left side receives x = 0, 2, 4 and a right side 1, 3, 5, each with run 1. An undrawn
    // horizontal edge stays one run over its full length.
    std::int32_t error = 2 * dy - dx;
    SpanEnd runFirst = point;
    for (std::int32_t i = 0; i < dx; ++i) {
        if (error < 0) {
            error += 2 * dy;
            advance();
        } else {
            handOver(runFirst, point);
            error += 2 * dy - 2 * dx;
            row += rowStep;
            advance();
            runFirst = point;
        }
    }
    // The last run has no row change after it to hand it over.
    handOver(runFirst, point);
}

// Keeps the outermost left and right end per row. Only rows are clipped here; columns may lie
// outside the viewport until FillRow clips them.
void SolidRasterizer::PutSpanEnd(std::int32_t row, const SpanEnd& point, Side side) {
    if (row < 0 || row >= m_height) {
        return;  // off the viewport
    }
    std::int32_t& index = m_rowSpanIndex[row];
    std::vector<Span>& spans = m_rowSpans[row];
    if (index < 0) {
        // The first end in this row opens the span; until a right end arrives the right end
        // repeats it.
        spans.push_back(Span{point, point});
        index = static_cast<std::int32_t>(spans.size()) - 1;
        return;
    }
    Span& span = spans[index];
    if (side == Side::Left) {
        SpanEnd& left = span.left;
        if (point.x < left.x) {
            // The run grows to cover both pieces: a left end at 10 with run 2 and a new point at 7
            // with run 1 give max(12, 8) - 7 = 5, so 7..12.
            const std::int32_t run = std::max(left.x + left.run, point.x + point.run) - point.x;
            left = point;
            left.run = run;
        } else if (point.drawn != 0 && left.drawn != 0) {
            left.run = std::max(left.x + left.run, point.x + point.run) - left.x;
        }
        return;
    }
    SpanEnd& right = span.right;
    // The first right end replaces the placeholder even when its x is smaller.
    if (m_rowHasRightEnd[row] == 0) {
        right = point;
        m_rowHasRightEnd[row] = 1;
    } else if (right.x < point.x) {
        // Mirror image of the left side: an end at 20 with run 3 and a new point at 25 with run 1
        // give 25 - min(24, 17) = 8, so 17..25.
        const std::int32_t run = point.x - std::min(point.x - point.run, right.x - right.run);
        right = point;
        right.run = run;
    } else if (point.drawn == 0) {
        // an undrawn end inside the span changes nothing
    } else if (right.drawn != 0) {
        right.run = right.x - std::min(point.x - point.run, right.x - right.run);
    } else if (point.run < right.run) {
        right.run = point.run;
        right.drawn = 1;
    } else {
        right.run = right.x - std::min(right.x - right.run, point.x - point.run);
    }
}

void SolidRasterizer::Fill(std::uint8_t* pixels, std::int32_t stride) {
    // The textures are fetched once per pass, so the pixel loops make no virtual calls. Without a
    // source the list stays empty and every span shows its shade.
    m_passTextures.clear();
    m_background = 0;
    if (m_textures != nullptr) {
        m_background = m_textures->BackgroundColour();
        for (int i = 0; i < m_textures->FaceTextureCount(); ++i) {
            m_passTextures.push_back(m_textures->FaceTexture(i));
        }
    }
    // The picture's last row is never drawn.
    for (int row = 0; row < m_height - 1; ++row) {
        // Clears the visible width only; bytes between the width and the stride keep their values.
        std::memset(pixels + static_cast<std::ptrdiff_t>(row) * stride, 0, static_cast<std::size_t>(m_width));
    }
    if (m_shading == Shading::None) {
        return;
    }
    for (int row = 0; row < m_height - 1; ++row) {
        std::uint8_t* rowPixels = pixels + static_cast<std::ptrdiff_t>(row) * stride;
        if (m_shading == Shading::Smooth) {
            FillRow<true>(rowPixels, m_rowSpans[row]);
        } else {
            FillRow<false>(rowPixels, m_rowSpans[row]);
        }
    }
}

template <bool kSmooth>
void SolidRasterizer::FillRow(std::uint8_t* row, const std::vector<Span>& spans) {
    for (const Span& span : spans) {
        const SpanEnd& left = span.left;
        const SpanEnd& right = span.right;
        const std::int32_t k = left.x;
        const std::int32_t end = right.x;
        if (end < k) {
            continue;
        }

        // A texture that does not exist (or has no texels) shows the shade alone.
        FaceTexels texture;
        if (left.texture >= 0 && left.texture < static_cast<std::int32_t>(m_passTextures.size())) {
            texture = m_passTextures[static_cast<std::size_t>(left.texture)];
        }
        const bool textured = texture.texels != nullptr && texture.width > 0 && texture.height > 0;
        const std::uint8_t outline = m_outlineColour;
        const std::uint8_t background = m_background;
        auto put = [&](std::int32_t x, std::int32_t depth, std::int32_t u, std::int32_t v, std::int32_t shade,
                       bool isOutline) {
            std::uint8_t& pixel = row[x];
            // Pixel value 0 means that nothing has been drawn here in this row, and the stored
            // depth is then ignored. That is why the depth row is never cleared, and why Fill must
            // zero a row before its spans are painted.
            if (pixel != 0 && depth >= m_columnDepth[x]) {
                return;  // an earlier pixel is nearer, or as near
            }
            m_columnDepth[x] = depth;
            if (isOutline) {
                pixel = outline;
                return;
            }
            if (!textured) {
                pixel = static_cast<std::uint8_t>(shade >> 16);
                return;
            }
            // The shift drops the fraction, so 2.75 (180224) reads column 2; a negative point
            // shifts to a negative column and is held at 0.
            const std::int32_t column = std::clamp(u >> 16, 0, texture.width - 1);
            const std::int32_t texRow = std::clamp(v >> 16, 0, texture.height - 1);
            const std::uint8_t texel =
                texture.texels[static_cast<std::size_t>(texRow) * static_cast<std::size_t>(texture.width) +
                               static_cast<std::size_t>(column)];
            if (texel == 0) {
                return;  // outside the face: what is behind stays visible
            }
            pixel = texel == background ? static_cast<std::uint8_t>(shade >> 16) : texel;
        };

        // A one-pixel span has no length to divide by, so it is drawn directly, as outline if
        // either end is drawn.
        if (k == end) {
            if (k >= 0 && k < m_width) {
                put(k, left.depth, left.u, left.v, left.shade, left.drawn != 0 || right.drawn != 0);
            }
            continue;
        }
        const std::int32_t n = end - k;
        const std::int32_t dDepth = StepOf(left.depth, right.depth, n);
        const std::int32_t dU = StepOf(left.u, right.u, n);
        const std::int32_t dV = StepOf(left.v, right.v, n);
        const std::int32_t dShade = kSmooth ? StepOf(left.shade, right.shade, n) : 0;
        // Columns k .. leftOutlineEnd and rightOutlineStart .. end are outline.
        const std::int64_t leftOutlineEnd = left.drawn != 0 ? static_cast<std::int64_t>(k) + left.run : k - 1;
        // An undrawn end gives an empty outline range (k - 1 or end + 1). With k = 10, run 2 and
        // end = 25, run 1, columns 10..12 and 24..25 are outline.
        const std::int64_t rightOutlineStart =
            right.drawn != 0 ? static_cast<std::int64_t>(end) - right.run : static_cast<std::int64_t>(end) + 1;

        const std::int32_t first = std::max(k, 0);
        const std::int32_t last = std::min(end, m_width - 1);
        // A span starting at column -5 skips 5 steps, so the visible part has the same values as
        // if it had been stepped from its true start. A span wholly outside has first > last and
        // draws nothing.
        const std::int64_t skipped = first - static_cast<std::int64_t>(k);
        std::int32_t depth = Advance(left.depth, dDepth, skipped);
        std::int32_t u = Advance(left.u, dU, skipped);
        std::int32_t v = Advance(left.v, dV, skipped);
        std::int32_t shade = Advance(left.shade, dShade, skipped);
        for (std::int32_t x = first; x <= last; ++x) {
            put(x, depth, u, v, shade, x <= leftOutlineEnd || x >= rightOutlineStart);
            depth += dDepth;
            u += dU;
            v += dV;
            if constexpr (kSmooth) {
                shade += dShade;
            }
        }
    }
}
