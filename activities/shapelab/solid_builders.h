// The ten solids of the lab: their face meshes with texture points into the net, their start
// orientation, net pictures and name pictures.
//
// Solid types, numbered 1 to 10 everywhere in the lab: 1 cube, 2 cone, 3 cylinder, 4 triangular
// pyramid, 5 square pyramid, 6 rectangular pyramid, 7 square prism, 8 triangular prism,
// 9 pentagonal prism, 10 hexagonal prism.
#pragma once

#include "activities/shapelab/solid_mesh.h"
#include "activities/shapelab/vec_math.h"

#include <array>
#include <cstdint>

// A solid uses at most this many meshes.
inline constexpr int kFaceMeshSlots = 10;
using FaceMeshes = std::array<CFaceMesh, kFaceMeshSlots>;

inline constexpr int kFirstSolidType = 1;
inline constexpr int kLastSolidType = 10;

// A point of net space (stage x, y pointing up).
struct NetPoint {
    int x = 0;
    int y = 0;
    bool operator==(const NetPoint&) const = default;
};

// One name picture and where ShowSolidNet places it.
struct NamePicture {
    std::int16_t picture = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// A turn of the start orientation: `degrees` about row `row` of the rotation so far.
struct StartTurn {
    int row = 0;
    float degrees = 0.0f;
};

struct SolidTypeInfo {
    // The net picture; its region picture is the next id.
    std::int16_t netPicture = 0;
    int meshCount = 0;
    float scale = 1.0f;
    // A point inside face 0's region of the net, where the screens put the net marker.
    NetPoint netMarkerPoint;
    std::array<StartTurn, 3> turns{};
    int turnCount = 0;
    // Flat faces are shaded one tone per polygon, curved ones per vertex.
    bool smooth = false;
    std::array<NamePicture, 2> names{};
};

// The table row of a solid type; null outside 1..10.
const SolidTypeInfo* SolidInfo(int type);

// Empties `meshes` and builds the solid of `type` into them: polygons in object units, edges,
// normals and the drawn flags of the outline. Answers the number of meshes used (0 for a type
// outside 1..10).
int BuildSolidMeshes(int type, FaceMeshes& meshes);

// Sets the view to the start orientation of `type` (the identity for a type outside 1..10)
// and updates it.
void SetStartRotation(int type, ViewTransform& view);
