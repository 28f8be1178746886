/*
 * Builds an indexed mesh: polygons go in as corner points, equal points are merged into shared
 * vertices, and edges and normals are then derived from the indices. The expected order is
 * AddPolygon for each polygon, then BuildEdges and ComputeNormals. A polygon added later has no
 * edges yet and shifts the place where vertex normals are looked up, so both have to run again.
 */
#include "activities/shapelab/solid_mesh.h"

#include <cstddef>

namespace {

bool SamePoint(const FaceVertex& a, const FaceVertex& b) {
    return a.position == b.position && a.u == b.u && a.v == b.v;
}

}  // namespace

int CFaceMesh::AddPolygon(std::span<const FaceVertex> corners, std::int32_t textureIndex) {
    FacePolygon polygon;
    polygon.texture = textureIndex;
    polygon.corners.reserve(corners.size());
    for (const FaceVertex& corner : corners) {
        // The latest vertex is the likeliest match, so search from the end.
        std::int32_t index = -1;
        // Tests before it decrements, so the unsigned index ends at 0 without wrapping, and an
        // empty mesh skips the loop.
        for (std::size_t i = vertices.size(); i-- > 0;) {
            if (SamePoint(vertices[i], corner)) {
                index = static_cast<std::int32_t>(i);
                break;
            }
        }
        if (index < 0) {
            FaceVertex added;
            added.position = corner.position;
            added.u = corner.u;
            added.v = corner.v;
            index = static_cast<std::int32_t>(vertices.size());
            vertices.push_back(added);
        }
        // Equal neighbours have the same index by now; keeping both would make an edge from a
        // vertex to itself.
        if (polygon.corners.empty() || polygon.corners.back().vertex != index) {
            polygon.corners.push_back(FaceCorner{index, 0});
        }
    }
    polygon.corners.shrink_to_fit();
    polygons.push_back(std::move(polygon));
    return static_cast<int>(polygons.size()) - 1;
}

void CFaceMesh::BuildEdges() {
    edges.clear();
    // A connected patch without holes has polygons + vertices - 1 edges, so the list need not
    // regrow: the cylinder's side has 16 + 34 - 1 = 49.
    edges.reserve(polygons.size() + vertices.size());

    // A corner is marked once the edge that starts at it is listed.
    std::vector<std::vector<bool>> marked(polygons.size());
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        marked[i].assign(polygons[i].corners.size(), false);
    }
    auto nextVertex = [this](std::size_t polygon, std::size_t corner) {
        const std::vector<FaceCorner>& corners = polygons[polygon].corners;
        return corners[(corner + 1) % corners.size()].vertex;
    };

    for (std::size_t i = 0; i < polygons.size(); ++i) {
        for (std::size_t c = 0; c < polygons[i].corners.size(); ++c) {
            if (marked[i][c]) {
                continue;
            }
            marked[i][c] = true;
            const std::int32_t a = polygons[i].corners[c].vertex;
            const std::int32_t b = nextVertex(i, c);
            std::int32_t reversePolygon = -1;
            for (std::size_t j = 0; j < polygons.size() && reversePolygon < 0; ++j) {
                for (std::size_t m = 0; m < polygons[j].corners.size(); ++m) {
                    // Neighbours with matching winding run their shared edge in opposite
                    // directions, hence the swap of a and b. A corner already marked is passed
                    // over, so no corner is paired twice.
                    if (!marked[j][m] && polygons[j].corners[m].vertex == b && nextVertex(j, m) == a) {
                        marked[j][m] = true;
                        reversePolygon = static_cast<std::int32_t>(j);
                        break;
                    }
                }
            }
            edges.push_back(FaceEdge{a, b, static_cast<std::int32_t>(i), reversePolygon, 0});
        }
    }

    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const auto polygon = static_cast<std::int32_t>(i);
        for (FaceCorner& corner : polygons[i].corners) {
            for (std::size_t e = 0; e < edges.size(); ++e) {
                const FaceEdge& edge = edges[e];
                // The edge runs a to b in polygon A but b to a in polygon B, so the vertex to
                // compare with depends on the side.
                if ((edge.polygonA == polygon && edge.vertexA == corner.vertex) ||
                    (edge.polygonB == polygon && edge.vertexB == corner.vertex)) {
                    corner.edge = static_cast<std::int32_t>(e);
                    break;
                }
            }
        }
    }
}

void CFaceMesh::ComputeNormals() {
    normals.assign(polygons.size() + vertices.size(), Vector3f{});
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const std::vector<FaceCorner>& corners = polygons[i].corners;
        if (corners.size() < 3) {
            continue;  // no plane: the normal stays zero
        }
        const Vector3f& p0 = vertices[corners[0].vertex].position;
        const Vector3f& p1 = vertices[corners[1].vertex].position;
        const Vector3f& p2 = vertices[corners[2].vertex].position;
        // For the cube's first face this is (-75, 0, 0) x (0, 75, 0), which points to -z, out of
        // the solid. Corners in reverse order would flip it inwards.
        const Vector3f normal = Normalize(Cross(p0 - p1, p2 - p1));
        normals[i] = normal;
        for (const FaceCorner& corner : corners) {
            // Unit normals are summed, so a large polygon weighs no more than a small one.
            VertexNormal(corner.vertex) += normal;
        }
    }
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        Vector3f& normal = VertexNormal(static_cast<std::int32_t>(v));
        normal = Normalize(normal);
    }
}

void CFaceMesh::Clear() {
    edges = {};
    polygons = {};
    vertices = {};
    normals = {};
}
