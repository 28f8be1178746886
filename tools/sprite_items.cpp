/*
 * Turns pictures into sprite items of palette indices, and lists of numbers into hotspot items. A
 * sprite marked "exact" keeps the indices of its PNG. Any other is read as RGBA, with SVG files
 * first drawn by an outside program, and each pixel is matched to the nearest colour of a palette
 * that must already be built. Both ways pad the rows to multiples of four bytes and store the
 * shorter of the plain and packed forms.
 */
#include "tools/sprite_items.h"

#include "tools/le_bytes.h"
#include "tools/res_file_writer.h"
#include "tools/text_scanner.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace resbuild {

namespace {

constexpr std::int32_t kMaxSide = 4096;
// These bounds limit colour matching only; exact pictures may use any index.
constexpr int kFirstPictureColour = 10;
constexpr int kLastPictureColour = 245;

std::int32_t Stride(std::int32_t width) {
    // Rounds a row of one-byte pixels up to a multiple of four: width 5 gives 71 / 32 = 2, times
    // 4, so 8 bytes.
    return (width * 8 + 31) / 32 * 4;
}

RgbaPicture DecodePng(std::span<const std::uint8_t> bytes) {
    RgbaPicture out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // This reads only the header, so the size can be checked before memory is set aside for the
    // pixels.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        out.error = std::string("not a readable PNG: ") + image.message;
        return out;
    }
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide) {
        // png_image_finish_read frees the image itself; leaving before that call means freeing it
        // here.
        png_image_free(&image);
        out.error = "picture size must be 1 to 4096 pixels each way";
        return out;
    }
    out.width = static_cast<std::int32_t>(image.width);
    out.height = static_cast<std::int32_t>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    // Damaged data leaves the size and buffer filled in, so callers must look at the error first.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        out.error = std::string("PNG data is damaged: ") + image.message;
    }
    return out;
}

// A PNG held in memory, read by libpng through ReadFromMemory.
struct PngInMemory {
    std::span<const std::uint8_t> bytes;
    std::size_t at{0};
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* in = static_cast<PngInMemory*>(png_get_io_ptr(png));
    // `at` never passes the end, so the subtraction cannot wrap. png_error does not return: it
    // goes through KeepMessage, and the copy below is not reached.
    if (count > in->bytes.size() - in->at) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, in->bytes.data() + in->at, count);
    in->at += count;
}

// Takes the place of libpng's own handler, which would print warnings to stderr.
void NoWarnings(png_structp, png_const_charp) {}

// What libpng read of a PNG's header, and its message when it failed.
struct PngHeader {
    png_uint_32 width{0};
    png_uint_32 height{0};
    int colourType{0};
    int bitDepth{0};
    char message[128]{};
};

void KeepMessage(png_structp png, png_const_charp message) {
    auto* header = static_cast<PngHeader*>(png_get_error_ptr(png));
    // The text is copied before the jump, cut to 127 characters if longer. libpng requires that an
    // error handler does not return.
    std::snprintf(header->message, sizeof header->message, "%s", message);
    png_longjmp(png, 1);
}

