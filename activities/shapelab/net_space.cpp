/*
 * Holds the pixels of a solid's faces and edits them in net coordinates, where y runs upwards
 * while picture rows run downwards. FindFaceBounds builds g_faceTextures from the region buffer,
 * and the position in that vector is the face number by which later lookups find a face. Stamps,
 * lines, ovals, patterns and net cutting then write into the textures and flag them as changed.
 * UploadFaceTextures copies flagged textures to their pictures and clears the flags, so edits are
 * not seen before it runs. Stamps and the net marker each have a store of covered pixels, to be
 * filled before pasting and used to restore afterwards.
 */
#include "activities/shapelab/net_space.h"

#include "engine/game_calls.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <utility>

std::vector<CFaceTexture> g_faceTextures;
std::vector<CFaceTexture> g_faceTextureUndo;

namespace {

// A picture's pixels while it is read: its size, stride and rows (row 0 at the top).
class PictureBits {
public:
    explicit PictureBits(std::int16_t id) : m_id(id) {
        // On failure the size stays 0 and the pixel pointer null, so Loaded() is false and the
        // destructor has nothing to release.
        if (SpriteLoad(id) == 0) {
            return;
        }
        SpriteGetSize(id, &m_width, &m_height);
        m_stride = SpriteGetStride(id);
        m_bits = SpriteGetBits(id);
        if (m_bits == nullptr || m_width <= 0 || m_height <= 0) {
            // A zero size marks the picture unusable, but m_bits is kept so that the destructor
            // still releases pixels that were obtained.
            m_width = m_height = 0;
        }
    }
    ~PictureBits() {
        if (m_bits != nullptr) {
            SpriteReleaseBits(m_id);
        }
    }
    PictureBits(const PictureBits&) = delete;
    PictureBits& operator=(const PictureBits&) = delete;

    bool Loaded() const { return m_width > 0 && m_height > 0; }
    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }
    // The stride may exceed the width, so rows are stepped by stride. The pointer is writable, and
    // UploadFaceTexture uses it to write. Call it only when Loaded().
    std::uint8_t* Row(std::int32_t row) const { return m_bits + static_cast<std::ptrdiff_t>(row) * m_stride; }

private:
    std::int16_t m_id;
    std::int16_t m_width{0};
    std::int16_t m_height{0};
    std::int16_t m_stride{0};
    std::uint8_t* m_bits{nullptr};
};

// The face record at a net point, or null.
CFaceTexture* FaceAt(std::int32_t x, std::int32_t y) {
    // The pointer returned below leads into g_faceTextures and is good only until the vector grows
    // or is cleared.
    const std::int32_t face = RegionAt(x, y);
    if (face < 0 || face >= static_cast<std::int32_t>(g_faceTextures.size())) {
        return nullptr;
    }
    return &g_faceTextures[static_cast<std::size_t>(face)];
}

// Visits every non-zero pixel of a picture placed at a net point: (net x, net y, pixel).
template <typename Visit>
void ForEachStampPixel(const PictureBits& bits, std::int32_t x, std::int32_t y, Visit visit) {
    for (std::int32_t pictureRow = 0; pictureRow < bits.Height(); ++pictureRow) {
        const std::uint8_t* row = bits.Row(pictureRow);
        // The given y is the picture's lowest row. With height 10 and y 100, row 0 lands at 109
        // and row 9 at 100.
        const std::int32_t netY = y + bits.Height() - 1 - pictureRow;
        for (std::int32_t j = 0; j < bits.Width(); ++j) {
            if (row[j] != 0) {
                // The slot counts by width, not stride, to match arrays of width x height entries:
                // row 2, column 3 of a picture 20 wide is slot 43.
                visit(x + j, netY, row[j], static_cast<std::size_t>(pictureRow) * bits.Width() + j);
            }
        }
    }
}

// The texture pixels kept under a stamp or the net marker, one slot per picture pixel.
struct KeptPixels {
    std::int32_t width{0};
    std::int32_t height{0};
    // The face each kept pixel came from, or -1 for a slot that holds nothing.
    std::vector<std::int16_t> face;
    std::vector<std::uint8_t> value;
    // False until at least one pixel has been kept, which lets RestoreUnder leave early.
    bool any{false};

    void Free() { *this = KeptPixels{}; }
};

