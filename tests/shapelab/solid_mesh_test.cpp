/*
 * Exercises the face mesh and the solid builders as plain data, with no engine, window or
 * renderer. The first tests put small polygons together by hand and take a mesh through its steps
 * in order: polygons are added, edges are built from them, and normals are computed last. The
 * builder tests then ask for finished solids by type number and check their counts, facing, size,
 * textures, seams and start rotations. Exact vertex numbers matter throughout, because sharing a
 * vertex is what joins two polygons along an edge and blends their normals.
 */
#include "activities/shapelab/solid_builders.h"
#include "activities/shapelab/solid_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Takes u and v in whole texture units and stores them as 16.16 fixed point, so a u of 5 becomes 5
// * 65536 = 327680.
FaceVertex At(float x, float y, float z, int u = 0, int v = 0) {
    FaceVertex vertex;
    vertex.position = {x, y, z};
    vertex.u = u << 16;
    vertex.v = v << 16;
    return vertex;
}

std::vector<std::int32_t> CornerVertices(const FacePolygon& polygon) {
    std::vector<std::int32_t> result;
    for (const FaceCorner& corner : polygon.corners) {
        result.push_back(corner.vertex);
    }
    return result;
}

// Vertices are numbered in order of first use, and one is reused only if position and texture
// point both match: the origin with u = 5 becomes vertex 2, not 0 again. A corner is dropped only
// when it equals the one just before it, so four corners with a repeat in a row leave three, while
// a last corner equal to the first stays as a fourth corner on vertex 0.
TEST(FaceMeshTest, AddPolygonSharesVerticesAndCollapsesRepeats) {
    struct Case {
        const char* name;
        std::vector<FaceVertex> corners;
        std::vector<std::int32_t> expected;
        std::size_t vertexCount;
    };
    const Case cases[] = {
        {"distinct corners", {At(0, 0, 0), At(1, 0, 0), At(1, 1, 0)}, {0, 1, 2}, 3},
        {"last repeats first", {At(0, 0, 0), At(1, 0, 0), At(1, 1, 0), At(0, 0, 0)}, {0, 1, 2, 0}, 3},
        {"repeat in a row", {At(0, 0, 0), At(1, 0, 0), At(1, 0, 0), At(1, 1, 0)}, {0, 1, 2}, 3},
        {"same place, other texture point", {At(0, 0, 0, 0, 0), At(1, 0, 0), At(0, 0, 0, 5, 0)}, {0, 1, 2}, 3},
    };
    for (const Case& c : cases) {
        CFaceMesh mesh;
        // The return value is the index of the new polygon, hence 0 on a fresh mesh.
        EXPECT_EQ(mesh.AddPolygon(c.corners, 3), 0) << c.name;
        EXPECT_EQ(CornerVertices(mesh.polygons[0]), c.expected) << c.name;
        EXPECT_EQ(mesh.vertices.size(), c.vertexCount) << c.name;
        EXPECT_EQ(mesh.polygons[0].texture, 3) << c.name;
    }
}

// Two unit squares side by side, sharing the edge x = 1.
CFaceMesh TwoSquares() {
    CFaceMesh mesh;
    // The first square takes vertices 0 to 3. Both squares run the same way round, so the first
    // walks the common edge from vertex 1 to 2 and the second walks it back from 2 to 1.
    const FaceVertex first[] = {At(0, 0, 0), At(1, 0, 0), At(1, 1, 0), At(0, 1, 0)};
    const FaceVertex second[] = {At(1, 0, 0), At(2, 0, 0), At(2, 1, 0), At(1, 1, 0)};
    EXPECT_EQ(mesh.AddPolygon(first, 0), 0);
    EXPECT_EQ(mesh.AddPolygon(second, 0), 1);
    return mesh;
}

TEST(FaceMeshTest, SecondPolygonReusesTheFirstsVertices) {
    const CFaceMesh mesh = TwoSquares();
    // (1, 0) and (1, 1) are found again as vertices 1 and 2; only (2, 0) and (2, 1) are new, as 4
    // and 5.
    EXPECT_EQ(CornerVertices(mesh.polygons[1]), (std::vector<std::int32_t>{1, 4, 5, 2}));
    EXPECT_EQ(mesh.vertices.size(), 6u);
}

