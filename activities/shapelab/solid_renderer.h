// CSolidRenderer: the lab's 3-D view. It draws the current solid with the lab's rasterizer into
// a picture of its viewport, shown on the stage by one anim, so the compositor shows it like any
// other sprite.
//
// A redraw, as the screens do it on their idle tick: when the renderer is dirty (the view was
// turned or a texture changed), Project, then AddMesh for every mesh of the solid, then the
// dirty flag is cleared; then Draw. Redraw does exactly that.
#pragma once

#include "activities/shapelab/solid_mesh.h"
#include "activities/shapelab/solid_rasterizer.h"
#include "activities/shapelab/vec_math.h"
#include "media/point16.h"

#include <cstdint>
#include <span>

class CZebAnim;

// The lab's light: from the upper left, in front of the screen.
Vector3f LabLightDirection();
inline constexpr std::uint8_t kLabOutlineColour = 71;
// The shading ramps of the two screens' palettes: the painting screen's starts at 135, the
// problem screen's at 167; both end at 230.
inline constexpr std::uint8_t kPaintingMinimumShade = 135;
inline constexpr std::uint8_t kProblemMinimumShade = 167;
inline constexpr std::uint8_t kMaximumShade = 230;

// Made by the screen that shows the solid and deleted when it closes, before the module is left,
// while its anim still exists.
class CSolidRenderer {
public:
    // Draws through `view`, which the renderer's Project centres on its viewport.
    explicit CSolidRenderer(ViewTransform& view);
    ~CSolidRenderer();
    CSolidRenderer(const CSolidRenderer&) = delete;
    CSolidRenderer& operator=(const CSolidRenderer&) = delete;

    // The viewport in stage pixels, edges inclusive. Makes a transparent picture of its size
    // and an anim showing it at (left, top), in place of any earlier ones. False, changing
    // nothing, when right < left or bottom < top.
    bool SetViewport(const Rect16& viewport);
    // 1 when the stage point lies strictly inside the viewport.
    std::int16_t ViewportContains(std::int32_t x, std::int32_t y) const;

    // The lab's light and outline, with the given ramp of shades.
    void UseLabLighting(std::uint8_t minimumShade, std::uint8_t maximumShade);
    void SetShading(Shading shading) { m_raster.SetShading(shading); }
    Shading GetShading() const { return m_raster.GetShading(); }
    void SetTextureSource(const FaceTexelSource* source) { m_raster.SetTextureSource(source); }
    SolidRasterizer& Rasterizer() { return m_raster; }

    // Set by whoever turns the view or changes a texture.
    void SetDirty() { m_dirty = true; }
    bool IsDirty() const { return m_dirty; }

    // Starts a projection pass; gives 1.
    std::int16_t Project();
    void AddMesh(CFaceMesh& mesh);
    // Fills the spans into the picture and has the anim repainted; nothing without a viewport.
    void Draw();
    // Projects the meshes again when dirty, then draws.
    void Redraw(std::span<CFaceMesh> meshes);

    std::int16_t Picture() const { return m_picture; }
    CZebAnim* Anim() const { return m_anim; }
    const Rect16& Viewport() const { return m_viewport; }

private:
    void FreePicture();

    SolidRasterizer m_raster;
    // Empty until SetViewport.
    Rect16 m_viewport{32767, 32767, -32767, -32767};
    std::int16_t m_picture = -1;
    CZebAnim* m_anim = nullptr;
    bool m_dirty = true;
};