// Two stores, so a stamp and the net marker can each keep what they cover without overwriting the
// other's pixels.
KeptPixels theStampKept;
KeptPixels theMarkerKept;

// Keeps, for every covered pixel on a face (on face 0 only when onlyFace0), that face's pixel.
void SaveUnder(KeptPixels& kept, std::int16_t picture, std::int32_t x, std::int32_t y,
               bool onlyFace0) {
    const PictureBits bits(picture);
    if (!bits.Loaded()) {
        return;
    }
    const auto size = static_cast<std::size_t>(bits.Width()) * bits.Height();
    // The value array is remade only for a new size. Values left from an earlier position do no
    // harm, because the face slots are reset to -1 each time and decide which values are read.
    if (kept.width != bits.Width() || kept.height != bits.Height()) {
        kept.width = bits.Width();
        kept.height = bits.Height();
        kept.value.assign(size, 0);
    }
    kept.face.assign(size, -1);
    kept.any = false;
    ForEachStampPixel(bits, x, y, [&](std::int32_t px, std::int32_t py, std::uint8_t, std::size_t slot) {
        CFaceTexture* face = FaceAt(px, py);
        if (face == nullptr || (onlyFace0 && face->Index() != 0)) {
            return;
        }
        const std::int32_t row = py - face->Box().bottom;
        const std::int32_t column = px - face->Box().left;
        if (face->Contains(row, column)) {
            kept.face[slot] = static_cast<std::int16_t>(face->Index());
            // This must run before Paste at the same place, or the stamp's own pixels would be
            // kept instead of the face's.
            kept.value[slot] = face->Texel(row, column);
            kept.any = true;
        }
    });
}

void Paste(std::int16_t picture, std::int32_t x, std::int32_t y, bool onlyFace0) {
    // Zero pixels are skipped by the visitor and so act as transparent; a stamp that crosses a
    // fold writes to each face it covers.
    const PictureBits bits(picture);
    if (!bits.Loaded()) {
        return;
    }
    ForEachStampPixel(bits, x, y, [&](std::int32_t px, std::int32_t py, std::uint8_t pixel, std::size_t) {
        CFaceTexture* face = FaceAt(px, py);
        if (face == nullptr || (onlyFace0 && face->Index() != 0)) {
            return;
        }
        const std::int32_t row = py - face->Box().bottom;
        const std::int32_t column = px - face->Box().left;
        if (face->Contains(row, column)) {
            face->Row(row)[column] = pixel;
            face->MarkChanged();
        }
    });
}

void RestoreUnder(KeptPixels& kept, std::int16_t picture, std::int32_t x, std::int32_t y) {
    if (!kept.any) {
        return;
    }
    const PictureBits bits(picture);
    // Slots are tied to picture pixels, so a picture of another size cannot be matched to them.
    // The caller must also pass the same picture and position as when saving; neither is checked
    // here.
    if (!bits.Loaded() || bits.Width() != kept.width || bits.Height() != kept.height) {
        return;
    }
    ForEachStampPixel(bits, x, y, [&](std::int32_t px, std::int32_t py, std::uint8_t, std::size_t slot) {
        // The face comes from the store, not from the region buffer, so just the pixels that were
        // saved are put back. The store is left filled, and restoring again gives the same result.
        const std::int32_t index = kept.face[slot];
        if (index < 0 || index >= static_cast<std::int32_t>(g_faceTextures.size())) {
            return;
        }
        CFaceTexture& face = g_faceTextures[static_cast<std::size_t>(index)];
        const std::int32_t row = py - face.Box().bottom;
        const std::int32_t column = px - face.Box().left;
        if (face.Contains(row, column)) {
            face.Row(row)[column] = kept.value[slot];
            face.MarkChanged();
        }
    });
}

} // namespace