TEST(FaceMeshTest, SharedEdgeIsListedOnceWithBothPolygons) {
    CFaceMesh mesh = TwoSquares();
    mesh.BuildEdges();

    // Two squares have 4 + 4 sides, and the common one counts once: 7.
    ASSERT_EQ(mesh.edges.size(), 7u);
    int shared = 0;
    for (const FaceEdge& edge : mesh.edges) {
        // A negative polygonB marks an edge with a polygon on one side only. On the shared edge,
        // vertexA and vertexB keep the direction of the polygon that listed it first, here 1 to 2.
        if (edge.polygonB >= 0) {
            ++shared;
            EXPECT_EQ(edge.vertexA, 1);
            EXPECT_EQ(edge.vertexB, 2);
            EXPECT_EQ(edge.polygonA, 0);
            EXPECT_EQ(edge.polygonB, 1);
        }
    }
    EXPECT_EQ(shared, 1);
    // Every corner finds the edge that leaves it, the reverse corner included.
    for (int p = 0; p < 2; ++p) {
        const auto& corners = mesh.polygons[p].corners;
        for (std::size_t c = 0; c < corners.size(); ++c) {
            const FaceEdge& edge = mesh.edges[corners[c].edge];
            const std::int32_t from = corners[c].vertex;
            // The edge stored at a corner runs to the next corner; the modulo takes the last
            // corner back to the first.
            const std::int32_t to = corners[(c + 1) % corners.size()].vertex;
            const bool forward = edge.polygonA == p && edge.vertexA == from && edge.vertexB == to;
            const bool reverse = edge.polygonB == p && edge.vertexB == from && edge.vertexA == to;
            EXPECT_TRUE(forward || reverse) << "polygon " << p << " corner " << c;
        }
    }
}

// The expected normals fix the winding rule: in right-handed axes, corners run clockwise when seen
// from the side the normal points to. The floor goes from the origin along y and then x, and faces
// +z.
TEST(FaceMeshTest, NormalsOfAFoldAndOfADegeneratePolygon) {
    CFaceMesh mesh;
    // Two squares folded at a right angle along the y axis.
    const FaceVertex floor[] = {At(0, 0, 0), At(0, 1, 0), At(1, 1, 0), At(1, 0, 0)};
    const FaceVertex wall[] = {At(0, 0, 0), At(0, 0, 1), At(0, 1, 1), At(0, 1, 0)};
    mesh.AddPolygon(floor, 0);
    mesh.AddPolygon(wall, 0);
    mesh.BuildEdges();
    mesh.ComputeNormals();
    // Polygon normals come first and vertex normals follow. The squares have eight corners, but
    // the two on the fold are shared, which leaves six vertices.
    ASSERT_EQ(mesh.normals.size(), 2u + 6u);
    EXPECT_EQ(mesh.normals[0], (Vector3f{0, 0, 1}));
    EXPECT_EQ(mesh.normals[1], (Vector3f{1, 0, 0}));
    // On the fold the vertex normal is halfway between; off it, the one face's.
    const float h = std::sqrt(0.5f);
    // Vertex 0 lies on the fold: (0, 0, 1) and (1, 0, 0) add up to (1, 0, 1), which at unit length
    // is 0.7071 in x and z. Vertex 2 belongs to the floor alone.
    EXPECT_NEAR(mesh.VertexNormal(0).x, h, 1e-6f);
    EXPECT_NEAR(mesh.VertexNormal(0).y, 0.0f, 1e-6f);
    EXPECT_NEAR(mesh.VertexNormal(0).z, h, 1e-6f);
    EXPECT_EQ(mesh.VertexNormal(2), (Vector3f{0, 0, 1}));

    // A polygon left with two corners has no plane: its normal stays zero.
    CFaceMesh flat;
    const FaceVertex line[] = {At(0, 0, 0), At(1, 0, 0), At(1, 0, 0)};
    flat.AddPolygon(line, 0);
    flat.BuildEdges();
    flat.ComputeNormals();
    EXPECT_EQ(flat.normals[0], (Vector3f{}));
}

// Per mesh of one solid: vertices, polygons, edges, drawn edges.
struct MeshCounts {
    std::size_t vertices, polygons, edges, drawn;
    bool operator==(const MeshCounts&) const = default;
};

// Lets a failed comparison print readable counts, such as 18v 16p 33e 16d for the cone's side.
std::ostream& operator<<(std::ostream& out, const MeshCounts& c) {
    return out << c.vertices << "v " << c.polygons << "p " << c.edges << "e " << c.drawn << "d";
}

