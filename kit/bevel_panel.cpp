/*
 * Draws a bevelled picture in palette indexes, shows it as an animation over a checkerboard
 * screen, and limits input to it until it is closed. MakeBevelPanel makes the picture first, then
 * the screen, the panel and the modal state; CloseBevelPanel takes the panel and its picture away
 * before lifting the other two. The screen and the saved shortcut settings live in function-local
 * statics, so there is one of each for the whole program, and showing the screen twice keeps the
 * first one.
 */
#include "kit/bevel_panel.h"

#include "engine/game_calls.h"
#include "kit/anim_waits.h"
#include "kit/drawing.h"
#include "kit/rect16_ops.h"
#include "kit/stage_colours.h"
#include "platform/display.h"

#include <array>

namespace {

constexpr std::int16_t kStripWidth = 640;
constexpr std::int16_t kStripHeight = 60;
// Eight strips of 60 rows cover 480 rows, and all of them show the same picture, so only 640 x 60
// pixels are made.
constexpr std::size_t kStrips = 8;

// The screen over the stage while a panel is shown.
struct DimStrips {
    std::int16_t picture{0};
    std::array<CZebAnim*, kStrips> anims{};
    bool shown{false};
};
DimStrips& Strips() {
    static DimStrips strips;
    return strips;
}

// The shortcut settings found when the modal state began.
struct ModalState {
    bool active{false};
    std::int16_t adultKey{1};
    std::int16_t quitKey{1};
};
ModalState& Modal() {
    static ModalState state;
    return state;
}

// The colours the bevels rely on, in the system's places.
void SetBevelPaletteEntries() {
    // The whole palette is read and written back, so the entries not named here keep their
    // colours.
    std::array<platform::PaletteEntry, 256> entries{};
    GetStagePalette(0, 256, entries.data());
    entries[1] = {128, 0, 0, 0};
    entries[5] = {128, 0, 128, 0};
    entries[7] = {192, 192, 192, 0};
    entries[255] = {255, 255, 255, 0};
    SetStagePalette(0, 256, entries.data());
}

std::int16_t At(std::int16_t v, std::int32_t by) {
    return static_cast<std::int16_t>(v + by);
}

void Line(std::int16_t id, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
          std::uint8_t colour) {
    DrawPictureLine(id, x1, y1, x2, y2, colour);
}

// Draws five rings from the outside in, shrinking r by one between them: outline, outer bevel,
// middle outline, inner bevel, outline. The right and bottom edges lie just past the last pixel:
// in a picture 100 wide, the outer bevel's r runs from 1 to 99, so its right side is column 98.
void DrawBevels(std::int16_t id, std::int16_t width, std::int16_t height, const BevelColours& c) {
    Rect16 r(0, 0, width, height);
    // The multiplication repeats the index in all four bytes: fill 7 becomes 0x07070707.
    FillPictureRect(id, &r, 0x01010101u * c.fill);
    FramePictureRect(id, &r, c.outline);
    InflateRect16(&r, -1);
    // Outer bevel: lit from the top left.
    Line(id, r.left, r.top, At(r.right, -1), r.top, c.outerLight);
    Line(id, r.left, At(r.top, 1), r.left, At(r.bottom, -1), c.outerLight);
    Line(id, At(r.right, -1), r.top, At(r.right, -1), At(r.bottom, -1), c.outerDark);
    Line(id, r.left, At(r.bottom, -1), r.right, At(r.bottom, -1), c.outerDark);
    InflateRect16(&r, -1);
    FramePictureRect(id, &r, c.middleOutline);
    InflateRect16(&r, -1);
    // Inner bevel: sunk, so the other way round.
    Line(id, r.left, r.top, r.right, r.top, c.outerDark);
    Line(id, r.left, At(r.top, 1), r.left, r.bottom, c.outerDark);
    Line(id, At(r.right, -1), At(r.top, 1), At(r.right, -1), At(r.bottom, -1), c.outerLight);
    Line(id, At(r.left, 1), At(r.bottom, -1), r.right, At(r.bottom, -1), c.outerLight);
    InflateRect16(&r, -1);
    FramePictureRect(id, &r, c.outline);
}

} // namespace

BevelColours DefaultBevelColours() {
    return {5, 1, 7, DarkestPaletteIndex(), 7};
}

