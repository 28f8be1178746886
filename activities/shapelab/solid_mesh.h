// The face meshes of the lab's solids: one mesh per flat face, or one per curved surface, made of
// polygons that share vertices, with their edge list and their polygon and vertex normals.
#pragma once

#include "activities/shapelab/vec_math.h"

#include <cstdint>
#include <span>
#include <vector>

// One corner point of a mesh.
struct FaceVertex {
    Vector3f position;
    // Texture point, 16.16 fixed point: u is the column in the face texture counted from the left
    // of the face's box, v the row counted upwards from its lowest row.
    std::int32_t u = 0;
    std::int32_t v = 0;
    // Written by the renderer's projection: viewport pixels, and depth in 12.20 fixed point
    // (smaller is nearer).
    std::int32_t screenX = 0;
    std::int32_t screenY = 0;
    std::int32_t depth = 0;
};

struct FaceCorner {
    std::int32_t vertex = 0;
    // The edge from this corner to the next one; 0 until CFaceMesh::BuildEdges runs.
    std::int32_t edge = 0;
};

struct FacePolygon {
    // In winding order; with the builders' winding the polygon's normal points out of the solid.
    std::vector<FaceCorner> corners;
    // The face texture painted on the polygon; -1 for none.
    std::int32_t texture = -1;
};

struct FaceEdge {
    // The edge runs from vertex a to vertex b in polygon a's winding.
    std::int32_t vertexA = 0;
    std::int32_t vertexB = 0;
    std::int32_t polygonA = 0;
    // The polygon that holds the reverse edge b to a; -1 when none.
    std::int32_t polygonB = -1;
    // 1 when the renderer draws the edge in the outline colour; 0 for a seam inside one surface.
    std::int32_t drawn = 0;
};

// One group of polygons that belong to one face or one curved surface of a solid.
class CFaceMesh {
public:
    // Adds a polygon whose corners are `vertices` (only position, u and v are read) in winding
    // order. Each corner reuses an earlier vertex of the mesh with exactly the same position and
    // texture point; a corner equal to the one before it is dropped (a last corner equal to the
    // first stays). Answers the polygon's index.
    int AddPolygon(std::span<const FaceVertex> vertices, std::int32_t textureIndex);
    // Lists every edge once: an edge two polygons share records both, the second as polygon b.
    // Every corner then learns its edge.
    void BuildEdges();
    // One unit normal per polygon from its first three corners, then one per vertex: the
    // normalized sum of the normals of the polygons at its corners.
    void ComputeNormals();
    // Empties the mesh.
    void Clear();

    // The vertex normal of vertex `vertex` (normals after the polygon normals).
    Vector3f& VertexNormal(std::int32_t vertex) { return normals[polygons.size() + vertex]; }
    const Vector3f& VertexNormal(std::int32_t vertex) const { return normals[polygons.size() + vertex]; }
    // The edge that starts at corner `corner` of polygon `polygon`.
    FaceEdge& CornerEdge(int polygon, int corner) { return edges[polygons[polygon].corners[corner].edge]; }

    std::vector<FaceEdge> edges;
    std::vector<FacePolygon> polygons;
    std::vector<FaceVertex> vertices;
    // Polygon normals first (in polygon order), then vertex normals (in vertex order).
    std::vector<Vector3f> normals;
};