MeshCounts CountsOf(const CFaceMesh& mesh) {
    std::size_t drawn = 0;
    for (const FaceEdge& edge : mesh.edges) {
        drawn += edge.drawn != 0;
    }
    return {mesh.vertices.size(), mesh.polygons.size(), mesh.edges.size(), drawn};
}

// A mesh of one flat polygon has as many vertices and edges as corners, and all its edges are
// drawn.
constexpr MeshCounts kTriangle{3, 1, 3, 3};
constexpr MeshCounts kQuad{4, 1, 4, 4};
constexpr MeshCounts kPentagon{5, 1, 5, 5};
constexpr MeshCounts kHexagon{6, 1, 6, 6};
constexpr MeshCounts kRing{16, 1, 16, 16};

TEST(SolidBuildersTest, MeshCountsOfEachSolid) {
    struct Case {
        int type;
        std::vector<MeshCounts> meshes;
    };
    // The cylinder's side has 2 * 17 = 34 vertices. Its 49 edges are 16 along the bottom, 16 along
    // the top and 17 upright ones, as the seam has two; only the 32 round the rims are drawn.
    const Case cases[] = {
        {1, {kQuad, kQuad, kQuad, kQuad, kQuad, kQuad}},
        // The cone's side: 17 ring points (the seam's two ends apart) and the apex; 16 base
        // edges drawn, the 17 slanted ones not.
        {2, {{18, 16, 33, 16}, kRing}},
        // The cylinder's side: 34 vertices, the closing points separate from ring point 0.
        {3, {{34, 16, 49, 32}, kRing, kRing}},
        {4, {kTriangle, kTriangle, kTriangle, kTriangle}},
        {5, {kQuad, kTriangle, kTriangle, kTriangle, kTriangle}},
        {6, {kQuad, kTriangle, kTriangle, kTriangle, kTriangle}},
        {7, {kQuad, kQuad, kQuad, kQuad, kQuad, kQuad}},
        {8, {kQuad, kQuad, kQuad, kTriangle, kTriangle}},
        {9, {kQuad, kQuad, kQuad, kQuad, kQuad, kPentagon, kPentagon}},
        {10, {kQuad, kQuad, kQuad, kQuad, kQuad, kQuad, kHexagon, kHexagon}},
    };
    for (const Case& c : cases) {
        FaceMeshes meshes;
        const int count = BuildSolidMeshes(c.type, meshes);
        // Must stop the test on a mismatch, since the loop below uses the count to index the
        // expected meshes.
        ASSERT_EQ(count, static_cast<int>(c.meshes.size())) << "type " << c.type;
        EXPECT_EQ(SolidInfo(c.type)->meshCount, count);
        // Goes over all slots, not just the used ones, because those past the count have to be
        // empty.
        for (int i = 0; i < kFaceMeshSlots; ++i) {
            if (i < count) {
                EXPECT_EQ(CountsOf(meshes[i]), c.meshes[i]) << "type " << c.type << " mesh " << i;
                EXPECT_EQ(meshes[i].normals.size(), meshes[i].polygons.size() + meshes[i].vertices.size());
            } else {
                EXPECT_TRUE(meshes[i].polygons.empty()) << "type " << c.type << " mesh " << i;
            }
        }
    }
}

TEST(SolidBuildersTest, FlatFacesHaveNoNeighboursInTheirMesh) {
    FaceMeshes meshes;
    BuildSolidMeshes(1, meshes);
    // Cube faces touch in space but are separate meshes, so no edge joins them and no normal is
    // blended across a corner of the cube.
    for (const FaceEdge& edge : meshes[0].edges) {
        EXPECT_EQ(edge.polygonB, -1);
    }
}