namespace {

// MakeBevelPicture, also giving the colours it drew in.
std::int16_t MakeBevelPicture(Rect16* rect, const BevelColours* colours, BevelColours* used) {
    SetBevelPaletteEntries();
    const BevelColours c = colours != nullptr ? *colours : DefaultBevelColours();
    *used = c;
    // Adding 3 and clearing the low two bits rounds up: 101 becomes 104 and 100 stays 100. The
    // caller's right edge is moved before the picture is made, so it changes even when 0 is
    // answered.
    const std::int16_t width = static_cast<std::int16_t>((rect->right - rect->left + 3) & ~3);
    const std::int16_t height = static_cast<std::int16_t>(rect->bottom - rect->top);
    rect->right = static_cast<std::int16_t>(rect->left + width);
    const std::int16_t id = MakePicture(width, height);
    if (id <= 0) {
        return 0;
    }
    DrawBevels(id, width, height, c);
    return id;
}

} // namespace

std::int16_t MakeBevelPicture(Rect16* rect, const BevelColours* colours) {
    BevelColours used{};
    return MakeBevelPicture(rect, colours, &used);
}

CZebAnim* MakeBevelPanel(Rect16* rect, const BevelColours* colours) {
    BevelColours c{};
    // Made before the screen goes up, so a picture that cannot be made leaves the stage alone.
    const std::int16_t id = MakeBevelPicture(rect, colours, &c);
    if (id == 0) {
        return nullptr;
    }
    // c holds the colours really drawn in, so the screen matches the outline even when the caller
    // passed null.
    ShowDimStrips(c.outline);
    CZebAnim* panel = AnimNew(rect->left, rect->top, id);
    if (panel == nullptr) {
        SpriteFree(id);
        HideDimStrips();
        return nullptr;
    }
    SetModalSprite(panel);
    return panel;
}

void CloseBevelPanel(CZebAnim* panel) {
    if (panel == nullptr) {
        return;
    }
    // Asked for before the panel is switched to kNoImage, so the id of the picture to free is not
    // lost.
    const std::int16_t picture = AnimGetImage(panel);
    AnimShowImage(panel, kNoImage);
    WaitAnimUnlessClicked(panel, 0);
    AnimDispose(panel);
    SpriteFree(picture);
    SetModalSprite(nullptr);
    HideDimStrips();
}

void ShowDimStrips(std::uint8_t colour) {
    DimStrips& strips = Strips();
    if (strips.shown) {
        return;
    }
    const std::int16_t id = MakePicture(kStripWidth, kStripHeight);
    std::uint8_t* bits = id > 0 ? SpriteGetBits(id) : nullptr;
    // On failure shown stays false, so a later call tries again and HideDimStrips has nothing to
    // undo.
    if (bits == nullptr) {
        if (id > 0) {
            SpriteFree(id);
        }
        return;
    }
    const std::int32_t stride = SpriteGetStride(id);
    for (std::int32_t y = 0; y < kStripHeight; ++y) {
        // Even rows colour columns 0, 2, 4 and so on, odd rows 1, 3, 5. A strip has an even number
        // of rows, so the pattern runs on unbroken from one strip to the next.
        for (std::int32_t x = y % 2; x < kStripWidth; x += 2) {
            bits[y * stride + x] = colour;
        }
    }
    SpriteReleaseBits(id);
    strips.picture = id;
    for (std::size_t i = 0; i < kStrips; ++i) {
        strips.anims[i] = AnimNew(0, static_cast<std::int16_t>(kStripHeight * i), id);
    }
    strips.shown = true;
    WaitTicks(0);
}

void HideDimStrips() {
    DimStrips& strips = Strips();
    if (!strips.shown) {
        return;
    }
    // All strips are hidden before the single wait, and their shared picture is freed only after
    // every one of them is disposed.
    for (CZebAnim* strip : strips.anims) {
        AnimShowImage(strip, kNoImage);
    }
    WaitAnimUnlessClicked(kAllAnims, 0);
    for (CZebAnim*& strip : strips.anims) {
        AnimDispose(strip);
        strip = nullptr;
    }
    SpriteFree(strips.picture);
    strips = DimStrips{};
}

void SetModalSprite(CZebAnim* anim) {
    ModalState& modal = Modal();
    if (anim != nullptr) {
        // The settings are saved on the first call only. A second animation moves the click limit,
        // but saving again would store the zeros set below and lose the real settings.
        if (!modal.active) {
            modal = {true, IsAdultKeyEnabled(), IsQuitKeyEnabled()};
        }
        Rect16 bounds;
        GetAnimBounds(anim, &bounds);
        SetClickRect(&bounds);
        EnableAdultKey(0);
        EnableQuitKey(0);
        return;
    }
    // The click limit is lifted in any case, but the shortcuts are written back only if they were
    // saved; the defaults in ModalState are never applied.
    SetClickRect(nullptr);
    if (modal.active) {
        EnableAdultKey(modal.adultKey);
        EnableQuitKey(modal.quitKey);
    }
    modal = ModalState{};
}
