/*
 * Owns the picture and the anim that show a solid on the stage, and drives the rasterizer that
 * paints into that picture. SetViewport has to succeed before anything can appear. From then on
 * Redraw rebuilds the spans when the dirty flag is set, and Draw fills them into the picture's
 * pixels and invalidates the anim.
 */
#include "activities/shapelab/solid_renderer.h"

#include "engine/game_calls.h"

#include <cmath>

Vector3f LabLightDirection() {
    const float c75 = std::cos(75.0f * kDegToRadF);
    const float c45 = std::cos(45.0f * kDegToRadF);
    const float s45 = std::sin(45.0f * kDegToRadF);
    const float s75 = std::sin(75.0f * kDegToRadF);
    // Already of unit length: about (-0.183, -0.183, -0.966).
    return {-c75 * c45, -c75 * s45, -s75};
}

CSolidRenderer::CSolidRenderer(ViewTransform& view) : m_raster(view) {}

CSolidRenderer::~CSolidRenderer() {
    FreePicture();
}

// The anim goes before the picture it shows. Resetting both members makes a second call do
// nothing.
void CSolidRenderer::FreePicture() {
    if (m_anim != nullptr) {
        AnimDispose(m_anim);
        m_anim = nullptr;
    }
    if (m_picture >= 0) {
        SpriteFree(m_picture);
        m_picture = -1;
    }
}

bool CSolidRenderer::SetViewport(const Rect16& viewport) {
    if (viewport.right < viewport.left || viewport.bottom < viewport.top) {
        return false;
    }
    FreePicture();
    // Both edges belong to the viewport: left 10 and right 109 give a width of 100.
    const int width = viewport.right - viewport.left + 1;
    const int height = viewport.bottom - viewport.top + 1;
    m_viewport = viewport;
    m_picture = SpriteNew(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), 1);
    if (m_picture >= 0) {
        m_anim = AnimNew(viewport.left, viewport.top, m_picture);
    }
    m_raster.SetSize(width, height);
    // Resizing the rasterizer dropped its spans, so the next Redraw has to project again.
    m_dirty = true;
    return true;
}

std::int16_t CSolidRenderer::ViewportContains(std::int32_t x, std::int32_t y) const {
    return m_viewport.left < x && x < m_viewport.right && m_viewport.top < y && y < m_viewport.bottom ? 1 : 0;
}

void CSolidRenderer::UseLabLighting(std::uint8_t minimumShade, std::uint8_t maximumShade) {
    m_raster.SetLightDirection(LabLightDirection());
    m_raster.SetOutlineColour(kLabOutlineColour);
    m_raster.SetShadeRange(minimumShade, maximumShade);
    // Shades are stored in the spans when meshes are added, so new lighting needs a new
    // projection.
    m_dirty = true;
}

std::int16_t CSolidRenderer::Project() {
    m_raster.Project();
    return 1;
}

void CSolidRenderer::AddMesh(CFaceMesh& mesh) {
    m_raster.AddMesh(mesh);
}

void CSolidRenderer::Draw() {
    if (m_picture < 0) {
        return;
    }
    std::uint8_t* bits = SpriteGetBits(m_picture);
    if (bits == nullptr) {
        return;
    }
    m_raster.Fill(bits, SpriteGetStride(m_picture));
    SpriteReleaseBits(m_picture);
    AnimStop(m_anim);
    AnimInvalidate(m_anim);
}

// A clean renderer keeps the spans of its last pass and only fills them again. Project must
// precede AddMesh, as it empties the spans and sets the centre and light the meshes are projected
// with.
void CSolidRenderer::Redraw(std::span<CFaceMesh> meshes) {
    if (m_dirty) {
        Project();
        for (CFaceMesh& mesh : meshes) {
            AddMesh(mesh);
        }
        m_dirty = false;
    }
    Draw();
}