TEST(SolidBuildersTest, EverySolidIsClosedOutwardFacingAndFitsTheView) {
    for (int type = kFirstSolidType; type <= kLastSolidType; ++type) {
        FaceMeshes meshes;
        const int count = BuildSolidMeshes(type, meshes);
        for (int i = 0; i < count; ++i) {
            const CFaceMesh& mesh = meshes[i];
            for (std::size_t p = 0; p < mesh.polygons.size(); ++p) {
                const FacePolygon& polygon = mesh.polygons[p];
                EXPECT_GE(polygon.corners.size(), 3u);
                EXPECT_GE(polygon.texture, 0);
                EXPECT_LE(polygon.texture, 7);
                // The sum is not divided by the number of corners, as only the sign of the dot
                // product counts. Positive means the face looks away from the origin, which the
                // solid is built around.
                Vector3f centroid;
                for (const FaceCorner& corner : polygon.corners) {
                    centroid += mesh.vertices[corner.vertex].position;
                }
                EXPECT_GT(Dot(mesh.normals[p], centroid), 0.0f)
                    << "type " << type << " mesh " << i << " polygon " << p << " faces inwards";
            }
            for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
                const Vector3f& position = mesh.vertices[v].position;
                // Distance from the origin does not change under rotation, so the limit holds in
                // every orientation. The cone's apex at z = 92.88 comes close to it.
                EXPECT_LE(std::sqrt(Dot(position, position)), 93.0f) << "type " << type;
                const Vector3f& normal = mesh.VertexNormal(static_cast<std::int32_t>(v));
                EXPECT_NEAR(Dot(normal, normal), 1.0f, 1e-5f) << "type " << type;
            }
        }
    }
}

TEST(SolidBuildersTest, FacesUseEachTextureOnce) {
    for (int type = kFirstSolidType; type <= kLastSolidType; ++type) {
        FaceMeshes meshes;
        const int count = BuildSolidMeshes(type, meshes);
        // Eight counters are enough because texture numbers run from 0 to 7. A solid of seven
        // meshes must use 0 to 6 once each and leave 7 unused.
        std::vector<int> seen(8, 0);
        for (int i = 0; i < count; ++i) {
            const std::int32_t texture = meshes[i].polygons[0].texture;
            for (const FacePolygon& polygon : meshes[i].polygons) {
                EXPECT_EQ(polygon.texture, texture) << "type " << type;
            }
            ++seen[texture];
        }
        for (int t = 0; t < 8; ++t) {
            EXPECT_EQ(seen[t], t < count ? 1 : 0) << "type " << type << " texture " << t;
        }
    }
}

TEST(SolidBuildersTest, CylinderSideTexturePointsAndSeam) {
    FaceMeshes meshes;
    BuildSolidMeshes(3, meshes);
    const CFaceMesh& side = meshes[0];
    const FacePolygon& first = side.polygons[0];
    const FacePolygon& last = side.polygons[15];
    // Quad 0: bottom(1), bottom(0), top(0), top(1).
    EXPECT_EQ(side.vertices[first.corners[1].vertex].u, 0);
    // u is the arc length round a ring of radius 50: one of 16 steps is 100 pi / 16, about 19.63,
    // cut off to fixed point.
    EXPECT_EQ(side.vertices[first.corners[0].vertex].u, static_cast<std::int32_t>(100.0 * std::numbers::pi / 16.0 * 65536.0));
    EXPECT_EQ(side.vertices[first.corners[2].vertex].v, 99 << 16);
    // Quad 15 closes at u = 100 pi - 1 on the position of ring point 0.
    const FaceVertex& closing = side.vertices[last.corners[0].vertex];
    // The closing u is about 313.16, not 0, so this point cannot share a vertex with ring point 0
    // although both lie in the same place.
    EXPECT_EQ(closing.u, static_cast<std::int32_t>((100.0 * std::numbers::pi - 1.0) * 65536.0));
    EXPECT_EQ(closing.position, side.vertices[first.corners[1].vertex].position);
    // Both ends of the seam carry one normal, the radial direction at angle 0.
    const Vector3f& start = side.VertexNormal(first.corners[1].vertex);
    // Quads 0 and 15 face 11.25 degrees to either side of the seam. Normals taken from one quad
    // each would differ and show as a crease; the common one points straight along x.
    EXPECT_EQ(start, side.VertexNormal(last.corners[0].vertex));
    EXPECT_EQ(start, side.VertexNormal(last.corners[3].vertex));
    EXPECT_NEAR(start.x, 1.0f, 1e-5f);
    EXPECT_NEAR(start.y, 0.0f, 1e-5f);
    // Caps: 100 x 100 textures; ring point 0 (x = 50, y = 0) maps to (50, 0) below, (50, 100) on top.
    EXPECT_EQ(meshes[1].vertices[0].u, 50 << 16);
    EXPECT_EQ(meshes[1].vertices[0].v, 0);
    EXPECT_EQ(meshes[2].vertices[0].v, 100 << 16);
}

