/*
 * Copies pictures between the stage's sprites, whose rows lie stride bytes apart, and PictureRows,
 * whose rows follow each other without padding. A failed read gives an empty optional and a failed
 * creation gives id 0.
 */
#include "kit/stage_rsrc_host.h"

#include "kit/stage_calls.h"

#include <algorithm>

namespace {
// The longest report text a string list gives.
constexpr std::size_t kMaxText = 259;
} // namespace

std::string StageRsrcFileHost::StringListItem(std::int16_t listId, std::int16_t index) {
    return kit::StringListText(listId, index, kMaxText);
}

std::optional<PictureRows> StageRsrcFileHost::ReadPicture(std::int16_t pictureId) {
    const kit::PictureBits bits = kit::PicturePixels(pictureId);
    // PictureRows holds 16-bit sizes, so a larger picture is refused rather than cut.
    if (!bits || bits.width > INT16_MAX || bits.height > INT16_MAX) {
        return std::nullopt;
    }
    PictureRows picture;
    picture.width = static_cast<std::int16_t>(bits.width);
    picture.height = static_cast<std::int16_t>(bits.height);
    for (std::int32_t y = 0; y < bits.height; ++y) {
        // A picture 5 wide with stride 8 adds 5 bytes a row.
        picture.rows.insert(picture.rows.end(), bits.Row(y), bits.Row(y) + bits.width);
    }
    return picture;
}

std::int16_t StageRsrcFileHost::MakePicture(const PictureRows& pixels) {
    const std::size_t width = static_cast<std::size_t>(std::max<std::int16_t>(pixels.width, 0));
    // Negative sizes count as 0. A 4 x 3 picture needs at least 12 bytes; the check keeps the copy
    // below inside them.
    if (pixels.rows.size() <
        width * static_cast<std::size_t>(std::max<std::int16_t>(pixels.height, 0))) {
        return 0;
    }
    const std::int16_t id = kit::NewPicture(pixels.width, pixels.height);
    const kit::PictureBits bits = id > 0 ? kit::PicturePixels(id) : kit::PictureBits{};
    if (!bits) {
        return 0;
    }
    for (std::int32_t y = 0; y < bits.height; ++y) {
        std::copy_n(pixels.rows.begin() + static_cast<std::ptrdiff_t>(y * width), width,
                    bits.Row(y));
    }
    return id;
}
