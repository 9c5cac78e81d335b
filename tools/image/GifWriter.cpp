/*
 * Encodes one indexed picture as an endlessly looping GIF whose frames differ only in their colour
 * tables. WriteGif puts the screen descriptor, the loop extension and then, for each palette, a
 * delay block and the same enlarged rows, in the order the format wants them. giflib hands its
 * bytes to WriteToFile, which notes a failed write in the GifSink on WriteGif's stack. Check turns
 * a failed step into an exception and prefers that errno to giflib's own code.
 */
#include "tools/image/GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "machine/DacTo8Bits.h"

namespace {

using GifHandle = std::unique_ptr<GifFileType, decltype([](GifFileType* gif) { EGifCloseFile(gif, nullptr); })>;
using ColourMap = std::unique_ptr<ColorMapObject, decltype([](ColorMapObject* map) { GifFreeMapObject(map); })>;

// The file and the errno of its first failed write: giflib keeps only its
// own error codes, and not on every failed write.
struct GifSink {
    std::FILE* File;
    int Error = 0;
};

int WriteToFile(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* sink = static_cast<GifSink*>(gif->UserData);
    const std::size_t written = std::fwrite(bytes, 1, static_cast<std::size_t>(length), sink->File);
    // The short count tells giflib that the write failed. Only the first cause is kept, and EIO
    // stands in for an unset errno, because an Error of 0 means no failure.
    if (written != static_cast<std::size_t>(length) && sink->Error == 0) sink->Error = errno != 0 ? errno : EIO;
    return static_cast<int>(written);
}

void Check(int status, int error, const GifSink& sink, const char* step) {
    if (status != GIF_ERROR) return;
    if (sink.Error != 0) throw std::system_error(sink.Error, std::generic_category());
    const char* reason = GifErrorString(error);
    throw std::runtime_error(std::string("GIF encoder: ") + step + ": " + (reason != nullptr ? reason : "failed"));
}

// The smallest table that holds every index of the picture (a power of two,
// as GIF requires): fewer colours also make shorter codes.
int ColourTableSize(std::span<const std::uint8_t> indices) {
    // indices must hold at least one entry. A highest index of 16 gives 32 and one of 255 gives
    // 256, the most a byte can need, so the result also stays within a DacTable.
    const int highest = *std::max_element(indices.begin(), indices.end());
    int size = 2;
    while (size <= highest) size *= 2;
    return size;
}

ColourMap MakeColourMap(const DacTable& dac, int size) {
    ColourMap map(GifMakeMapObject(size, nullptr));
    if (map == nullptr) throw std::runtime_error("GIF encoder: cannot make a colour table");
    for (int i = 0; i < size; ++i) {
        const DacColour c = dac[static_cast<std::size_t>(i)];
        map->Colors[i] = {DacComponentTo8Bits(c.Red), DacComponentTo8Bits(c.Green), DacComponentTo8Bits(c.Blue)};
    }
    return map;
}

void PutLoopForever(GifFileType* gif, const GifSink& sink) {
    static constexpr GifByteType Application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static constexpr GifByteType LoopCount[] = {1, 0, 0};  // sub-block 1: the count, 0 for ever
    // An extension is a leader, length-prefixed blocks and a trailer. The name has no terminating
    // zero, so sizeof gives exactly the 11 bytes of the first block.
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif->Error, sink, "loop extension");
    Check(EGifPutExtensionBlock(gif, sizeof Application, Application), gif->Error, sink, "loop extension");
    Check(EGifPutExtensionBlock(gif, sizeof LoopCount, LoopCount), gif->Error, sink, "loop extension");
    Check(EGifPutExtensionTrailer(gif), gif->Error, sink, "loop extension");
}

void PutFrameDelay(GifFileType* gif, const GifSink& sink) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = GifFrameDelay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const auto length = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), gif->Error, sink, "frame delay");
}

}  // namespace

void WriteGif(std::FILE* file, const IndexedImage& image, std::span<const DacTable> framePalettes, Enlargement enlargement) {
    if (framePalettes.empty()) throw std::runtime_error("GIF encoder: no frames");
    const int width = OutputWidth(enlargement, image);
    const int height = OutputHeight(enlargement, image);
    const int tableSize = ColourTableSize(image.Indices);
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));

    // Declared before the handle so that it is destroyed after it: when a Check throws, closing
    // the GIF still writes through the sink.
    GifSink sink{file};
    int error = 0;
    GifHandle gif(EGifOpen(&sink, WriteToFile, &error));
    if (gif == nullptr) Check(GIF_ERROR, error, sink, "start");
    // The loop and delay extensions belong to GIF89a, and the version has to be set before the
    // screen descriptor writes the header.
    EGifSetGifVersion(gif.get(), true);
    const PixelShape shape = ShownPixelShape(enlargement, image);
    gif->AspectByte = shape.Width == shape.Height ? 0 : GifByteType{GifAspectOfShownPixels};
    // The first palette becomes the global table, so frame 0 passes no local one and every later
    // frame brings its own.
    const ColourMap first = MakeColourMap(framePalettes.front(), tableSize);
    Check(EGifPutScreenDesc(gif.get(), width, height, 8, 0, first.get()), gif->Error, sink, "screen");
    PutLoopForever(gif.get(), sink);

    for (std::size_t frame = 0; frame < framePalettes.size(); ++frame) {
        PutFrameDelay(gif.get(), sink);
        const ColourMap local = frame == 0 ? nullptr : MakeColourMap(framePalettes[frame], tableSize);
        Check(EGifPutImageDesc(gif.get(), 0, 0, width, height, false, local.get()), gif->Error, sink, "frame");
        for (int y = 0; y < height; ++y) {
            EnlargedRow(image, enlargement, y, row);
            Check(EGifPutLine(gif.get(), row.data(), width), gif->Error, sink, "frame");
        }
    }
    // Released first, so that the handle cannot close it again when Check throws. Closing here,
    // not in the deleter, lets a failed last write be reported.
    GifFileType* closing = gif.release();
    Check(EGifCloseFile(closing, &error), error, sink, "end");
}
