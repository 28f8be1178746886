// Identity palettes and the stage's palette items with their fades.
//
// The stage shows one 256-colour palette at a time. Every palette is built as an identity
// palette: on a palette display entries 0..9 and 246..255 are the system's colours, and the
// 236 entries 10..245 are the picture's own and marked for animation, so that 8-bit surfaces
// show unchanged and the picture's colours can be faded.
#pragma once

#include "media/res_item.h"
#include "platform/display.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

// A 256-entry identity palette (the stand-in for a palette object and its handle).
class CPalId {
public:
    CPalId() = default;
    CPalId(const CPalId&) = delete;
    CPalId& operator=(const CPalId&) = delete;
    virtual ~CPalId();

    // Creators: each builds the identity palette from 256 colours in its layout. Creating a
    // palette that is already created first deletes the old one.
    virtual void CreateFromRGB(std::span<const std::uint8_t, 768> rgb);
    virtual void CreateFromRGBQuad(std::span<const platform::RgbQuad, 256> quads);
    virtual void CreateFromBGR(std::span<const std::uint8_t, 768> bgr);
    // The 256 entries of the current system palette, flags cleared.
    virtual void CreateFromSystem();

    // Deletes the palette; created becomes false.
    virtual void Delete();
    virtual bool IsCreated() const { return m_palette != nullptr; }

    // The palette's 256 entries as blue, green, red, 0; nothing is written when not created.
    virtual void GetColorTable(std::span<platform::RgbQuad, 256> table) const;

    // GetPaletteEntries: copies count entries from first on; 0 when not created.
    int GetEntries(int first, int count, platform::PaletteEntry* out) const;

    // The palette object to select, realise or animate; null when not created.
    platform::LogicalPalette* Handle() const { return m_palette.get(); }

private:
    void CreateIdentity(platform::PaletteEntries entries);

    std::unique_ptr<platform::LogicalPalette> m_palette;
};

// Realises a palette of 256 black entries, so that the system palette holds no picture colours
// and the next identity palette realises one to one.
void ResetSystemPalette();

// What a PAL item holds once read: 768 colour bytes (red, green, blue per entry, gamma applied,
// entries not given black) and the darkest entry of 10..min(n, 246)-1.
struct PalItemColours {
    std::array<std::uint8_t, 768> rgb{};
    std::uint8_t darkest{0};
};

// Reads a PAL item: a signed 16-bit count n (little-endian), then n red-green-blue triples.
// Counts above 256 are cut to 256. An item shorter than 2 bytes, a negative count or a count
// whose triples do not fit in the item gives nullopt. gamma 1.0 copies the colours exactly;
// any other gamma maps each byte v to 255 x (v / 255)^(1 / gamma), rounded.
std::optional<PalItemColours> ReadPalItem(std::span<const std::uint8_t> item, double gamma);

// The byte v with gamma applied (see ReadPalItem).
std::uint8_t ApplyGamma(std::uint8_t v, double gamma);

// The darkest entry of rgb among 10..limit-1 (limit = min(n, 246)): the first all-black one,
// else the first with the smallest red² + green² + blue²; 0 when the range is empty.
std::uint8_t FindDarkestEntry(std::span<const std::uint8_t, 768> rgb, int limit);

// A palette of the stage read from a PAL item, with the fades from and to black.
class CPaletteItem : public CResItem {
public:
    // The resource type code PAL.

    // A palette item for the full resource id, its palette not created.
    explicit CPaletteItem(std::int32_t id);
    CPaletteItem(const CPaletteItem&) = delete;
    CPaletteItem& operator=(const CPaletteItem&) = delete;
    ~CPaletteItem() override;

    // Memory item operations: a palette item keeps no data block.
    std::uint8_t* GetData() override { return nullptr; }
    void SetData(std::unique_ptr<std::uint8_t[]>, std::uint32_t) override {}
    std::int32_t GetResType() const override { return kResTypePAL; }

    // Reads the PAL item of this id from the resource file the engine names for it, applies the
    // engine's gamma for the id, builds the palette and makes its darkest entry the engine's.
    // Returns true on success; false when the item is missing or cannot be read (palette and
    // colours unchanged).
    bool Load() override;

    // Builds the palette from the bytes of a PAL item (the part of Load after the read).
    // Returns the darkest entry, or nullopt when the item cannot be read (palette unchanged).
    std::optional<std::uint8_t> LoadFromItem(std::span<const std::uint8_t> item, double gamma);

    CPalId& GetPalId() { return m_palette; }
    const CPalId& GetPalId() const { return m_palette; }

    // Copies count colours from first on, 4 bytes each (red, green, blue, flags).
    void GetEntries(int first, int count, platform::PaletteEntry* destination) const;
    // Replaces count colours from first on (parts outside 0..255 are skipped) and builds the
    // palette again, so an identity palette keeps the system's colours where the system has them.
    void SetEntries(int first, int count, const platform::PaletteEntry* source);
    const platform::PaletteEntries& Colours() const { return m_colours; }

    // Fades entries 10..245 of the stage to black over ticks ticks (1/60 s), blocking. kept is
    // an entry left at its colour while the fade runs (0: none); it is black at the end too.
    void FadeOut(int ticks, int kept);
    // Fades entries 10..245 from black to this item's colours, counting from startTick for
    // duration ticks (-1: ticks); kept as for FadeOut. ticks 0 sets the colours at once.
    void FadeIn(int ticks, int startTick, int duration, int kept);

private:
    enum class FadeDirection { Out, In };
    void Fade(FadeDirection direction, int ticks, int startTick, int endTick, int kept);

    CPalId m_palette;
    platform::PaletteEntries m_colours{};
};
