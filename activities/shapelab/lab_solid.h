// The lab's current solid: its meshes, the view that turns it, the renderer and the arrows that
// show and turn it, and the net and name pictures shown beside it. Both of the lab's screens
// work on this one solid.
#pragma once

#include "activities/shapelab/rotation_controls.h"
#include "activities/shapelab/solid_builders.h"
#include "activities/shapelab/solid_renderer.h"
#include "activities/shapelab/vec_math.h"

#include <cstdint>
#include <span>

class CZebAnim;

// What building a solid needs of the face textures, which the net-space code owns.
class SolidFaceTextures {
public:
    virtual ~SolidFaceTextures() = default;
    virtual void FreeFaceTextures() = 0;
    // Loads the region picture, finds one face box per face region, then cuts the painted
    // picture into the faces, or fills every face with the background colour when the painted
    // picture is 0.
    virtual void MakeFaceTextures(std::int16_t regionPicture, std::int16_t paintedPicture) = 0;
    // A new picture: the net picture with every face area in the background colour; 0 when the
    // net picture does not load.
    virtual std::int16_t MaskPicture(std::int16_t netPicture) = 0;
};

extern ViewTransform g_viewTransform;
extern FaceMeshes g_faceMeshes;
// How many of the meshes the current solid uses.
extern int g_faceMeshCount;
// A net point inside face 0 of the current solid's net, where the net marker goes.
extern NetPoint g_netMarkerPoint;
// Made and deleted by the screens; null while no screen shows a solid.
extern CSolidRenderer* g_solidRenderer;

// The face textures' owner; null builds the meshes without textures.
void SetSolidFaceTextures(SolidFaceTextures* textures);

// The meshes of the current solid.
std::span<CFaceMesh> CurrentSolidMeshes();

// Builds solid `type` (1..10; other types build nothing): the net marker point, the face
// textures from the painted picture (0 = none), the start orientation and the meshes.
void BuildSolid(std::int16_t type, std::int16_t picture);
// As the screens build a solid: nothing without a renderer; frees the face textures and the
// solid (its name and net pictures too when freeAll is not 0), builds the type with flat
// shading, smooth for the cone and the cylinder. A picture id with bit 15 set counts as none.
void BuildSolidByType(std::int16_t type, std::int16_t picture, std::int16_t freeAll);

// A new picture of the type's net with its faces blank; 0 for a type outside 1..10.
std::int16_t NetPictureForType(std::int16_t type);
// Shows the type's blank net as a thumbnail at (281, 61).
void ShowThumbnailByType(std::int16_t type);
// Shows the type's net at (86, 54), where the painting canvas lies, and its two name pictures.
void ShowSolidNet(std::int16_t type);
// The shown net or thumbnail changes to a new picture; the old one is freed.
void ShowThumbnailPicture(std::int16_t picture);
// Disposes the shown net or thumbnail and frees its picture.
void FreeNetPicture();
// The name pictures, the net and the meshes.
void FreeSolid();
void FreeFaceMeshes();
