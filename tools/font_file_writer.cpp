/*
 * Builds the bytes of a 16-bit Windows font module (an NE file holding FONT resources and a
 * FONTDIR) from a text list of faces. ParseFaceList turns each line into a RasterFace without
 * glyphs; DrawFaceGlyphs may then fill in glyphs from a typeface file, and faces left without them
 * get boxes. BuildFontFile comes last: it checks the faces, encodes each as a FONT resource,
 * copies the start of those into the directory and lays out the module around them. Failures are
 * reported through the error string along with an empty or false result.
 */
#include "tools/font_file_writer.h"

#include "tools/freetype_glyphs.h"
#include "tools/le_bytes.h"
#include "tools/text_scanner.h"

#include <algorithm>

namespace resbuild {

namespace {

constexpr std::uint8_t kFirstChar = 0x20;
constexpr std::uint8_t kLastChar = 0xFF;
// 224 characters. A glyph's index in a face is its character code minus kFirstChar, so glyph lists
// must keep this length and order.
constexpr std::size_t kGlyphCount = kLastChar - kFirstChar + 1;
constexpr std::size_t kFontHeaderSize = 118;   // version 2.0
constexpr std::size_t kFontDirEntrySize = 113; // the header up to its bits pointer
constexpr std::size_t kNeHeaderOffset = 0x80;
constexpr std::size_t kNeHeaderSize = 0x40;
constexpr std::uint16_t kAlignShift = 4; // resources start on 16-byte boundaries
constexpr std::uint16_t kTypeFontDir = 0x8007;
constexpr std::uint16_t kTypeFont = 0x8008;
// At 64 pixels a glyph takes up to eight column strips. DrawFaceGlyphs clamps to this width and
// CheckFace refuses anything wider.
constexpr std::uint16_t kMaxGlyphWidth = 64;

void PutBytes(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Overwrites bytes that must already exist; it does not grow the vector. It serves fields whose
// values are known only once later parts have been appended.
void PutU16At(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32At(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// Rounds the size up to a multiple of alignment with zero bytes: 130 at 16 becomes 144, while 144
// stays as it is.
void PadTo(std::vector<std::uint8_t>& out, std::size_t alignment) {
    out.resize((out.size() + alignment - 1) / alignment * alignment, 0);
}

// A box one pixel in from the cell (two pixels thick at the sides when bold), or a blank cell.
RasterGlyph BoxGlyph(const RasterFace& face, bool blank) {
    RasterGlyph glyph{face.pixelWidth,
                      std::vector<std::uint8_t>(std::size_t{face.pixelWidth} * face.pixelHeight, 0)};
    // Last inked column and row, so a width of 8 gives 6 and leaves columns 0 and 7 empty. Signed
    // arithmetic lets a 1-pixel cell give -1 here; a cell under 3 pixels in either direction has
    // no room for a box and stays blank.
    const int right = face.pixelWidth - 2;
    const int bottom = face.pixelHeight - 2;
    if (blank || right < 1 || bottom < 1) {
        return glyph;
    }
    const int side = face.bold ? 2 : 1;
    for (int y = 1; y <= bottom; ++y) {
        for (int x = 1; x <= right; ++x) {
            // With bold and right = 6, columns 1, 2, 5 and 6 are inked on each row between the top
            // and bottom edges.
            if (y == 1 || y == bottom || x < 1 + side || x > right - side) {
                glyph.ink[static_cast<std::size_t>(y) * face.pixelWidth + x] = 1;
            }
        }
    }
    return glyph;
}

// The face's glyphs, boxes when it has none.
std::vector<RasterGlyph> GlyphsOf(const RasterFace& face) {
    if (!face.glyphs.empty()) {
        return face.glyphs;
    }
    std::vector<RasterGlyph> glyphs;
    for (std::size_t i = 0; i < kGlyphCount; ++i) {
        const unsigned c = kFirstChar + static_cast<unsigned>(i);
        // Space and no-break space (0xA0) have no visible shape, so they get no box.
        glyphs.push_back(BoxGlyph(face, c == ' ' || c == 0xA0));
    }
    return glyphs;
}

// A glyph's bitmap in the font's column layout: for each 8-pixel column strip, one byte per
// row, top first, most significant bit leftmost.
std::vector<std::uint8_t> ColumnBitmap(const RasterGlyph& glyph, std::uint16_t height) {
    // Rounds up to whole strips: a 10-pixel glyph takes two, and at height 12 that makes 24 bytes.
    const std::size_t columns = (glyph.width + 7u) / 8u;
    std::vector<std::uint8_t> bits(columns * height, 0);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < glyph.width; ++x) {
            if (glyph.ink[y * glyph.width + x] != 0) {
                // Strips follow one another, each height bytes long. For height 12, the pixel at x
                // = 9, y = 3 goes to byte 1 * 12 + 3 = 15, mask 0x40.
                bits[x / 8 * height + y] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return bits;
}

// One FONT resource: the version 2.0 header, the character table (one entry more than there
// are characters, the last a blank), the face name and the glyph bitmaps.
std::vector<std::uint8_t> FontResource(const RasterFace& face) {
    std::vector<RasterGlyph> glyphs = GlyphsOf(face);
    // The extra blank is as wide as the face's nominal width, so it also takes part in maxWidth
    // below.
    glyphs.push_back(BoxGlyph(face, true));
    const std::size_t tableSize = glyphs.size() * 4;
    // These offsets count from the start of the resource and are worked out before the header is
    // written, so the header fields below must add up to exactly kFontHeaderSize bytes. With 225
    // table entries the name starts at 118 + 900 = 1018.
    const std::size_t faceOffset = kFontHeaderSize + tableSize;
    const std::size_t bitsOffset = faceOffset + face.name.size() + 1;
    std::vector<std::uint8_t> bits;
    std::vector<std::size_t> offsets;
    std::uint16_t maxWidth = 0;
    for (const RasterGlyph& glyph : glyphs) {
        offsets.push_back(bitsOffset + bits.size());
        const std::vector<std::uint8_t> column = ColumnBitmap(glyph, face.pixelHeight);
        bits.insert(bits.end(), column.begin(), column.end());
        maxWidth = std::max(maxWidth, glyph.width);
    }
    const std::size_t total = bitsOffset + bits.size();
    // A zero ascent is replaced by four fifths of the height, rounded down: 16 rows give 12.
    const std::uint16_t ascent = face.ascent != 0 ? face.ascent
                                                  : static_cast<std::uint16_t>(face.pixelHeight * 4 / 5);

    std::vector<std::uint8_t> out;
    PutU16(out, 0x0200);
    PutU32(out, static_cast<std::uint32_t>(total));
    std::string copyright = "Brel raster faces";
    // The field has a fixed length of 60 bytes; any other size would shift all the header fields
    // after it.
    copyright.resize(60, '\0');
    PutBytes(out, copyright);
    PutU16(out, 0);                                                      // raster
    // Converts pixels at 96 dpi to points, rounded down: 16 pixels are 12 points.
    PutU16(out, static_cast<std::uint16_t>(face.pixelHeight * 72 / 96)); // points
    PutU16(out, 96);                                                     // vertical dpi
    PutU16(out, 96);                                                     // horizontal dpi
    PutU16(out, ascent);
    PutU16(out, 0); // internal leading
    PutU16(out, 0); // external leading
    PutU8(out, face.italic ? 1 : 0);
    PutU8(out, 0); // underline
    PutU8(out, 0); // strike-out
    PutU16(out, face.bold ? 700 : 400);
    PutU8(out, 0);  // ANSI character set
    PutU16(out, 0); // variable pitch: no fixed width
    PutU16(out, face.pixelHeight);
    PutU8(out, 0x21); // variable pitch, sans-serif family
    PutU16(out, face.pixelWidth);
    PutU16(out, maxWidth);
    PutU8(out, kFirstChar);
    PutU8(out, kLastChar);
    // This and the break character are stored relative to the first character, so '?' becomes 31
    // and the space 0.
    PutU8(out, '?' - kFirstChar); // default character
    PutU8(out, ' ' - kFirstChar); // break character
    // Bytes per row of the widest glyph, rounded up to an even count: 17 pixels need 3 bytes and
    // are stored as 4.
    PutU16(out, static_cast<std::uint16_t>(((maxWidth + 7u) / 8u + 1u) & ~1u));
    PutU32(out, 0); // no device name
    PutU32(out, static_cast<std::uint32_t>(faceOffset));
    PutU32(out, 0); // bits pointer, set when loaded
    PutU32(out, static_cast<std::uint32_t>(bitsOffset));
    PutU8(out, 0);

    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        PutU16(out, glyphs[i].width);
        // The table has 16-bit offsets. The cast loses nothing because CheckFace has limited where
        // the last bitmap can start.
        PutU16(out, static_cast<std::uint16_t>(offsets[i]));
    }
    PutBytes(out, face.name);
    PutU8(out, 0);
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

// Needs fonts and faces in the same order, as entry i takes its header from one and its name from
// the other. The number written before each entry, i + 1, must agree with the id BuildFontFile
// gives that FONT resource.
std::vector<std::uint8_t> FontDirResource(const std::vector<std::vector<std::uint8_t>>& fonts,
                                          const std::vector<RasterFace>& faces) {
    std::vector<std::uint8_t> out;
    PutU16(out, static_cast<std::uint16_t>(fonts.size()));
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        PutU16(out, static_cast<std::uint16_t>(i + 1));
        // Stops just before the bitmap offset, the first header field that the directory leaves
        // out.
        out.insert(out.end(), fonts[i].begin(), fonts[i].begin() + kFontDirEntrySize);
        PutU8(out, 0); // device name
        PutBytes(out, faces[i].name);
        PutU8(out, 0);
    }
    return out;
}

// Returns a message, or an empty string for a good face. The encoding functions index and narrow
// without checks of their own, so they depend on these limits.
std::string CheckFace(const RasterFace& face) {
    // A zero byte would end the name early, since it is stored zero-terminated. The explicit
    // length of 1 is needed because "\0" alone would convert to an empty search set.
    if (face.name.empty() || face.name.size() > 31 ||
        face.name.find_first_of(std::string_view("\0", 1)) != std::string::npos) {
        return "a face name has 1 to 31 characters";
    }
    if (face.pixelHeight < 1 || face.pixelHeight > 64) {
        return face.name + ": the height must lie in 1..64";
    }
    if (face.pixelWidth < 1 || face.pixelWidth > 32) {
        return face.name + ": the width must lie in 1..32";
    }
    if (!face.glyphs.empty() && face.glyphs.size() != kGlyphCount) {
        return face.name + ": a face has a glyph for each character 0x20..0xFF";
    }
    std::size_t bytes = kFontHeaderSize + (kGlyphCount + 1) * 4 + face.name.size() + 1;
    for (const RasterGlyph& glyph : face.glyphs) {
        // The exact ink size is what keeps the indexing in ColumnBitmap inside the vector.
        if (glyph.width < 1 || glyph.width > kMaxGlyphWidth ||
            glyph.ink.size() != std::size_t{glyph.width} * face.pixelHeight) {
            return face.name + ": a glyph is 1..64 pixels wide and as tall as its face";
        }
        bytes += std::size_t{(glyph.width + 7u) / 8u} * face.pixelHeight;
    }
    // For a face with glyphs, the sum is the offset at which the final blank's bitmap starts, the
    // largest one in the 16-bit table. Boxes are not counted, but even at 32 by 64 pixels their
    // 225 bitmaps take 57600 bytes and stay below the limit.
    if (bytes > 0xFFFF) {
        return face.name + ": the glyphs do not fit in the face's 64 KB";
    }
    return {};
}

} // namespace

// The error pointer must not be null. It is written only on failure, and all checks run before any
// output is built, so an empty result goes with a message.
std::vector<std::uint8_t> BuildFontFile(std::string_view moduleName,
                                        const std::vector<RasterFace>& faces, std::string* error) {
    if (moduleName.empty() || moduleName.size() > 8) {
        *error = "the module name has 1 to 8 characters";
        return {};
    }
    if (faces.empty() || faces.size() > 32) {
        *error = "a font file holds 1 to 32 faces";
        return {};
    }
    for (const RasterFace& face : faces) {
        if (std::string message = CheckFace(face); !message.empty()) {
            *error = message;
            return {};
        }
    }
    std::vector<std::vector<std::uint8_t>> fonts;
    for (const RasterFace& face : faces) {
        // The resources are encoded before the directory, which copies their headers.
        fonts.push_back(FontResource(face));
    }
    const std::vector<std::uint8_t> fontDir = FontDirResource(fonts, faces);

    // The stub header, then the NE header. Of the stub only its signature, header size and the
    // offset of the NE header count.
    std::vector<std::uint8_t> out(kNeHeaderOffset + kNeHeaderSize, 0);
    out[0] = 'M';
    out[1] = 'Z';
    PutU16At(out, 0x08, 4);    // header paragraphs
    PutU16At(out, 0x18, 0x40); // relocation table offset
    PutU32At(out, 0x3C, kNeHeaderOffset);

    const std::size_t ne = kNeHeaderOffset;
    out[ne] = 'N';
    out[ne + 1] = 'E';
    out[ne + 2] = 5;                         // linker version
    PutU16At(out, ne + 0x0C, 0x8000);        // a library module
    // With no segments, this table and the resource table share one offset, directly after the
    // header.
    PutU16At(out, ne + 0x22, kNeHeaderSize); // segment table (empty)
    PutU16At(out, ne + 0x24, kNeHeaderSize); // resource table
    PutU16At(out, ne + 0x32, kAlignShift);
    out[ne + 0x36] = 2;               // Windows
    PutU16At(out, ne + 0x3E, 0x0300); // expected Windows version 3.0

    // Resource table: the shift, a FONTDIR type with one resource, a FONT type with one
    // resource per face, the end mark and an empty name list. Offsets are filled in below.
    PutU16(out, kAlignShift);
    PutU16(out, kTypeFontDir);
    PutU16(out, 1);
    PutU32(out, 0);
    // Kept as an index, not a pointer, because out may reallocate as it grows. The 12 zero bytes
    // reserved here are partly filled in by placeResource.
    const std::size_t fontDirInfo = out.size();
    out.resize(out.size() + 12, 0);
    PutU16(out, kTypeFont);
    PutU16(out, static_cast<std::uint16_t>(fonts.size()));
    PutU32(out, 0);
    const std::size_t fontInfo = out.size();
    out.resize(out.size() + 12 * fonts.size(), 0);
    PutU16(out, 0);
    PutU8(out, 0);

    const std::size_t residentNames = out.size();
    // A length byte, the name and a zero ordinal; the zero byte after them ends the list.
    PutU8(out, static_cast<std::uint8_t>(moduleName.size()));
    PutBytes(out, moduleName);
    PutU16(out, 0);
    PutU8(out, 0);
    // There are no module references, so this empty table starts where the imported names do.
    const std::size_t moduleRefs = out.size();
    const std::size_t importedNames = out.size();
    PutU8(out, 0);
    const std::size_t entryTable = out.size();
    PutU16(out, 0);
    const std::size_t nonResidentNames = out.size();
    const std::string description = "FONTRES 100,96,96 : Brel raster faces";
    // The length is a single byte, so the description must stay within 255 characters.
    PutU8(out, static_cast<std::uint8_t>(description.size()));
    PutBytes(out, description);
    PutU16(out, 0);
    PutU8(out, 0);
    const std::size_t nonResidentSize = out.size() - nonResidentNames;

    // Table offsets in the NE header count from the header itself, so file position 0xC0 is stored
    // as 0x40. The non-resident names further down are the exception and are given from the start
    // of the file.
    PutU16At(out, ne + 0x04, static_cast<std::uint16_t>(entryTable - ne));
    PutU16At(out, ne + 0x06, 2);
    PutU16At(out, ne + 0x20, static_cast<std::uint16_t>(nonResidentSize));
    PutU16At(out, ne + 0x26, static_cast<std::uint16_t>(residentNames - ne));
    PutU16At(out, ne + 0x28, static_cast<std::uint16_t>(moduleRefs - ne));
    PutU16At(out, ne + 0x2A, static_cast<std::uint16_t>(importedNames - ne));
    PutU32At(out, ne + 0x2C, static_cast<std::uint32_t>(nonResidentNames));

    // Each resource on a 16-byte boundary; its name-info entry holds offset and length in
    // 16-byte units, flags (movable, pure, preload) and its ordinal id.
    const auto placeResource = [&](std::size_t info, const std::vector<std::uint8_t>& data,
                                   std::uint16_t flags, std::uint16_t id) {
        // Padding comes first, as the offset is stored in 16-byte units and would otherwise lose
        // its low bits. The length is rounded up: 1000 bytes count as 63 units.
        PadTo(out, std::size_t{1} << kAlignShift);
        PutU16At(out, info, static_cast<std::uint16_t>(out.size() >> kAlignShift));
        const std::size_t units = (data.size() + 15) >> kAlignShift;
        PutU16At(out, info + 2, static_cast<std::uint16_t>(units));
        PutU16At(out, info + 4, flags);
        PutU16At(out, info + 6, id);
        out.insert(out.end(), data.begin(), data.end());
    };
    placeResource(fontDirInfo, fontDir, 0x0C50, 0x8001);
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        // The high bit marks a numeric id, so font i has ordinal i + 1, the number its directory
        // entry carries.
        placeResource(fontInfo + 12 * i, fonts[i], 0x1C30, static_cast<std::uint16_t>(0x8001 + i));
    }
    // Fills the last resource up to its rounded length, so that the length recorded for it does
    // not run past the end of the file.
    PadTo(out, std::size_t{1} << kAlignShift);
    return out;
}

// Stops at the first bad line and drops the faces read so far. The name is not checked here; its
// length is left to CheckFace.
std::vector<RasterFace> ParseFaceList(std::string_view text, std::string* error) {
    std::vector<RasterFace> faces;
    LineReader lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        TextScanner scanner(line);
        const auto fail = [&](const std::string& message) {
            *error = "line " + std::to_string(lines.LineNumber()) + ": " + message;
            return std::vector<RasterFace>{};
        };
        RasterFace face;
        face.name = std::string(scanner.NextWord());
        const auto height = scanner.NextInt(1, 64);
        const auto width = height ? scanner.NextInt(1, 32) : std::nullopt;
        if (!height || !width) {
            return fail(scanner.Error());
        }
        face.pixelHeight = static_cast<std::uint16_t>(*height);
        face.pixelWidth = static_cast<std::uint16_t>(*width);
        const std::string_view weight = scanner.NextWord();
        const std::string_view slant = scanner.NextWord();
        if ((weight != "normal" && weight != "bold") || (slant != "upright" && slant != "italic") ||
            !scanner.AtEnd()) {
            return fail("expected NAME HEIGHT WIDTH normal|bold upright|italic");
        }
        face.bold = weight == "bold";
        face.italic = slant == "italic";
        faces.push_back(std::move(face));
    }
    return faces;
}

// Needs pixelHeight to be set already, and replaces whatever glyphs the face had. If the typeface
// cannot be opened, the face is left unchanged.
bool DrawFaceGlyphs(RasterFace& face, const std::filesystem::path& typeface, std::string* error) {
    const std::unique_ptr<GlyphFace> drawer =
        GlyphFace::Open(typeface, face.pixelHeight, true, error);
    if (drawer == nullptr) {
        return false;
    }
    // Keeps the baseline inside the cell. The signed copy is used below, where a row can come out
    // negative.
    const std::int32_t ascent = std::clamp<std::int32_t>(drawer->Ascent(), 0, face.pixelHeight);
    face.ascent = static_cast<std::uint16_t>(ascent);
    face.glyphs.clear();
    for (std::size_t i = 0; i < kGlyphCount; ++i) {
        const auto c = static_cast<std::uint8_t>(kFirstChar + i);
        const std::optional<DrawnGlyph> drawn = drawer->Draw(c, true);
        if (!drawn) {
            // A blank stands in for a character that cannot be drawn, so the later glyphs keep
            // their index.
            face.glyphs.push_back(BoxGlyph(face, true));
            continue;
        }
        // Ink left of the pen is moved right; ink past the advance widens the glyph.
        const std::int32_t shift = std::max(0, -drawn->left);
        // With left -2, ink width 11 and advance 8, the shift is 2 and the glyph becomes 11 wide.
        // The clamp turns a zero advance without ink into 1, the smallest width CheckFace accepts.
        const std::int32_t width = std::clamp<std::int32_t>(
            std::max(drawn->advance, drawn->left + shift + drawn->width), 1, kMaxGlyphWidth);
        RasterGlyph glyph{static_cast<std::uint16_t>(width),
                          std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                                        face.pixelHeight,
                                                    0)};
        for (std::int32_t y = 0; y < drawn->rows; ++y) {
            // The bitmap's top is measured up from the baseline: ascent 12 and top 10 start at row
            // 2, while top 14 starts at row -2.
            const std::int32_t row = ascent - drawn->top + y;
            for (std::int32_t x = 0; x < drawn->width; ++x) {
                const std::int32_t column = drawn->left + shift + x;
                // Drops ink above or below the cell or beyond a clamped width, which would
                // otherwise land in another row or outside the vector. Any non-zero coverage
                // counts as ink.
                if (row >= 0 && row < face.pixelHeight && column >= 0 && column < width &&
                    drawn->coverage[static_cast<std::size_t>(y) * drawn->width + x] != 0) {
                    glyph.ink[static_cast<std::size_t>(row) * width + column] = 1;
                }
            }
        }
        face.glyphs.push_back(std::move(glyph));
    }
    return true;
}

} // namespace resbuild
