/*
 * Turns a solid type number into finished face meshes and a start view, using fixed tables for the
 * flat solids and a 16-point ring for the cone and cylinder. BuildSolidMeshes empties the meshes,
 * has a builder add polygons in unit coordinates, then scales the vertices and derives edges and
 * normals. Outline flags and seam smoothing come last, because they write into the edge and normal
 * lists those steps create.
 */
#include "activities/shapelab/solid_builders.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

namespace {

// One corner of a flat face as the net tables give it: the final position (object units) and
// the texture point in whole texture pixels.
struct TableCorner {
    float x, y, z;
    float u, v;
};

// An initializer_list does not own its corners. The tables below have static storage, so their
// corner arrays live as long as they do; a list made inside a function would not.
struct TableFace {
    std::int32_t texture;
    std::initializer_list<TableCorner> corners;
};

// Cuts towards zero: 47.5 becomes 3112960. Vertices are merged on the exact result, so a shared
// texture point has to be computed the same way each time.
std::int32_t Fixed16(double pixels) {
    return static_cast<std::int32_t>(pixels * 65536.0);
}

FaceVertex MakeVertex(const Vector3f& position, double u, double v) {
    FaceVertex vertex;
    vertex.position = position;
    vertex.u = Fixed16(u);
    vertex.v = Fixed16(v);
    return vertex;
}

// SolidInfo finds a row by type minus 1, so the rows must stay in type order. meshCount must match
// what the builder fills: a mesh beyond it would stay unscaled, without edges or normals.
// turnCount says how many of the three turn slots are used.
const SolidTypeInfo kSolidTypes[] = {
    // 1 cube
    {970, 6, 50.0f, {190, 250}, {{{1, -28}, {0, -28}}}, 2, false, {{{200, 530, 32}, {220, 530, 90}}}},
    // 2 cone
    {982, 2, 43.2f, {228, 207}, {{{0, -90}, {1, 90}, {0, 20}}}, 3, true, {{{201, 528, 31}, {221, 528, 90}}}},
    // 3 cylinder
    {972, 3, 50.0f, {228, 246}, {{{0, -90}, {1, 90}, {0, -32}}}, 3, true, {{{202, 532, 32}, {222, 517, 90}}}},
    // 4 triangular pyramid
    {988, 4, 127.0f, {228, 193}, {{{2, -60}, {0, -72}}}, 2, false, {{{203, 528, 32}, {223, 489, 89}}}},
    // 5 square pyramid
    {984, 5, 50.0f, {228, 247}, {{{0, -128}}}, 1, false, {{{204, 526, 31}, {224, 496, 90}}}},
    // 6 rectangular pyramid
    {986, 5, 50.0f, {228, 247}, {{{0, -128}}}, 1, false, {{{204, 528, 31}, {227, 489, 89}}}},
    // 7 square prism
    {974, 6, 50.0f, {190, 262}, {{{1, -28}, {0, -28}}}, 2, false, {{{206, 527, 33}, {226, 491, 90}}}},
    // 8 triangular prism
    {976, 5, 50.0f, {228, 247}, {{{1, 64}, {0, -32}}}, 2, false, {{{205, 528, 33}, {225, 494, 90}}}},
    // 9 pentagonal prism
    {980, 7, 50.0f, {229, 247}, {{{0, -106}}}, 1, false, {{{208, 528, 32}, {228, 494, 90}}}},
    // 10 hexagonal prism
    {978, 8, 50.0f, {209, 247}, {{{0, -114}}}, 1, false, {{{209, 529, 32}, {229, 494, 90}}}},
};

// The flat faces of the polyhedra, one polygon per mesh in mesh order, corners in winding order.
const TableFace kCube[] = {
    {0, {{-37.5f, -37.5f, -37.5f, 0, 75}, {37.5f, -37.5f, -37.5f, 75, 75}, {37.5f, 37.5f, -37.5f, 75, 0}, {-37.5f, 37.5f, -37.5f, 0, 0}}},
    {1, {{-37.5f, 37.5f, -37.5f, 0, 75}, {37.5f, 37.5f, -37.5f, 75, 75}, {37.5f, 37.5f, 37.5f, 75, 0}, {-37.5f, 37.5f, 37.5f, 0, 0}}},
    {2, {{-37.5f, -37.5f, -37.5f, 0, 0}, {-37.5f, -37.5f, 37.5f, 0, 75}, {37.5f, -37.5f, 37.5f, 75, 75}, {37.5f, -37.5f, -37.5f, 75, 0}}},
    {3, {{-37.5f, -37.5f, -37.5f, 75, 75}, {-37.5f, 37.5f, -37.5f, 75, 0}, {-37.5f, 37.5f, 37.5f, 0, 0}, {-37.5f, -37.5f, 37.5f, 0, 75}}},
    {4, {{37.5f, -37.5f, -37.5f, 0, 75}, {37.5f, -37.5f, 37.5f, 75, 75}, {37.5f, 37.5f, 37.5f, 75, 0}, {37.5f, 37.5f, -37.5f, 0, 0}}},
    {5, {{-37.5f, -37.5f, 37.5f, 75, 75}, {-37.5f, 37.5f, 37.5f, 75, 0}, {37.5f, 37.5f, 37.5f, 0, 0}, {37.5f, -37.5f, 37.5f, 0, 75}}},
};

// The long axis is y, from -50 to 50, so the four sides take 75 x 100 texture pixels and the two
// ends (textures 1 and 2) take 75 x 75.
const TableFace kSquarePrism[] = {
    {0, {{-37.5f, -50, -37.5f, 0, 100}, {37.5f, -50, -37.5f, 75, 100}, {37.5f, 50, -37.5f, 75, 0}, {-37.5f, 50, -37.5f, 0, 0}}},
    {1, {{-37.5f, 50, -37.5f, 0, 75}, {37.5f, 50, -37.5f, 75, 75}, {37.5f, 50, 37.5f, 75, 0}, {-37.5f, 50, 37.5f, 0, 0}}},
    {2, {{-37.5f, -50, -37.5f, 0, 0}, {-37.5f, -50, 37.5f, 0, 75}, {37.5f, -50, 37.5f, 75, 75}, {37.5f, -50, -37.5f, 75, 0}}},
    {3, {{-37.5f, -50, -37.5f, 75, 100}, {-37.5f, 50, -37.5f, 75, 0}, {-37.5f, 50, 37.5f, 0, 0}, {-37.5f, -50, 37.5f, 0, 100}}},
    {4, {{37.5f, -50, -37.5f, 0, 100}, {37.5f, -50, 37.5f, 75, 100}, {37.5f, 50, 37.5f, 75, 0}, {37.5f, 50, -37.5f, 0, 0}}},
    {5, {{-37.5f, -50, 37.5f, 75, 100}, {-37.5f, 50, 37.5f, 75, 0}, {37.5f, 50, 37.5f, 0, 0}, {37.5f, -50, 37.5f, 0, 100}}},
};

const TableFace kTriangularPrism[] = {
    {0, {{-37.5f, -50, -37.5f, 0, 100}, {37.5f, -50, -37.5f, 75, 100}, {37.5f, 50, -37.5f, 75, 0}, {-37.5f, 50, -37.5f, 0, 0}}},
    {1, {{-37.5f, -50, -37.5f, 75, 100}, {-37.5f, 50, -37.5f, 75, 0}, {0, 50, 37.5f, 0, 0}, {0, -50, 37.5f, 0, 100}}},
    {2, {{37.5f, -50, -37.5f, 0, 100}, {0, -50, 37.5f, 75, 100}, {0, 50, 37.5f, 75, 0}, {37.5f, 50, -37.5f, 0, 0}}},
    {3, {{-37.5f, -50, -37.5f, 0, 0}, {0, -50, 37.5f, 37.5f, 65}, {37.5f, -50, -37.5f, 75, 0}}},
    {4, {{-37.5f, 50, -37.5f, 0, 65}, {37.5f, 50, -37.5f, 75, 65}, {0, 50, 37.5f, 37.5f, 0}}},
};

const TableFace kSquarePyramid[] = {
    {0, {{-50, -50, -33.3f, 0, 97}, {50, -50, -33.3f, 97, 97}, {50, 50, -33.3f, 97, 0}, {-50, 50, -33.3f, 0, 0}}},
    {1, {{-50, -50, -33.3f, 78, 96}, {-50, 50, -33.3f, 78, 0}, {0, 0, 33.3f, 0, 48}}},
    {2, {{50, -50, -33.3f, 0, 95}, {0, 0, 33.3f, 76, 47.5f}, {50, 50, -33.3f, 0, 0}}},
    {3, {{-50, -50, -33.3f, 0, 0}, {0, 0, 33.3f, 47.5f, 76}, {50, -50, -33.3f, 95, 0}}},
    {4, {{-50, 50, -33.3f, 0, 78}, {50, 50, -33.3f, 96, 78}, {0, 0, 33.3f, 48, 0}}},
};

const TableFace kRectangularPyramid[] = {
    {0, {{-40, -60, -37.5f, 0, 119}, {40, -60, -37.5f, 79, 119}, {40, 60, -37.5f, 79, 0}, {-40, 60, -37.5f, 0, 0}}},
    {1, {{-40, -60, -37.5f, 79, 118}, {-40, 60, -37.5f, 79, 0}, {0, 0, 37.5f, 0, 59.5f}}},
    {2, {{40, -60, -37.5f, 0, 119}, {0, 0, 37.5f, 79, 59.5f}, {40, 60, -37.5f, 0, 0}}},
    {3, {{-40, -60, -37.5f, 0, 0}, {0, 0, 37.5f, 39.5f, 89}, {40, -60, -37.5f, 79, 0}}},
    {4, {{-40, 60, -37.5f, 0, 91}, {40, 60, -37.5f, 78, 91}, {0, 0, 37.5f, 39, 0}}},
};

const TableFace kTriangularPyramid[] = {
    {0, {{-73.279f, -42.291f, -37.211f, 0, 129}, {73.279f, -42.291f, -37.211f, 145, 129}, {0, 84.582f, -37.211f, 73, 0}}},
    {1, {{-73.279f, -42.291f, -37.211f, 72, 126}, {0, 84.582f, -37.211f, 144, 0}, {0, 0, 74.549f, 0, 0}}},
    {2, {{0, 84.582f, -37.211f, 0, 0}, {73.279f, -42.291f, -37.211f, 72, 126}, {0, 0, 74.549f, 144, 0}}},
    {3, {{-73.279f, -42.291f, -37.211f, 0, 0}, {0, 0, 74.549f, 72, 126}, {73.279f, -42.291f, -37.211f, 144, 0}}},
};

// The corners lie on a circle of radius 50: 50 cos 18 = 47.553 and 50 sin 18 = 15.451. The sides
// take textures 1, 2, 3, 4, 0, so mesh index and texture index differ here. The two ends run in
// opposite directions so that both normals point outwards.
const TableFace kPentagonalPrism[] = {
    {1, {{47.553f, 15.451f, -50, 58, 0}, {29.389f, -40.451f, -50, 0, 0}, {29.389f, -40.451f, 50, 0, 99}, {47.553f, 15.451f, 50, 58, 99}}},
    {2, {{0, 50, -50, 58, 0}, {47.553f, 15.451f, -50, 0, 0}, {47.553f, 15.451f, 50, 0, 99}, {0, 50, 50, 58, 99}}},
    {3, {{-47.553f, 15.451f, -50, 58, 0}, {0, 50, -50, 0, 0}, {0, 50, 50, 0, 99}, {-47.553f, 15.451f, 50, 58, 99}}},
    {4, {{-29.389f, -40.451f, -50, 58, 0}, {-47.553f, 15.451f, -50, 0, 0}, {-47.553f, 15.451f, 50, 0, 99}, {-29.389f, -40.451f, 50, 58, 99}}},
    {0, {{29.389f, -40.451f, -50, 58, 0}, {-29.389f, -40.451f, -50, 0, 0}, {-29.389f, -40.451f, 50, 0, 99}, {29.389f, -40.451f, 50, 58, 99}}},
    {5, {{29.389f, -40.451f, -50, 78, 90}, {47.553f, 15.451f, -50, 97, 34}, {0, 50, -50, 48, 0}, {-47.553f, 15.451f, -50, 0, 34}, {-29.389f, -40.451f, -50, 19, 90}}},
    {6, {{29.389f, -40.451f, 50, 78, 0}, {-29.389f, -40.451f, 50, 19, 0}, {-47.553f, 15.451f, 50, 0, 56}, {0, 50, 50, 48, 90}, {47.553f, 15.451f, 50, 97, 56}}},
};

// Mesh 0 carries texture 2, and texture 0 is on mesh 4. With 8 faces this is the largest table,
// within the 10 slots that AddFlatFaces fills without a check.
const TableFace kHexagonalPrism[] = {
    {2, {{25, 43.301f, -50, 48, 0}, {50, 0, -50, 0, 0}, {50, 0, 50, 0, 99}, {25, 43.301f, 50, 48, 99}}},
    {3, {{-25, 43.301f, -50, 48, 0}, {25, 43.301f, -50, 0, 0}, {25, 43.301f, 50, 0, 99}, {-25, 43.301f, 50, 48, 99}}},
    {4, {{-50, 0, -50, 48, 0}, {-25, 43.301f, -50, 0, 0}, {-25, 43.301f, 50, 0, 99}, {-50, 0, 50, 48, 99}}},
    {5, {{-25, -43.301f, -50, 48, 0}, {-50, 0, -50, 0, 0}, {-50, 0, 50, 0, 99}, {-25, -43.301f, 50, 48, 99}}},
    {0, {{25, -43.301f, -50, 48, 0}, {-25, -43.301f, -50, 0, 0}, {-25, -43.301f, 50, 0, 99}, {25, -43.301f, 50, 48, 99}}},
    {1, {{50, 0, -50, 48, 0}, {25, -43.301f, -50, 0, 0}, {25, -43.301f, 50, 0, 99}, {50, 0, 50, 48, 99}}},
    {6, {{50, 0, -50, 99, 43}, {25, 43.301f, -50, 75, 0}, {-25, 43.301f, -50, 24, 0}, {-50, 0, -50, 0, 43}, {-25, -43.301f, -50, 24, 86}, {25, -43.301f, -50, 75, 86}}},
    {7, {{50, 0, 50, 99, 43}, {25, -43.301f, 50, 75, 0}, {-25, -43.301f, 50, 24, 0}, {-50, 0, 50, 0, 43}, {-25, 43.301f, 50, 24, 86}, {25, 43.301f, 50, 75, 86}}},
};

// Adds one table face per mesh, in unit coordinates (the final positions divided by the scale).
void AddFlatFaces(std::span<const TableFace> faces, float scale, FaceMeshes& meshes) {
    for (std::size_t i = 0; i < faces.size(); ++i) {
        std::vector<FaceVertex> corners;
        for (const TableCorner& c : faces[i].corners) {
            // The scaling in BuildSolidMeshes undoes this division: for the cube -37.5 / 50 =
            // -0.75, and -0.75 x 50 = -37.5 again. Flat and curved solids can then share that
            // step.
            corners.push_back(MakeVertex({c.x / scale, c.y / scale, c.z / scale}, c.u, c.v));
        }
        // One polygon per mesh keeps neighbouring faces from sharing vertices, so each vertex
        // normal equals its face's normal and the shading does not blend across an edge.
        meshes[i].AddPolygon(corners, faces[i].texture);
    }
}

// The 16 points of the curved solids' rings, counter-clockwise from angle 0 on the unit circle.
std::vector<Vector3f> UnitRing(float z) {
    // Other code depends on this count: the cone's texture table has 17 rows, the cylinder's step
    // divides by 16 and the seam calls name polygon 15.
    constexpr int kPoints = 16;
    std::vector<Vector3f> ring;
    float t = 0.0f;
    for (int k = 0; k < kPoints; ++k) {
        ring.push_back({std::cos(t), std::sin(t), z});
        // Steps of 22.5 degrees, so point 4 lands near (0, 1). Rounding adds up the same way on
        // each call, so rings at different z have equal x and y.
        t += kTwoPiF / static_cast<float>(kPoints);
    }
    return ring;
}

// The curved side's seam: its two ends are separate vertices (they carry different texture
// points), so each end's normal only saw its own polygon. Both get the average of the two.
void SmoothSeam(CFaceMesh& side, int first, int last, std::initializer_list<std::pair<int, int>> corners) {
    // Polygon normals sit at the front of the list, so a polygon index works directly. On the
    // cylinder, side polygons 0 and 15 face 11.25 and 348.75 degrees, and their average points
    // along angle 0, where the seam is.
    Vector3f sum = side.normals[first];
    sum += side.normals[last];
    const Vector3f normal = Normalize(sum);
    for (const auto& [polygon, corner] : corners) {
        side.VertexNormal(side.polygons[polygon].corners[corner].vertex) = normal;
    }
}

void AddCylinder(FaceMeshes& meshes) {
    const std::vector<Vector3f> bottom = UnitRing(-1.0f);
    const std::vector<Vector3f> top = UnitRing(1.0f);
    const int n = static_cast<int>(bottom.size());
    const double uStep = 100.0 * std::numbers::pi / 16.0;
    // The closing column stops one pixel short of the circumference, at about 313.16. As this
    // differs from the 0 of column 0, the same ring point becomes a second vertex, and the last
    // quad does not run back across the whole texture.
    auto sideU = [&](int k) { return k == n ? 100.0 * std::numbers::pi - 1.0 : k * uStep; };
    for (int k = 0; k < n; ++k) {
        const int next = k + 1;
        // The corner order makes the normal point outwards and puts the bottom rim at edge 0 and
        // the top rim at edge 2, which BuildSolidMeshes relies on. The position wraps with % n,
        // but u must not.
        const FaceVertex quad[] = {
            MakeVertex(bottom[next % n], sideU(next), 0),
            MakeVertex(bottom[k], sideU(k), 0),
            MakeVertex(top[k], sideU(k), 99),
            MakeVertex(top[next % n], sideU(next), 99),
        };
        meshes[0].AddPolygon(quad, 0);
    }
    // The caps map the circle of radius 50 onto a 100 x 100 texture.
    std::vector<FaceVertex> cap;
    for (int k = 0; k < n; ++k) {
        cap.push_back(MakeVertex(bottom[k], 50.0 * (1.0 - bottom[k].y), 50.0 * (1.0 - bottom[k].x)));
    }
    meshes[1].AddPolygon(cap, 1);
    cap.clear();
    // The top cap walks the ring backwards (0, 15, 14, down to 1), which turns its normal to +z.
    // Its v is mirrored as well: point 0 maps to (50, 100), where the bottom cap has (50, 0).
    for (int i = 0; i < n; ++i) {
        const int k = (n - i) % n;
        cap.push_back(MakeVertex(top[k], 50.0 * (1.0 - top[k].y), 50.0 * (1.0 + top[k].x)));
    }
    meshes[2].AddPolygon(cap, 2);
}

void AddCone(FaceMeshes& meshes) {
    // Row k is the texture point of ring point k. Row 16 is point 0 again, at the far end of the
    // unrolled side: (245, 48) instead of (0, 48).
    static constexpr float kRingTexture[17][2] = {
        {0, 48}, {12, 37}, {26, 27}, {40, 19}, {56, 11}, {72, 6}, {88, 2}, {105, 0}, {122, 0},
        {139, 0}, {156, 2}, {172, 6}, {188, 11}, {204, 19}, {218, 27}, {232, 37}, {245, 48},
    };
    const std::vector<Vector3f> ring = UnitRing(-1.85f);
    const int n = static_cast<int>(ring.size());
    const FaceVertex apex = MakeVertex({0.0f, 0.0f, 2.15f}, 122, 176);
    auto ringVertex = [&](int k) {
        return MakeVertex(ring[k % n], kRingTexture[k][0], kRingTexture[k][1]);
    };
    for (int k = 0; k < n; ++k) {
        // The apex has the same position and texture point in each triangle, so the 16 triangles
        // share one apex vertex, while the ring makes 17. Edge 0 is the one on the base circle.
        const FaceVertex triangle[] = {ringVertex(k + 1), ringVertex(k), apex};
        meshes[0].AddPolygon(triangle, 0);
    }
    std::vector<FaceVertex> base;
    for (const Vector3f& p : ring) {
        base.push_back(MakeVertex(p, 42.0 * (1.0 - p.y), 42.0 * (1.0 - p.x)));
    }
    meshes[1].AddPolygon(base, 1);
}

void DrawAllEdges(CFaceMesh& mesh) {
    for (FaceEdge& edge : mesh.edges) {
        edge.drawn = 1;
    }
}

}  // namespace

