// Timing runs for the lab's 3-D view: a full redraw of the heaviest solid, and a drag-rotate
// tick with its redraw, in the lab's 201 x 201 view.
#include "activities/shapelab/rotation_controls.h"
#include "activities/shapelab/solid_builders.h"
#include "activities/shapelab/solid_rasterizer.h"
#include "activities/shapelab/solid_renderer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kView = 201;
constexpr std::uint8_t kBackground = 229;

// Every face unpainted but for a band of paint, as a child's first strokes leave it.
class PaintedFaces : public FaceTexelSource {
public:
    PaintedFaces() {
        for (int face = 0; face < 3; ++face) {
            std::vector<std::uint8_t> texels(static_cast<std::size_t>(kWidth * kHeight), kBackground);
            for (int c = 0; c < kWidth; ++c) {
                texels[static_cast<std::size_t>(50 * kWidth + c)] = 40;
            }
            m_faces.push_back(std::move(texels));
        }
    }
    int FaceTextureCount() const override { return static_cast<int>(m_faces.size()); }
    FaceTexels FaceTexture(int index) const override {
        return {m_faces[static_cast<std::size_t>(index)].data(), kWidth, kHeight};
    }
    std::uint8_t BackgroundColour() const override { return kBackground; }

private:
    static constexpr int kWidth = 315;
    static constexpr int kHeight = 101;
    std::vector<std::vector<std::uint8_t>> m_faces;
};

struct CylinderView {
    CylinderView() : raster(view) {
        count = BuildSolidMeshes(3, meshes);
        SetStartRotation(3, view);
        raster.SetSize(kView, kView);
        raster.SetLightDirection(LabLightDirection());
        raster.SetShadeRange(kPaintingMinimumShade, kMaximumShade);
        raster.SetOutlineColour(kLabOutlineColour);
        raster.SetShading(Shading::Smooth);
        raster.SetTextureSource(&faces);
    }
    void Redraw() {
        raster.Project();
        for (int i = 0; i < count; ++i) {
            raster.AddMesh(meshes[static_cast<std::size_t>(i)]);
        }
        raster.Fill(pixels.data(), kStride);
    }

    static constexpr int kStride = 204;
    ViewTransform view;
    FaceMeshes meshes;
    int count = 0;
    PaintedFaces faces;
    SolidRasterizer raster;
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kStride * kView);
};

// Project, AddMesh for each mesh and Draw of the smooth-shaded cylinder: under 0.3 ms.
void BM_CylinderFullRedraw(benchmark::State& state) {
    CylinderView cylinder;
    for (auto _ : state) {
        cylinder.Redraw();
        benchmark::DoNotOptimize(cylinder.pixels.data());
    }
}
BENCHMARK(BM_CylinderFullRedraw)->Unit(benchmark::kMicrosecond);

// One tick of dragging in the view: the turn, then the full redraw: under 1 ms.
void BM_DragRotateTick(benchmark::State& state) {
    CylinderView cylinder;
    int tick = 0;
    for (auto _ : state) {
        RotateByDrag(cylinder.view, 3 - (tick % 7), (tick % 5) - 2);
        ++tick;
        cylinder.Redraw();
        benchmark::DoNotOptimize(cylinder.pixels.data());
    }
}
BENCHMARK(BM_DragRotateTick)->Unit(benchmark::kMicrosecond);

}  // namespace