// Reads a colour-mapped or grey PNG's header and, when `pixels` is not null, its rows unpacked
// to one byte a pixel (width x height bytes). libpng reports failures by a long jump back here,
// so nothing in this function has a destructor to skip; false with the header's message set on
// failure.
bool ReadIndexedPng(std::span<const std::uint8_t> bytes, PngHeader& header, std::uint8_t* pixels) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &header, KeepMessage, NoWarnings);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(header.message, sizeof header.message, "out of memory");
        return false;
    }
    PngInMemory in{bytes};
    // setjmp answers 0 when first called; a failure in any libpng call below resumes here with 1,
    // and the structures are freed on this path too.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &in, ReadFromMemory);
    png_read_info(png, info);
    header.width = png_get_image_width(png, info);
    header.height = png_get_image_height(png, info);
    header.colourType = png_get_color_type(png, info);
    header.bitDepth = png_get_bit_depth(png, info);
    if (pixels != nullptr) {
        // Spreads 1, 2 and 4-bit pixels to a byte each without scaling them, so the values stay
        // palette indices. Such requests must come before png_read_update_info.
        png_set_packing(png);
        const int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        // An interlaced file needs several passes, each going over all the rows and adding its
        // pixels to what the same buffer already holds.
        for (int pass = 0; pass < passes; ++pass) {
            for (png_uint_32 y = 0; y < header.height; ++y) {
                png_read_row(png, pixels + static_cast<std::size_t>(y) * header.width, nullptr);
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Draws an SVG file to PNG bytes with rsvg-convert, run directly (no shell), so the file name
// is only ever a file name.
std::vector<std::uint8_t> RenderSvg(const std::filesystem::path& file, std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "cannot run rsvg-convert";
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        const std::string path = file.string();
        // The "--" ends the options, so a name starting with a dash is still read as a file.
        // execlp returns only when the program could not be started.
        execlp("rsvg-convert", "rsvg-convert", "-f", "png", "--", path.c_str(),
               static_cast<char*>(nullptr));
        // _exit skips the exit handlers and stream buffers copied from the parent; the 127 reaches
        // the parent as a failed run.
        _exit(127);
    }
    // The parent must close its writing end, or the read loop would never see the end of the data.
    close(fds[1]);
    std::vector<std::uint8_t> png;
    if (pid > 0) {
        std::uint8_t buffer[65536];
        // The pipe is emptied before waiting for the child: a child blocked on a full pipe would
        // never exit, and waitpid would never return.
        for (;;) {
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            png.insert(png.end(), buffer, buffer + got);
        }
    }
    close(fds[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        error = "rsvg-convert could not draw " + file.string();
        return {};
    }
    return png;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

std::vector<std::uint8_t> SprItemBytes(std::int32_t width, std::int32_t height,
                                       std::span<const std::uint8_t> rows, SprPacking packing) {
    std::vector<std::uint8_t> plain;
    PutI32(plain, width);
    PutI32(plain, height);
    PutI32(plain, static_cast<std::int32_t>(rows.size()));
    plain.insert(plain.end(), rows.begin(), rows.end());
    if (packing == SprPacking::Plain) {
        return plain;
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> stream(packedSize);
    compress2(stream.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9);
    stream.resize(packedSize);
    std::vector<std::uint8_t> packed;
    // The negative width tells the packed form from the plain one. Its header also has one more
    // number, 16 bytes against 12.
    PutI32(packed, -width);
    PutI32(packed, height);
    PutI32(packed, static_cast<std::int32_t>(stream.size()));
    PutI32(packed, static_cast<std::int32_t>(rows.size()));
    packed.insert(packed.end(), stream.begin(), stream.end());
    // Packing has to win back its longer header, and a tie stays plain. For 100 bytes of rows, a
    // stream of 95 is used (111 against 112), one of 96 is not.
    if (packing == SprPacking::Smaller && plain.size() <= packed.size()) {
        return plain;
    }
    return packed;
}

std::vector<std::uint8_t> MapToPalette(std::int32_t width, std::int32_t height,
                                       std::span<const std::uint8_t> rgba,
                                       std::span<const std::uint8_t> palette,
                                       const PaletteEntries& reserved) {
    const int count =
        palette.size() >= 2 ? static_cast<std::int16_t>(palette[0] | palette[1] << 8) : 0;
    // The last usable entry is bounded by the stated count, the upper limit and the bytes present.
    // A palette of 16 colours leaves entries 10 to 15; one of ten or fewer leaves none, and then
    // opaque pixels get 0.
    const int last =
        std::min({count - 1, kLastPictureColour, static_cast<int>((palette.size() - 2) / 3) - 1});
    const std::int32_t stride = Stride(width);
    // The zero fill also serves as the result for row padding and for pixels less than half
    // opaque, which are skipped below.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * height, 0);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            if (px[3] < 128) {
                continue;
            }
            int best = 0;
            long bestDistance = std::numeric_limits<long>::max();
            for (int i = kFirstPictureColour; i <= last; ++i) {
                if (reserved.test(static_cast<std::size_t>(i))) {
                    continue;
                }
                const std::uint8_t* c = &palette[2 + static_cast<std::size_t>(i) * 3];
                const long dr = px[0] - c[0];
                const long dg = px[1] - c[1];
                const long db = px[2] - c[2];
                const long distance = dr * dr + dg * dg + db * db;
                // Squared distance, with the lower index winning a tie. For pixel 100, 100, 100
                // the colour 110, 100, 100 is at 100 and beats 106, 106, 106 at 108.
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            rows[static_cast<std::size_t>(y) * stride + x] = static_cast<std::uint8_t>(best);
        }
    }
    return rows;
}

IndexedPicture DecodeIndexedPng(std::span<const std::uint8_t> png) {
    IndexedPicture out;
    PngHeader header;
    // The PNG is read twice from its start: once for the header, so that type and size are checked
    // before the buffer is made, then again for the pixels.
    if (!ReadIndexedPng(png, header, nullptr)) {
        out.error = std::string("not a readable PNG: ") + header.message;
        return out;
    }
    const bool mapped = header.colourType == PNG_COLOR_TYPE_PALETTE;
    // An 8-bit grey value is taken as the index itself. Grey of fewer bits is refused.
    const bool grey = header.colourType == PNG_COLOR_TYPE_GRAY && header.bitDepth == 8;
    if (!mapped && !grey) {
        out.error = "pictures are colour-mapped or 8-bit grey PNG files";
        return out;
    }
    if (header.width > kMaxSide || header.height > kMaxSide) {
        out.error = "picture size must be 1 to 4096 pixels each way";
        return out;
    }
    out.width = static_cast<std::int32_t>(header.width);
    out.height = static_cast<std::int32_t>(header.height);
    out.indices.resize(static_cast<std::size_t>(out.width) * out.height);
    if (!ReadIndexedPng(png, header, out.indices.data())) {
        out.error = std::string("PNG data is damaged: ") + header.message;
    }
    return out;
}

RgbaPicture ReadPicture(const ItemSource& source) {
    RgbaPicture failed;
    const std::string extension = Lower(source.file.extension().string());
    std::vector<std::uint8_t> png;
    if (extension == ".svg") {
        // An SVG is drawn from its path, while a PNG uses the contents already loaded. Both then
        // pass the same decoder and its size limit.
        png = RenderSvg(source.file, failed.error);
        if (!failed.error.empty()) {
            return failed;
        }
    } else if (extension == ".png") {
        png.assign(source.text.begin(), source.text.end());
    } else {
        failed.error = "pictures are .png or .svg files";
        return failed;
    }
    return DecodePng(png);
}

bool IsPictureFile(const std::filesystem::path& file) {
    const std::string extension = Lower(file.extension().string());
    return extension == ".png" || extension == ".svg";
}

// An SPR item whose pixels are the PNG's own indices.
EncodeResult EncodeExactSprite(const ItemSource& source) {
    if (Lower(source.file.extension().string()) != ".png") {
        return EncodeResult::Fail("SPR exact pictures are .png files");
    }
    const IndexedPicture picture = DecodeIndexedPng(
        {reinterpret_cast<const std::uint8_t*>(source.text.data()), source.text.size()});
    if (!picture.error.empty()) {
        return EncodeResult::Fail("SPR exact " + picture.error);
    }
    const std::int32_t stride = Stride(picture.width);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * picture.height, 0);
    // The decoded indices have no padding, so rows move apart: at width 5 they are read from 0, 5,
    // 10 and written to 0, 8, 16.
    for (std::int32_t y = 0; y < picture.height; ++y) {
        std::copy_n(picture.indices.begin() + static_cast<std::ptrdiff_t>(y) * picture.width,
                    picture.width, rows.begin() + static_cast<std::ptrdiff_t>(y) * stride);
    }
    return {SprItemBytes(picture.width, picture.height, rows, SprPacking::Smaller), {}, {}};
}

EncodeResult EncodeSprite(const ItemSource& source, const BuiltItems& built) {
    if (source.file.empty()) {
        return EncodeResult::Fail("SPR needs a picture file (@name.png or @name.svg)");
    }
    // Handled before the palette lookup, so an exact picture needs no palette item.
    if (source.options == "exact") {
        return EncodeExactSprite(source);
    }
    if (!source.options.empty()) {
        return EncodeResult::Fail("SPR takes \"exact\" after the file name, or nothing");
    }
    // The palette's id is the sprite's rounded down to a thousand, so sprite 12345 looks for 12000
    // and then for 0. paletteId follows that fallback because the reserved entries must belong to
    // the palette in use.
    std::uint16_t paletteId = static_cast<std::uint16_t>(source.id / 1000 * 1000);
    const std::vector<std::uint8_t>* palette = built.Find("PAL", paletteId);
    if (palette == nullptr) {
        paletteId = 0;
        palette = built.Find("PAL", paletteId);
    }
    if (palette == nullptr) {
        return EncodeResult::Fail("SPR needs its module's PAL item earlier in the manifest");
    }
    const RgbaPicture picture = ReadPicture(source);
    if (!picture.error.empty()) {
        return EncodeResult::Fail("SPR " + picture.error);
    }
    const std::vector<std::uint8_t> rows = MapToPalette(
        picture.width, picture.height, picture.pixels, *palette, built.ReservedEntries(paletteId));
    return {SprItemBytes(picture.width, picture.height, rows, SprPacking::Smaller), {}, {}};
}

EncodeResult EncodeHotspots(const ItemSource& source, const BuiltItems&) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int16_t>::max();
    TextScanner scanner(source.text);
    EncodeResult result;
    while (!scanner.AtEnd()) {
        // The end is looked for only between triples, so a list that stops inside one fails. Each
        // triple takes 6 bytes, and empty text gives an empty item.
        for (int i = 0; i < 3; ++i) {
            const auto value = scanner.NextInt(kMin, kMax);
            if (!value) {
                return EncodeResult::Fail("HT# needs triples of id x y: " + scanner.Error());
            }
            PutI16(result.bytes, static_cast<std::int16_t>(*value));
        }
    }
    return result;
}

} // namespace resbuild