const SolidTypeInfo* SolidInfo(int type) {
    if (type < kFirstSolidType || type > kLastSolidType) {
        return nullptr;
    }
    return &kSolidTypes[type - kFirstSolidType];
}

int BuildSolidMeshes(int type, FaceMeshes& meshes) {
    // Clears all ten slots, not just those about to be filled: going from a hexagonal prism's 8
    // meshes to the cone's 2 would otherwise leave six old faces behind.
    for (CFaceMesh& mesh : meshes) {
        mesh.Clear();
    }
    const SolidTypeInfo* info = SolidInfo(type);
    if (info == nullptr) {
        return 0;
    }
    switch (type) {
    case 1: AddFlatFaces(kCube, info->scale, meshes); break;
    case 2: AddCone(meshes); break;
    case 3: AddCylinder(meshes); break;
    case 4: AddFlatFaces(kTriangularPyramid, info->scale, meshes); break;
    case 5: AddFlatFaces(kSquarePyramid, info->scale, meshes); break;
    case 6: AddFlatFaces(kRectangularPyramid, info->scale, meshes); break;
    case 7: AddFlatFaces(kSquarePrism, info->scale, meshes); break;
    case 8: AddFlatFaces(kTriangularPrism, info->scale, meshes); break;
    case 9: AddFlatFaces(kPentagonalPrism, info->scale, meshes); break;
    case 10: AddFlatFaces(kHexagonalPrism, info->scale, meshes); break;
    default: break;
    }

    for (int i = 0; i < info->meshCount; ++i) {
        CFaceMesh& mesh = meshes[i];
        // Walks the vertices, not the polygon corners, since a shared vertex must be scaled just
        // once.
        for (FaceVertex& vertex : mesh.vertices) {
            vertex.position = {vertex.position.x * info->scale, vertex.position.y * info->scale,
                               vertex.position.z * info->scale};
        }
        mesh.BuildEdges();
        mesh.edges.shrink_to_fit();
        mesh.polygons.shrink_to_fit();
        mesh.vertices.shrink_to_fit();
        mesh.ComputeNormals();
    }

    if (type == 3) {
        // The side shows only its two rims; the caps every edge.
        CFaceMesh& side = meshes[0];
        // The upright edges between quads stay undrawn, so 32 of the side's 49 edges show.
        for (int k = 0; k < static_cast<int>(side.polygons.size()); ++k) {
            side.CornerEdge(k, 0).drawn = 1;
            side.CornerEdge(k, 2).drawn = 1;
        }
        DrawAllEdges(meshes[1]);
        DrawAllEdges(meshes[2]);
        // Has to follow ComputeNormals, which would overwrite the result. Corners 1 and 2 of
        // polygon 0 are the seam's start, bottom and top; corners 0 and 3 of polygon 15 are its
        // end.
        SmoothSeam(side, 0, 15, {{0, 1}, {0, 2}, {15, 0}, {15, 3}});
    } else if (type == 2) {
        CFaceMesh& side = meshes[0];
        // Edge 0 of each triangle lies on the base circle; the 17 slanted edges stay undrawn.
        for (int k = 0; k < static_cast<int>(side.polygons.size()); ++k) {
            side.CornerEdge(k, 0).drawn = 1;
        }
        DrawAllEdges(meshes[1]);
        SmoothSeam(side, 0, 15, {{0, 1}, {15, 0}, {0, 2}});
    } else {
        for (int i = 0; i < info->meshCount; ++i) {
            DrawAllEdges(meshes[i]);
        }
    }
    return info->meshCount;
}

void SetStartRotation(int type, ViewTransform& view) {
    view.rotation = CMatrix3::Identity();
    // Done before the lookup, so that an unknown type still leaves an updated identity view.
    view.Update();
    const SolidTypeInfo* info = SolidInfo(type);
    if (info == nullptr) {
        return;
    }
    // Order counts, because each turn is about a row of the rotation reached so far: the cone
    // takes -90 about row 0, then 90 about row 1, then 20 about row 0.
    for (int i = 0; i < info->turnCount; ++i) {
        view.TurnAboutRow(info->turns[i].row, info->turns[i].degrees);
    }
}