void FindFaceBounds() {
    std::array<FaceBox, kMaxFaces> boxes;
    // The limits start reversed so that the first pixel sets all four; a face with no pixels keeps
    // right below left and is passed over at the end.
    boxes.fill(FaceBox{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN});
    // Every column and row that RegionAt counts, so each face pixel lies in its face's box.
    const std::int32_t lastX = kNetLeft + RegionWidth() - 1;
    // With a region 300 rows high this is kNetTopY - 298, so the scan covers rows 0 to 298. Column
    // 0 is left out as well, as it is in CutFaceTextures.
    const std::int32_t lowestY = kNetTopY - (RegionHeight() - 2);
    for (std::int32_t y = lowestY; y <= kNetTopY; ++y) {
        for (std::int32_t x = kNetLeft + 1; x <= lastX; ++x) {
            const std::int32_t face = RegionAt(x, y);
            if (face < 0) {
                continue;
            }
            FaceBox& box = boxes[static_cast<std::size_t>(face)];
            box.left = std::min(box.left, x);
            box.bottom = std::min(box.bottom, y);
            box.right = std::max(box.right, x);
            box.top = std::max(box.top, y);
        }
    }
    for (FaceBox& box : boxes) {
        if (box.right >= box.left) {
            // Right and top become exclusive: pixels 10 to 19 give left 10 and right 20.
            ++box.right;
            ++box.top;
            // Textures are numbered in the order they are added, so the vector must be empty
            // beforehand and the region's faces must run from 0 without gaps; otherwise a
            // texture's index would differ from its face number.
            AddFaceTexture(box);
        }
    }
}

std::int32_t AddFaceTexture(const FaceBox& box) {
    CFaceTexture face;
    const auto index = static_cast<std::int32_t>(g_faceTextures.size());
    // A refused box adds nothing, so the numbering of the existing faces is unchanged.
    if (face.SetBox(box, index) == 0) {
        return -1;
    }
    g_faceTextures.push_back(std::move(face));
    return index;
}

void FreeFaceTextures() {
    // Both vectors go together; each texture's Free runs before clear() destroys the element.
    for (std::vector<CFaceTexture>* faces : {&g_faceTextures, &g_faceTextureUndo}) {
        for (CFaceTexture& face : *faces) {
            face.Free();
        }
        faces->clear();
    }
}

void SwapFaceTexture(CFaceTexture& a, CFaceTexture& b) {
    if (a.Pixels().size() != b.Pixels().size()) {
        return;
    }
    std::swap_ranges(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin());
    // Only the first texture is flagged, so the one being shown belongs in a and the stored copy
    // in b. Since the pixels are exchanged, a second call brings the earlier state back.
    a.MarkChanged();
}

void UploadFaceTexture(CFaceTexture& face) {
    if (!face.Changed()) {
        return;
    }
    if (face.Picture() > 0) {
        const PictureBits bits(face.Picture());
        // If the picture did not load, its height is 0 and nothing is copied, which is why no
        // Loaded() test is needed.
        const std::int32_t rows = std::min(face.Height(), bits.Height());
        const std::int32_t width = std::min(face.Width(), bits.Width());
        for (std::int32_t i = 0; i < rows; ++i) {
            // Texture row 0 is the lowest and picture row 0 the highest, so a face 40 high sends
            // row 39 to picture row 0.
            std::memcpy(bits.Row(i), face.Row(face.Height() - 1 - i), static_cast<std::size_t>(width));
        }
    }
    if (face.Anim() != nullptr) {
        AnimStop(face.Anim());
        AnimInvalidate(face.Anim());
    }
    face.ClearChanged();
}

void UploadFaceTextures() {
    for (CFaceTexture& face : g_faceTextures) {
        UploadFaceTexture(face);
    }
}

void FillFaceTexture(CFaceTexture& face, std::uint8_t colour) {
    for (std::int32_t r = 0; r < face.Height(); ++r) {
        std::uint8_t* row = face.Row(r);
        for (std::int32_t c = 0; c < face.Width(); ++c) {
            // Pixels inside the box but off the face become 0, the value that stamps treat as
            // transparent.
            row[c] = face.Covers(r, c) ? colour : 0;
        }
    }
    face.MarkChanged();
}

void BackupFaceTexture(CFaceTexture& face) {
    // There is one backup for each face, and a new one replaces the last.
    face.Backup() = face.Pixels();
}

void RestoreFaceTexture(CFaceTexture& face) {
    // The sizes differ when no matching backup was made; the pixels are then left as they are.
    if (face.Backup().size() == face.Pixels().size()) {
        face.Pixels() = face.Backup();
    }
    face.MarkChanged();
}

