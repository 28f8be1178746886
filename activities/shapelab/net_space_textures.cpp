/*
 * Joins the solid's builders and renderer to the shared face texture array, passing the current
 * background colour to the functions that fill and mask.
 */
#include "activities/shapelab/net_space_textures.h"

#include "activities/shapelab/net_space.h"

void NetSpaceTextures::FreeFaceTextures() {
    ::FreeFaceTextures();
}

void NetSpaceTextures::MakeFaceTextures(std::int16_t regionPicture, std::int16_t paintedPicture) {
    // When the region picture does not load, no faces are added and the steps below work on the
    // records already there.
    if (LoadRegionPicture(regionPicture)) {
        FindFaceBounds();
    }
    if (paintedPicture != 0) {
        CutFaceTextures(paintedPicture);
        return;
    }
    for (CFaceTexture& face : g_faceTextures) {
        FillFaceTexture(face, m_background);
    }
}

std::int16_t NetSpaceTextures::MaskPicture(std::int16_t netPicture) {
    return ::MaskPicture(netPicture, m_background);
}

int NetSpaceTextures::FaceTextureCount() const {
    return static_cast<int>(g_faceTextures.size());
}

FaceTexels NetSpaceTextures::FaceTexture(int index) const {
    if (index < 0 || index >= FaceTextureCount()) {
        return {};
    }
    const CFaceTexture& face = g_faceTextures[static_cast<std::size_t>(index)];
    if (face.Pixels().empty()) {
        return {};
    }
    // The pointer leads into the array's record, so it must not be kept past FreeFaceTextures or
    // MakeFaceTextures.
    return {face.Pixels().data(), face.Width(), face.Height()};
}