TEST(SolidBuildersTest, ConeApexAndSeamShareOneNormal) {
    FaceMeshes meshes;
    BuildSolidMeshes(2, meshes);
    const CFaceMesh& side = meshes[0];
    const std::int32_t apex = side.polygons[0].corners[2].vertex;
    EXPECT_EQ(apex, side.polygons[15].corners[2].vertex);
    EXPECT_NEAR(side.vertices[apex].position.z, 92.88f, 1e-3f);
    EXPECT_EQ(side.vertices[apex].u, 122 << 16);
    EXPECT_EQ(side.vertices[apex].v, 176 << 16);
    const Vector3f& seam = side.VertexNormal(side.polygons[0].corners[1].vertex);
    EXPECT_EQ(seam, side.VertexNormal(side.polygons[15].corners[0].vertex));
    // The apex is a single vertex for all 16 sides and carries the seam's normal. An average over
    // the sides would point along z instead.
    EXPECT_EQ(seam, side.VertexNormal(apex));
    EXPECT_GT(seam.x, 0.9f);
    EXPECT_NEAR(seam.y, 0.0f, 1e-5f);
    // With a tolerance of 0 this is an exact comparison.
    EXPECT_NEAR(side.vertices[side.polygons[15].corners[0].vertex].u, 245 << 16, 0);
}

TEST(SolidBuildersTest, StartRotations) {
    struct Case {
        int type;
        CMatrix3 expected;
    };
    // Entries are rounded to three decimals, hence the tolerance of 0.001 below. The pyramid's
    // matrix is a turn of about 128 degrees about the x axis, with cosine -0.616 and sine 0.788.
    const CMatrix3 cube{{0.883f, 0, 0.469f, 0.220f, 0.883f, -0.415f, -0.415f, 0.469f, 0.780f}};
    const CMatrix3 pyramid{{1, 0, 0, 0, -0.616f, -0.788f, 0, 0.788f, -0.616f}};
    const Case cases[] = {
        {1, cube},
        {2, {{0, -1, 0, 0.342f, 0, -0.940f, 0.940f, 0, 0.342f}}},
        {3, {{0, -1, 0, -0.530f, 0, -0.848f, 0.848f, 0, -0.530f}}},
        {4, {{0.5f, -0.866f, 0, 0.268f, 0.155f, -0.951f, 0.824f, 0.476f, 0.309f}}},
        {5, pyramid},
        {6, pyramid},
        {7, cube},
        {8, {{0.438f, 0, -0.899f, -0.476f, 0.848f, -0.232f, 0.762f, 0.530f, 0.372f}}},
        {9, {{1, 0, 0, 0, -0.276f, -0.961f, 0, 0.961f, -0.276f}}},
        {10, {{1, 0, 0, 0, -0.407f, -0.914f, 0, 0.914f, -0.407f}}},
    };
    for (const Case& c : cases) {
        ViewTransform view;
        // Starts from a scaling by 2, so a start rotation multiplied onto the old one instead of
        // replacing it would show.
        view.rotation = CMatrix3{{2, 0, 0, 0, 2, 0, 0, 0, 2}};
        SetStartRotation(c.type, view);
        for (int i = 0; i < 9; ++i) {
            EXPECT_NEAR(view.rotation.m[i], c.expected.m[i], 0.001f) << "type " << c.type << " entry " << i;
        }
        // The view was updated: its inverse undoes the rotation.
        const CMatrix3 product = view.rotation * view.inverse;
        for (int i = 0; i < 9; ++i) {
            EXPECT_NEAR(product.m[i], CMatrix3::Identity().m[i], 1e-5f);
        }
    }
}

TEST(SolidBuildersTest, TypesOutsideTheTableBuildNothing) {
    for (int type : {0, 11, -1, 32767}) {
        FaceMeshes meshes;
        // Fills the slots with a cube first, so that finding them empty proves the refused call
        // cleared them.
        BuildSolidMeshes(1, meshes);
        EXPECT_EQ(BuildSolidMeshes(type, meshes), 0);
        for (const CFaceMesh& mesh : meshes) {
            EXPECT_TRUE(mesh.polygons.empty());
            EXPECT_TRUE(mesh.vertices.empty());
        }
        EXPECT_EQ(SolidInfo(type), nullptr);
        ViewTransform view;
        // Begins with x and y swapped, to show that an unknown type resets the view to the
        // identity rather than leaving it alone.
        view.rotation = CMatrix3{{0, 1, 0, 1, 0, 0, 0, 0, 1}};
        SetStartRotation(type, view);
        EXPECT_EQ(view.rotation, CMatrix3::Identity());
    }
}

}  // namespace