void ApplyPatternToFace(CFaceTexture& face, std::int16_t pattern, std::uint8_t colour) {
    const PictureBits bits(pattern);
    if (!bits.Loaded()) {
        return;
    }
    const std::int32_t w = bits.Width();
    const std::int32_t h = bits.Height();
    for (std::int32_t r = 0; r < face.Height(); ++r) {
        std::uint8_t* row = face.Row(r);
        // The pattern is anchored to the net, not to the face, so it runs on unbroken across
        // neighbouring faces. With h = 8 and bottom = 13, texture row 0 uses pattern row 7 - 5 =
        // 2. Net coordinates must not be negative here, because % keeps the sign and the index
        // would leave the pattern.
        const std::uint8_t* patternRow = bits.Row(h - 1 - (face.Box().bottom + r) % h);
        for (std::int32_t c = 0; c < face.Width(); ++c) {
            // Each pixel is tested once, before it is written, so pattern pixels that happen to
            // have the same colour are not replaced again.
            if (row[c] == colour) {
                row[c] = patternRow[(face.Box().left + c) % w];
            }
        }
    }
    face.MarkChanged();
}

void CutFaceTextures(std::int16_t picture) {
    const PictureBits bits(picture);
    if (!bits.Loaded()) {
        return;
    }
    // A scan of the region's rows straight from the buffer: every pixel of the net is looked at,
    // so this is the one loop kept free of calls.
    const auto faces = static_cast<std::uint32_t>(g_faceTextures.size());
    const std::int32_t rows = std::min(bits.Height(), RegionHeight());
    const std::int32_t columns = std::min(bits.Width(), RegionWidth());
    for (std::int32_t r = 0; r < rows; ++r) {
        const std::uint8_t* region = RegionRow(r);
        if (region == nullptr) {
            continue;
        }
        const std::uint8_t* source = bits.Row(r);
        const std::int32_t y = kNetTopY - r;
        for (std::int32_t c = 1; c < columns; ++c) {
            // The subtraction is made unsigned so that one comparison does both range checks: a
            // value one below kFirstFaceValue wraps to 4294967295 and fails like a face number
            // that is too high.
            const auto face = static_cast<std::uint32_t>(region[c] - kFirstFaceValue);
            if (face >= faces) {
                continue;
            }
            CFaceTexture& texture = g_faceTextures[face];
            const std::int32_t row = y - texture.Box().bottom;
            const std::int32_t column = kNetLeft + c - texture.Box().left;
            if (texture.Contains(row, column)) {
                // Net and region pictures must line up pixel for pixel, since one r and c index
                // both. Unlike a stamp, zero pixels are copied too.
                texture.Row(row)[column] = source[c];
                texture.MarkChanged();
            }
        }
    }
}

std::int16_t MaskPicture(std::int16_t net, std::uint8_t background) {
    std::int16_t masked = 0;
    {
        // The inner scope makes both PictureBits release their pixels before the region picture is
        // freed below.
        const PictureBits bits(net);
        if (!bits.Loaded()) {
            return 0;
        }
        masked = SpriteNew(static_cast<std::int16_t>(bits.Width()),
                           static_cast<std::int16_t>(bits.Height()), 1);
        std::uint8_t* out = SpriteGetBits(masked);
        const std::int16_t stride = SpriteGetStride(masked);
        for (std::int32_t r = 0; r < bits.Height(); ++r) {
            std::memcpy(out + static_cast<std::ptrdiff_t>(r) * stride, bits.Row(r),
                        static_cast<std::size_t>(bits.Width()));
        }
        // The picture numbered net + 1 is read as the net's region map. If it does not load, the
        // result is a plain copy.
        const PictureBits region(static_cast<std::int16_t>(net + 1));
        if (region.Loaded()) {
            // The top left pixel sets the value for outside the net, so no face may reach that
            // corner.
            const std::uint8_t outside = region.Row(0)[0];
            const std::int32_t rows = std::min(bits.Height(), region.Height());
            const std::int32_t columns = std::min(bits.Width(), region.Width());
            for (std::int32_t r = 0; r < rows; ++r) {
                for (std::int32_t c = 0; c < columns; ++c) {
                    if (region.Row(r)[c] != outside) {
                        out[static_cast<std::ptrdiff_t>(r) * stride + c] = background;
                    }
                }
            }
        }
        SpriteReleaseBits(masked);
    }
    SpriteFree(static_cast<std::int16_t>(net + 1));
    // The caller owns this picture; the net passed in is not freed.
    return masked;
}

