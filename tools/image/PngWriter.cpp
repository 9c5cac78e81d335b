/*
 * Encodes one indexed picture as a PNG through libpng, whose errors travel by longjmp. WritePng
 * prepares everything that owns memory, and Encode then makes the calls that write the picture
 * under a single setjmp. A failed write goes from WriteToFile through OnWriteError, which keeps
 * the errno, to OnPngError, which keeps the message and jumps back into Encode. Encode returns
 * false, and WritePng frees libpng's structures before it throws what PngFailure holds.
 */
#include "tools/image/PngWriter.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "machine/DacTo8Bits.h"

namespace {

struct PngFailure {
    // A fixed buffer, so that recording an error allocates nothing; snprintf cuts a longer message
    // to 199 characters.
    std::array<char, 200> Message{};
    int Error = 0;  // the errno of a failed write, if that was the failure
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->Message.data(), failure->Message.size(), "%s", message);
    png_longjmp(png, 1);
}

[[noreturn]] void OnWriteError(png_structp png) {
    static_cast<PngFailure*>(png_get_error_ptr(png))->Error = errno != 0 ? errno : EIO;
    png_error(png, "write failed");
}

void WriteToFile(png_structp png, png_bytep bytes, png_size_t length) {
    // A libpng write callback returns nothing, so a short write can only be reported by leaving
    // through png_error.
    if (std::fwrite(bytes, 1, length, static_cast<std::FILE*>(png_get_io_ptr(png))) != length) OnWriteError(png);
}

void FlushFile(png_structp png) {
    if (std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png))) != 0) OnWriteError(png);
}

// Without a handler of its own libpng prints warnings to standard error.
void OnPngWarning(png_structp, png_const_charp) {}

std::array<png_color, 256> PngPalette(const DacTable& dac) {
    std::array<png_color, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        palette[i] = {DacComponentTo8Bits(dac[i].Red), DacComponentTo8Bits(dac[i].Green), DacComponentTo8Bits(dac[i].Blue)};
    }
    return palette;
}

// libpng leaves this frame by longjmp on an error, so only trivially
// destructible objects may live in it.
bool Encode(png_structp png, png_infop info, const IndexedImage& image, const png_color* palette, Enlargement enlargement,
            png_text* text, std::span<std::uint8_t> row) {
    // Reached a second time, with a nonzero value, when OnPngError jumps.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    const int height = OutputHeight(enlargement, image);
    png_set_IHDR(png, info, static_cast<png_uint_32>(OutputWidth(enlargement, image)), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 256);
    // pHYs counts pixels per unit: a pixel 5 wide and 6 high is 6 pixels per
    // unit across and 5 down.
    const PixelShape shape = ShownPixelShape(enlargement, image);
    png_set_pHYs(png, info, static_cast<png_uint_32>(shape.Height), static_cast<png_uint_32>(shape.Width), PNG_RESOLUTION_UNKNOWN);
    if (text != nullptr) png_set_text(png, info, text, 1);
    png_set_compression_level(png, 9);
    // Writes the header chunks gathered above, so each png_set call here has to come before it.
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        EnlargedRow(image, enlargement, y, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

void WritePng(std::FILE* file, const IndexedImage& image, const DacTable& dac, Enlargement enlargement, std::string_view viewLine) {
    PngFailure failure;
    const std::array<png_color, 256> palette = PngPalette(dac);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(OutputWidth(enlargement, image)));
    // png_text takes pointers to non-const characters, hence the copies, which have to outlive
    // Encode.
    std::string keyword = PngViewKeyword;
    std::string line(viewLine);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = keyword.data();
    text.text = line.data();
    text.text_length = line.size();

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    if (png == nullptr) throw std::runtime_error("cannot start the PNG encoder");
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot start the PNG encoder");
    }
    png_set_write_fn(png, file, WriteToFile, FlushFile);
    const bool written = Encode(png, info, image, palette.data(), enlargement, viewLine.empty() ? nullptr : &text, row);
    // Both outcomes pass here, so the structures are freed before either throw.
    png_destroy_write_struct(&png, &info);
    if (written) return;
    // A failed write leaves both an errno and a message; the errno says more.
    if (failure.Error != 0) throw std::system_error(failure.Error, std::generic_category());
    throw std::runtime_error(std::string("PNG encoder: ") + failure.Message.data());
}
