// The current solid's face textures and every operation on them: finding the faces' boxes,
// cutting textures from a painted net, filling, uploading to the face pictures, backups,
// patterns, stamps, the net marker, lines, rectangles, ovals and the hint marks.
//
// Points are net points (see region_buffer.h). Every drawing operation tests each pixel against
// the region buffer, so a face never receives paint outside its own outline.
#pragma once

#include "activities/shapelab/face_texture.h"
#include "activities/shapelab/region_buffer.h"

#include <cstdint>
#include <vector>

// The current solid's face textures; a record's index is its position.
extern std::vector<CFaceTexture> g_faceTextures;
// The painting screen's undo snapshot: one copy of every face texture.
extern std::vector<CFaceTexture> g_faceTextureUndo;

// Scans the region buffer and adds one face texture (rows cleared) per face found, in face
// order.
void FindFaceBounds();
// Appends a record for a box (right and top just outside); its index, or -1 for an empty box.
std::int32_t AddFaceTexture(const FaceBox& box);
// Frees every record of both arrays and empties them.
void FreeFaceTextures();

// Exchanges the texture pixels of two records of the same size; a becomes changed.
void SwapFaceTexture(CFaceTexture& a, CFaceTexture& b);
// When changed: copies the texture into its picture (top row first), repaints its anim and
// clears the mark.
void UploadFaceTexture(CFaceTexture& face);
// Every face texture handed to its picture.
void UploadFaceTextures();
// Every pixel on the face gets the colour, every other pixel 0; changed.
void FillFaceTexture(CFaceTexture& face, std::uint8_t colour);
// Texture rows to backup rows, and back (restoring marks the face changed).
void BackupFaceTexture(CFaceTexture& face);
void RestoreFaceTexture(CFaceTexture& face);
// Every texture pixel of the colour becomes the pattern picture's pixel, the pattern tiled from
// the net's origin. Nothing when the pattern picture is missing or empty.
void ApplyPatternToFace(CFaceTexture& face, std::int16_t pattern, std::uint8_t colour);

// Copies every pixel of a net-sized picture that lies on a face into that face's texture;
// nothing when the picture does not load.
void CutFaceTextures(std::int16_t picture);
// A new transparent copy of a net picture in which every pixel where its region picture
// (net + 1) differs from that picture's first pixel is the background colour; the region
// picture is freed from the cache. Its id, or 0 when the net picture does not load.
std::int16_t MaskPicture(std::int16_t net, std::uint8_t background);
// A new transparent w x h picture sampled from the source, which is then freed. Its id, or 0
// when the source does not load or w or h is below 2.
std::int16_t ResizePicture(std::int16_t picture, std::int32_t width, std::int32_t height);

// A picture placed at a net point (x, y): its pixel in column j of the row counted upwards from
// its last row, i, lands on net point (x + j, y + i); only non-zero pixels count.
// Keeps the texture pixels of every face under the stamp.
void SaveUnderStamp(std::int16_t picture, std::int32_t x, std::int32_t y);
// Writes the stamp's pixels into the faces they land in; those faces become changed.
void PasteStampIntoFaces(std::int16_t picture, std::int32_t x, std::int32_t y);
// Puts the kept pixels back; nothing when none are kept.
void RestoreUnderStamp(std::int16_t picture, std::int32_t x, std::int32_t y);
// Frees the kept pixels.
void EndStampPaste();
// The same three for the net marker, acting on face 0 only, with a buffer of their own.
void SaveUnderNetMarker(std::int16_t picture, std::int32_t x, std::int32_t y);
void StampNetMarker(std::int16_t picture, std::int32_t x, std::int32_t y);
void RestoreUnderNetMarker(std::int16_t picture, std::int32_t x, std::int32_t y);
// Frees the net marker's kept pixels.
void EndNetMarker();

// The line, the rectangle's outline and the ellipse inscribed in the box of two net points,
// drawn over every face under them with a brush of the thickness (0..3); each answers whether
// any point lay on a face.
std::int32_t DrawFaceLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::uint8_t colour, std::int32_t thickness);
std::int32_t DrawFaceRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::uint8_t colour, std::int32_t thickness);
std::int32_t DrawFaceOval(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::uint8_t colour, std::int32_t thickness);
// The hint mark in colour 74, thickness 3, inset 2 pixels from the face's box: shape 1 a
// rectangle, 2 a triangle pointing up, 3 one pointing down; others draw nothing.
void MarkFace(CFaceTexture& face, std::int32_t shape);
