// The face textures of net space as the solid's builders and renderer see them: the builders
// make and free them through SolidFaceTextures, the renderer reads their texels through
// FaceTexelSource.
#pragma once

#include "activities/shapelab/lab_solid.h"
#include "activities/shapelab/solid_rasterizer.h"

#include <cstdint>

class NetSpaceTextures final : public SolidFaceTextures, public FaceTexelSource {
public:
    // `background` is the colour of unpainted pixels, owned by the screen and read at each use.
    explicit NetSpaceTextures(const std::uint8_t& background) : m_background(background) {}

    void FreeFaceTextures() override;
    // Loads the region picture and finds the faces; then cuts the painted picture into them, or
    // fills each with the background colour when it is 0.
    void MakeFaceTextures(std::int16_t regionPicture, std::int16_t paintedPicture) override;
    std::int16_t MaskPicture(std::int16_t netPicture) override;

    int FaceTextureCount() const override;
    FaceTexels FaceTexture(int index) const override;
    std::uint8_t BackgroundColour() const override { return m_background; }

private:
    const std::uint8_t& m_background;
};
