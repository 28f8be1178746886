// Prints the lab's ten solids as the net drawer reads them: for every solid type its net
// picture, the net marker point, and every polygon with its face (the texture index) and its
// corners as object position and texture point. One line each:
//
//   solid TYPE NET MARKER_X MARKER_Y
//   polygon FACE x y z u v x y z u v ...
//
// Texture points are in texture pixels (the tables' 16.16 values divided out). The drawer lays
// the nets out from these, so the pictures always fit the builders' tables.
#include "activities/shapelab/solid_builders.h"

#include <cstdio>

int main() {
    FaceMeshes meshes;
    for (int type = kFirstSolidType; type <= kLastSolidType; ++type) {
        const SolidTypeInfo* info = SolidInfo(type);
        const int count = BuildSolidMeshes(type, meshes);
        std::printf("solid %d %d %d %d\n", type, info->netPicture, info->netMarkerPoint.x,
                    info->netMarkerPoint.y);
        for (int m = 0; m < count; ++m) {
            const CFaceMesh& mesh = meshes[static_cast<std::size_t>(m)];
            for (const FacePolygon& polygon : mesh.polygons) {
                std::printf("polygon %d", polygon.texture);
                for (const FaceCorner& corner : polygon.corners) {
                    const FaceVertex& vertex = mesh.vertices[static_cast<std::size_t>(corner.vertex)];
                    std::printf(" %.4f %.4f %.4f %.5f %.5f", vertex.position.x, vertex.position.y,
                                vertex.position.z, vertex.u / 65536.0, vertex.v / 65536.0);
                }
                std::printf("\n");
            }
        }
    }
    return 0;
}
