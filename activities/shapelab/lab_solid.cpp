/*
 * Keeps one solid and its side pictures in globals that the functions here share. BuildSolidByType
 * frees what the last solid left, then lets BuildSolid set the marker, textures, view and meshes.
 * Net and thumbnail share a single slot, g_netAnim with g_netPicture, so showing one frees the
 * other. FreeSolid clears names, net and meshes but not the face textures, which belong to the
 * registered owner.
 */
#include "activities/shapelab/lab_solid.h"

#include "engine/game_calls.h"

#include <array>

ViewTransform g_viewTransform;
FaceMeshes g_faceMeshes;
int g_faceMeshCount = 0;
NetPoint g_netMarkerPoint;
CSolidRenderer* g_solidRenderer = nullptr;

namespace {

SolidFaceTextures* g_faceTextureOwner = nullptr;

// The shown net (or thumbnail) and the picture it shows, and the two name anims.
CZebAnim* g_netAnim = nullptr;
// Paired with g_netAnim: FreeNetPicture needs the id to free the sprite once the anim is gone.
std::int16_t g_netPicture = 0;
std::array<CZebAnim*, 2> g_nameAnims{};

// Where the net pictures and the painting canvas lie, and where the thumbnail goes.
constexpr std::int16_t kNetX = 86;
constexpr std::int16_t kNetY = 54;
constexpr std::int16_t kThumbnailX = 281;
constexpr std::int16_t kThumbnailY = 61;

void ShowNet(std::int16_t picture, std::int16_t x, std::int16_t y) {
    FreeNetPicture();
    g_netPicture = picture;
    g_netAnim = AnimNew(x, y, picture);
}

}  // namespace

void SetSolidFaceTextures(SolidFaceTextures* textures) {
    g_faceTextureOwner = textures;
}

std::span<CFaceMesh> CurrentSolidMeshes() {
    return std::span<CFaceMesh>(g_faceMeshes.data(), static_cast<std::size_t>(g_faceMeshCount));
}

void BuildSolid(std::int16_t type, std::int16_t picture) {
    const SolidTypeInfo* info = SolidInfo(type);
    if (info == nullptr) {
        return;
    }
    g_netMarkerPoint = info->netMarkerPoint;
    if (g_faceTextureOwner != nullptr) {
        // The region picture is the one numbered right after the type's net picture.
        g_faceTextureOwner->MakeFaceTextures(static_cast<std::int16_t>(info->netPicture + 1), picture);
    }
    SetStartRotation(type, g_viewTransform);
    g_faceMeshCount = BuildSolidMeshes(type, g_faceMeshes);
}

void BuildSolidByType(std::int16_t type, std::int16_t picture, std::int16_t freeAll) {
    if (g_solidRenderer == nullptr) {
        return;
    }
    if (g_faceTextureOwner != nullptr) {
        g_faceTextureOwner->FreeFaceTextures();
    }
    if (freeAll != 0) {
        FreeSolid();
    } else {
        FreeFaceMeshes();
    }
    // Bit 15 is the sign bit, so a negative id such as -1 (0xFFFF) becomes 0 and the faces get the
    // background colour.
    if ((static_cast<std::uint16_t>(picture) & 0x8000u) != 0) {
        picture = 0;
    }
    // Set before each build, so a smooth solid shown earlier does not leave its shading to this
    // one.
    g_solidRenderer->SetShading(Shading::Flat);
    BuildSolid(type, picture);
    const SolidTypeInfo* info = SolidInfo(type);
    if (info != nullptr && info->smooth) {
        g_solidRenderer->SetShading(Shading::Smooth);
    }
    g_solidRenderer->SetDirty();
}

std::int16_t NetPictureForType(std::int16_t type) {
    const SolidTypeInfo* info = SolidInfo(type);
    if (info == nullptr || g_faceTextureOwner == nullptr) {
        return 0;
    }
    return g_faceTextureOwner->MaskPicture(info->netPicture);
}

void ShowThumbnailByType(std::int16_t type) {
    FreeNetPicture();
    // MaskPicture makes a new picture and ShowNet takes it over; FreeNetPicture frees it later.
    const std::int16_t picture = NetPictureForType(type);
    if (picture != 0) {
        ShowNet(picture, kThumbnailX, kThumbnailY);
    }
}

void ShowSolidNet(std::int16_t type) {
    FreeNetPicture();
    const SolidTypeInfo* info = SolidInfo(type);
    if (info == nullptr) {
        return;
    }
    ShowNet(info->netPicture, kNetX, kNetY);
    for (std::size_t i = 0; i < g_nameAnims.size(); ++i) {
        // Name anims still shown (FreeSolid not called first) would be lost: dispose them.
        AnimDispose(g_nameAnims[i]);
        const NamePicture& name = info->names[i];
        g_nameAnims[i] = AnimNew(name.x, name.y, name.picture);
    }
}

void ShowThumbnailPicture(std::int16_t picture) {
    if (g_netAnim == nullptr) {
        // With no net shown nothing would take the picture over, so it is freed here; the caller
        // gives it up either way.
        SpriteFree(picture);
        return;
    }
    AnimSwapImage(g_netAnim, picture);
    AnimWaitDone(g_netAnim);
    g_netPicture = picture;
}

void FreeNetPicture() {
    if (g_netAnim == nullptr) {
        return;
    }
    // The anim goes first, since it still shows the sprite freed below.
    AnimDispose(g_netAnim);
    g_netAnim = nullptr;
    SpriteFree(g_netPicture);
    g_netPicture = 0;
}

void FreeSolid() {
    for (CZebAnim*& anim : g_nameAnims) {
        if (anim != nullptr) {
            AnimDispose(anim);
            anim = nullptr;
        }
    }
    FreeNetPicture();
    FreeFaceMeshes();
}

void FreeFaceMeshes() {
    while (g_faceMeshCount > 0) {
        // Counting down while clearing leaves the count at 0, so a second call finds nothing to
        // do.
        --g_faceMeshCount;
        g_faceMeshes[static_cast<std::size_t>(g_faceMeshCount)].Clear();
    }
}