std::int16_t ResizePicture(std::int16_t picture, std::int32_t width, std::int32_t height) {
    // A side of 1 would divide by zero in the step calculation below, and the upper limit keeps
    // the sizes within what SpriteNew is given.
    if (width < 2 || height < 2 || width > INT16_MAX || height > INT16_MAX) {
        return 0;
    }
    std::int16_t resized = 0;
    {
        const PictureBits bits(picture);
        if (!bits.Loaded()) {
            return 0;
        }
        // The steps are 16.16 fixed point from first pixel to last. Going from 101 to 51 columns
        // gives 100 * 65536 / 50 = 131072, exactly 2, so column 50 reads source column 100.
        // Rounding down means the source's last column is never passed.
        const std::int64_t sx = (static_cast<std::int64_t>(bits.Width() - 1) << 16) / (width - 1);
        const std::int64_t sy = (static_cast<std::int64_t>(bits.Height() - 1) << 16) / (height - 1);
        resized = SpriteNew(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), 1);
        std::uint8_t* out = SpriteGetBits(resized);
        const std::int16_t stride = SpriteGetStride(resized);
        for (std::int32_t r = 0; r < height; ++r) {
            const std::uint8_t* source = bits.Row(static_cast<std::int32_t>((r * sy) >> 16));
            for (std::int32_t c = 0; c < width; ++c) {
                out[static_cast<std::ptrdiff_t>(r) * stride + c] = source[(c * sx) >> 16];
            }
        }
        SpriteReleaseBits(resized);
    }
    // On success the source is used up and the caller keeps only the new picture; when 0 is
    // returned the source is still there.
    SpriteFree(picture);
    return resized;
}

void SaveUnderStamp(std::int16_t picture, std::int32_t x, std::int32_t y) {
    // False lets the stamp work on whichever faces it covers. The order is save, paste, restore
    // with the same picture and position, then EndStampPaste to drop the store.
    SaveUnder(theStampKept, picture, x, y, false);
}

void PasteStampIntoFaces(std::int16_t picture, std::int32_t x, std::int32_t y) {
    Paste(picture, x, y, false);
}

void RestoreUnderStamp(std::int16_t picture, std::int32_t x, std::int32_t y) {
    RestoreUnder(theStampKept, picture, x, y);
}

void EndStampPaste() {
    theStampKept.Free();
}

void SaveUnderNetMarker(std::int16_t picture, std::int32_t x, std::int32_t y) {
    // True limits the marker to face 0, here and in StampNetMarker, so it neither keeps nor covers
    // pixels of other faces.
    SaveUnder(theMarkerKept, picture, x, y, true);
}

void StampNetMarker(std::int16_t picture, std::int32_t x, std::int32_t y) {
    Paste(picture, x, y, true);
}

void RestoreUnderNetMarker(std::int16_t picture, std::int32_t x, std::int32_t y) {
    RestoreUnder(theMarkerKept, picture, x, y);
}

void EndNetMarker() {
    theMarkerKept.Free();
}

std::int32_t DrawFaceLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::uint8_t colour, std::int32_t thickness) {
    std::int32_t drawn = 0;
    WalkLine(x1, y1, x2, y2, [&](std::int32_t x, std::int32_t y) {
        // The face is looked up again for each point, so a line can cross a fold, and points off
        // the net are passed over. The result is 1 once one point has met a face.
        CFaceTexture* face = FaceAt(x, y);
        if (face != nullptr) {
            face->PlotBrush(y - face->Box().bottom, x - face->Box().left, colour, thickness);
            drawn = 1;
        }
    });
    return drawn;
}

std::int32_t DrawFaceRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::uint8_t colour, std::int32_t thickness) {
    std::int32_t drawn = DrawFaceLine(x1, y1, x2, y1, colour, thickness);
    // The |= evaluates each call, so the remaining sides are drawn even after one has reported
    // success; || would stop at the first.
    drawn |= DrawFaceLine(x2, y1, x2, y2, colour, thickness);
    drawn |= DrawFaceLine(x2, y2, x1, y2, colour, thickness);
    drawn |= DrawFaceLine(x1, y2, x1, y1, colour, thickness);
    return drawn;
}

