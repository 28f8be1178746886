// The few services of the stage that the kit's text classes draw with: pictures by resource id
// and the texts of string lists. They are served from the media classes through the stage's
// host (media/media_host.h, which the engine implements); the pictures are made and freed
// through the game-facing calls.
#pragma once

#include "media/point16.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CZebAnim;

namespace kit {

// The pixels of a picture: one palette index per byte, rows top-down, `stride` bytes each.
struct PictureBits {
    std::uint8_t* pixels{nullptr};
    std::int32_t width{0};
    std::int32_t height{0};
    std::int32_t stride{0};

    explicit operator bool() const { return pixels != nullptr; }
    std::uint8_t* Row(std::int32_t y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

// The pixels of picture id (a game id: below 1000 relative to the current module), loading
// them when needed; empty when there is no such picture or it has no pixels. The pixels stay
// valid until the next picture is loaded or made.
PictureBits PicturePixels(std::int16_t id);

// A new picture of width x height, every pixel 0 and 0 transparent, owned by the program,
// under the first free id of the current module counting down from number 989. Answers its
// number (id modulo 1000), or -1 when it cannot be made.
std::int16_t NewPicture(std::int32_t width, std::int32_t height);

// Deletes picture id and its pixels, whatever its kind.
void FreePicture(std::int16_t id);

// Text n (from 1) of the string-list item id, cut to at most maxBytes bytes; empty when the
// item or the text is missing.
std::string StringListText(std::int16_t id, std::int32_t n, std::size_t maxBytes);

// Animation objects, positions in game coordinates. Each call does nothing for a null object.
// A new object in front of all at position showing image (2 = nothing); null when the stage
// has no animation list.
CZebAnim* NewAnim(Point16 position, std::int16_t image);
void DisposeAnim(CZebAnim* anim);
// Shows another picture; the one shown before is not freed.
void SwapAnimImage(CZebAnim* anim, std::int16_t image);
void MoveAnim(CZebAnim* anim, Point16 position);
// Queues a move by (0, 0), so the object is drawn again at its next step.
void QueueAnimRedraw(CZebAnim* anim);
void SetAnimUserData(CZebAnim* anim, std::uintptr_t value);

} // namespace kit
