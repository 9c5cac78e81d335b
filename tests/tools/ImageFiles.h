/*
 * Decodes PNG and GIF files into plain structs that a test can compare field by field. ReadPng
 * takes libpng through two guarded steps, the header and then the rows, and copies the palette,
 * pixel shape and texts around them. ReadGif lets giflib load the whole file and then copies each
 * frame with its timing and colours. Both report failure through the Read flag of the result,
 * which callers have to check before they rely on the other fields.
 */
#pragma once
// Image files read back through the libraries that decode them for everyone
// else: libpng and giflib.

#include <gif_lib.h>
#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t Red;
    std::uint8_t Green;
    std::uint8_t Blue;
    // Lets whole palettes be compared as vectors.
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct PngFile {
    // Set from the outcome of reading the rows. If only that step fails, the size and palette are
    // already filled in while this stays false.
    bool Read = false;
    png_uint_32 Width = 0;
    png_uint_32 Height = 0;
    int BitDepth = 0;
    int ColourType = 0;
    std::vector<Rgb> Palette;
    bool HasPhys = false;
    png_uint_32 PhysX = 0;
    png_uint_32 PhysY = 0;
    int PhysUnit = -1;
    std::vector<std::uint8_t> Indices;  // row-major, one byte per pixel
    std::vector<std::pair<std::string, std::string>> Texts;  // keyword and text of each text chunk
};

namespace png_reading {

struct Header {
    png_uint_32 Width, Height;
    int BitDepth, ColourType;
};

// libpng leaves these frames by longjmp on an error: trivially destructible
// locals only.
inline bool ReadHeader(png_structp png, png_infop info, std::FILE* file, Header& header) {
    // A direct call of setjmp gives 0; an error in libpng jumps back here with another value. It
    // therefore has to stand before the reading calls.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    header = {png_get_image_width(png, info), png_get_image_height(png, info), png_get_bit_depth(png, info),
              png_get_color_type(png, info)};
    return true;
}

// Sets its own jump point, since the one in ReadHeader is no longer valid once that function has
// returned. The array needs one pointer for each row of the image.
inline bool ReadRows(png_structp png, png_infop info, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_read_image(png, rows);
    // Reads the chunks that follow the pixels, so that text stored there is known to info as well.
    png_read_end(png, info);
    return true;
}

}  // namespace png_reading

inline PngFile ReadPng(const std::string& path) {
    PngFile result;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return result;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_reading::Header header{};
    // A file of another bit depth is not decoded: Read stays false and the fields keep their
    // defaults.
    if (png_reading::ReadHeader(png, info, file, header) && header.BitDepth == 8) {
        result.Width = header.Width;
        result.Height = header.Height;
        result.BitDepth = header.BitDepth;
        result.ColourType = header.ColourType;
        png_colorp palette = nullptr;
        int count = 0;
        // The entries belong to libpng's structures, so they are copied before those are
        // destroyed.
        if (png_get_PLTE(png, info, &palette, &count) != 0) {
            for (int i = 0; i < count; ++i) result.Palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
        }
        int unit = 0;
        result.HasPhys = png_get_pHYs(png, info, &result.PhysX, &result.PhysY, &unit) != 0;
        // Without a pHYs chunk this is 0, which is also PNG_RESOLUTION_UNKNOWN; only HasPhys tells
        // the two apart.
        result.PhysUnit = unit;
        // Widened before the product, which could pass the range of 32 bits: 70000 by 70000
        // already does.
        result.Indices.resize(std::size_t{header.Width} * header.Height);
        std::vector<png_bytep> rows(header.Height);
        // The rows point into one buffer, so libpng fills Indices in place; at a width of 320, row
        // 2 starts at byte 640.
        for (png_uint_32 y = 0; y < header.Height; ++y) rows[y] = result.Indices.data() + std::size_t{y} * header.Width;
        result.Read = png_reading::ReadRows(png, info, rows.data());
        png_textp texts = nullptr;
        // Asked for after the rows, when the chunks behind the pixels have been read too.
        const int textCount = png_get_text(png, info, &texts, nullptr);
        for (int i = 0; i < textCount; ++i) result.Texts.emplace_back(texts[i].key, std::string(texts[i].text, texts[i].text_length));
    }
    // Reached after a decoding error too, because the guarded helpers return false instead of
    // jumping past this point.
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return result;
}

struct GifFrame {
    int DelayTime = -1;
    int DisposalMode = -1;
    // giflib's NO_TRANSPARENT_COLOR is -1, so -2 marks a frame that had no graphics control block.
    int TransparentColour = -2;
    std::vector<Rgb> Colours;  // the frame's own table, or the screen's
    std::vector<std::uint8_t> Indices;
};

struct GifFile {
    bool Read = false;
    int Width = 0;
    int Height = 0;
    int AspectByte = -1;
    bool LoopsForever = false;  // NETSCAPE2.0 with a loop count of 0
    std::vector<GifFrame> Frames;
};

inline std::vector<Rgb> ColoursOf(const ColorMapObject* map) {
    std::vector<Rgb> colours;
    if (map == nullptr) return colours;
    for (int i = 0; i < map->ColorCount; ++i) colours.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    return colours;
}

// giflib keeps the application name and the data after it as two neighbouring blocks. The data is
// a 1 and then the loop count, low byte first: 1, 0, 0 loops for ever, while 1, 3, 0 does not
// match.
inline bool IsLoopForever(const SavedImage& image) {
    // Stops one short because a match needs a following block; with none or one the body never
    // runs.
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        const ExtensionBlock& next = image.ExtensionBlocks[i + 1];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0" &&
            next.Function == CONTINUE_EXT_FUNC_CODE && next.ByteCount == 3 && next.Bytes[0] == 1 && next.Bytes[1] == 0 &&
            next.Bytes[2] == 0) {
            return true;
        }
    }
    return false;
}

inline GifFile ReadGif(const std::string& path) {
    GifFile result;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) return result;
    if (DGifSlurp(gif) == GIF_OK) {
        result.Read = true;
        result.Width = gif->SWidth;
        result.Height = gif->SHeight;
        result.AspectByte = gif->AspectByte;
        // The count is checked before the first image is touched. giflib attaches the extensions
        // that precede an image to that image, so a loop block at the start of the file is found
        // here.
        result.LoopsForever = gif->ImageCount > 0 && IsLoopForever(gif->SavedImages[0]);
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            GifFrame frame;
            GraphicsControlBlock control{};
            // A frame without the block keeps the defaults, which a test can tell from real
            // values.
            if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
                frame.DelayTime = control.DelayTime;
                frame.DisposalMode = control.DisposalMode;
                frame.TransparentColour = control.TransparentColor;
            }
            // A frame's own table goes before the screen's; with neither, ColoursOf gives an empty
            // list.
            frame.Colours = ColoursOf(image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap);
            // Taken from the frame's own size, which may be smaller than the screen's.
            const auto pixels = static_cast<std::size_t>(image.ImageDesc.Width) * static_cast<std::size_t>(image.ImageDesc.Height);
            frame.Indices.assign(image.RasterBits, image.RasterBits + pixels);
            result.Frames.push_back(std::move(frame));
        }
    }
    // Frees the saved images, so everything in result has to be a copy by now.
    DGifCloseFile(gif, &error);
    return result;
}