std::int32_t DrawFaceOval(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::uint8_t colour, std::int32_t thickness) {
    const std::int32_t left = std::min(x1, x2);
    const std::int32_t right = std::max(x1, x2);
    const std::int32_t bottom = std::min(y1, y2);
    const std::int32_t top = std::max(y1, y2);
    const std::int32_t cx = (left + right) >> 1;
    const std::int32_t cy = (bottom + top) >> 1;
    // Halving drops an odd pixel: from 10 to 31 the centre is 20 and a is 10, so the oval spans 10
    // to 30. The 64-bit type is needed because a2 * b2 passes 32 bits when both half axes are 300.
    const std::int64_t a = (right - left) / 2;
    const std::int64_t b = (top - bottom) / 2;
    std::int32_t drawn = 0;
    const auto plot4 = [&](std::int64_t ox, std::int64_t oy) {
        // One quarter is calculated and mirrored about the centre. Each point finds its own face,
        // so an oval may lie across several.
        for (const auto& [px, py] : {std::pair{cx + ox, cy + oy}, std::pair{cx - ox, cy + oy},
                                     std::pair{cx + ox, cy - oy}, std::pair{cx - ox, cy - oy}}) {
            CFaceTexture* face = FaceAt(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py));
            if (face != nullptr) {
                drawn |= face->PlotPoint(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py),
                                         colour, thickness);
            }
        }
    };
    const std::int64_t a2 = a * a;
    const std::int64_t b2 = b * b;
    std::int64_t x = 0;
    std::int64_t y = b;
    // The sign of d tells whether the midpoint between the two candidate pixels lies inside the
    // oval. With a = 4 and b = 2 it starts at 4 - 32 + 4 = -24, and the quarter becomes (0, 2),
    // (1, 2), (2, 2), (3, 1), (4, 0).
    std::int64_t d = b2 - a2 * b + a2 / 4;
    while (2 * b2 * x < 2 * a2 * y) {
        plot4(x, y);
        if (d < 0) {
            ++x;
            // The step has already been taken, so these sums use the new x and y; moving the
            // increment after them would change the curve.
            d += 2 * b2 * x + b2;
        } else {
            ++x;
            --y;
            d += 2 * b2 * x - 2 * a2 * y + b2;
        }
    }
    // The second region, from where the slope passes -1 down to the axis.
    d = b2 * x * x + b2 * x + b2 / 4 + a2 * (y - 1) * (y - 1) - a2 * b2;
    // Here y falls by one on each pass and d decides whether x moves too, so the steep part gets a
    // point in each row.
    while (y >= 0) {
        plot4(x, y);
        if (d > 0) {
            --y;
            d += a2 - 2 * a2 * y;
        } else {
            --y;
            ++x;
            d += 2 * b2 * x - 2 * a2 * y + a2;
        }
    }
    return drawn;
}

void MarkFace(CFaceTexture& face, std::int32_t shape) {
    constexpr std::uint8_t kMarkColour = 74;
    constexpr std::int32_t kMarkThickness = 3;
    const FaceBox& box = face.Box();
    // Shapes 2 and 3 put their point here: 2 is a triangle with its point at the top, 3 one with
    // its point at the bottom, as net y runs upwards. Each is drawn as three lines that close on
    // the starting corner.
    const std::int32_t middle = (box.left + box.right) / 2;
    switch (shape) {
    case 1:
        face.DrawRect(box.left + 2, box.bottom + 2, box.right - 2, box.top - 2, kMarkColour,
                      kMarkThickness);
        break;
    case 2:
        face.DrawLine(box.left + 2, box.bottom + 2, middle, box.top - 2, kMarkColour, kMarkThickness);
        face.DrawLine(middle, box.top - 2, box.right - 2, box.bottom + 2, kMarkColour, kMarkThickness);
        face.DrawLine(box.right - 2, box.bottom + 2, box.left + 2, box.bottom + 2, kMarkColour,
                      kMarkThickness);
        break;
    case 3:
        face.DrawLine(box.left + 2, box.top - 2, middle, box.bottom + 2, kMarkColour, kMarkThickness);
        face.DrawLine(middle, box.bottom + 2, box.right - 2, box.top - 2, kMarkColour, kMarkThickness);
        face.DrawLine(box.right - 2, box.top - 2, box.left + 2, box.top - 2, kMarkColour,
                      kMarkThickness);
        break;
    // Other shape numbers leave the face unmarked.
    default:
        break;
    }
}
