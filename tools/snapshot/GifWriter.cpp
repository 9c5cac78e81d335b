/*
 * Encodes one picture of colour indices as an endlessly looping GIF, one frame for each palette.
 * WriteGif sends the screen descriptor, the loop extension and then, frame by frame, a delay, a
 * descriptor and the rows; giflib hands the encoded bytes to WriteToFile, which puts them in the
 * caller's stream. The indices stay the same throughout, so the motion comes from the colour
 * tables alone. Failures that Check sees become std::runtime_error.
 */
#include "tools/snapshot/GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "viewer/DacTo8Bits.h"

namespace {

// Runs only when an exception unwinds WriteGif, as a normal end releases the handle first; the
// result is dropped because an error is already on its way.
struct GifCloser {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

struct ColourMapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, ColourMapFree>;

int WriteToFile(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* file = static_cast<std::FILE*>(gif->UserData);
    return static_cast<int>(std::fwrite(bytes, 1, static_cast<std::size_t>(length), file));
}

// giflib does not set an error code on every failed write.
void Check(int status, int error, const char* step) {
    if (status != GIF_ERROR) return;
    const char* reason = GifErrorString(error);
    throw std::runtime_error(std::string("GIF encoder: ") + step + ": " + (reason != nullptr ? reason : "failed to write"));
}

// The smallest table that holds every index of the picture (a power of two,
// as GIF requires): fewer colours also make shorter codes.
int ColourTableSize(const ScreenIndices& indices) {
    // A highest index of 15 gives 16 entries, 16 gives 32, and a picture of index 0 alone still
    // gets 2.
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

void PutLoopForever(GifFileType* gif) {
    static constexpr GifByteType Application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static constexpr GifByteType LoopCount[] = {1, 0, 0};  // sub-block 1: the count, 0 for ever
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif->Error, "loop extension");
    Check(EGifPutExtensionBlock(gif, sizeof Application, Application), gif->Error, "loop extension");
    Check(EGifPutExtensionBlock(gif, sizeof LoopCount, LoopCount), gif->Error, "loop extension");
    Check(EGifPutExtensionTrailer(gif), gif->Error, "loop extension");
}

void PutFrameDelay(GifFileType* gif) {
    GraphicsControlBlock control{};
    // Each frame covers the whole screen, so the previous one can stay until it is overwritten.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = GifFrameDelay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const auto length = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), gif->Error, "frame delay");
}

}  // namespace

void WriteGif(std::FILE* file, const ScreenIndices& indices, std::span<const DacTable> framePalettes, Enlargement enlargement) {
    if (framePalettes.empty()) throw std::runtime_error("GIF encoder: no frames");
    const int width = OutputWidth(enlargement);
    const int height = OutputHeight(enlargement);
    const int tableSize = ColourTableSize(indices);
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));

    int error = 0;
    GifHandle gif(EGifOpen(file, WriteToFile, &error));
    if (gif == nullptr) Check(GIF_ERROR, error, "start");
    // The loop and delay extensions need GIF89a; the aspect byte is written with the screen
    // descriptor, so it must be set before that call.
    EGifSetGifVersion(gif.get(), true);
    gif->AspectByte = enlargement.Aspect ? 0 : GifByteType{GifAspectOfShownPixels};
    const ColourMap first = MakeColourMap(framePalettes.front(), tableSize);
    Check(EGifPutScreenDesc(gif.get(), width, height, 8, 0, first.get()), gif->Error, "screen");
    PutLoopForever(gif.get());

    for (std::size_t frame = 0; frame < framePalettes.size(); ++frame) {
        PutFrameDelay(gif.get());
        // The first frame uses the global table sent with the screen; later ones bring a local
        // table for their own palette.
        const ColourMap local = frame == 0 ? nullptr : MakeColourMap(framePalettes[frame], tableSize);
        Check(EGifPutImageDesc(gif.get(), 0, 0, width, height, false, local.get()), gif->Error, "frame");
        for (int y = 0; y < height; ++y) {
            EnlargedRow(indices, enlargement, y, row);
            Check(EGifPutLine(gif.get(), row.data(), width), gif->Error, "frame");
        }
    }
    // Closing frees the object even as it reports an error, so ownership is given up first:
    // otherwise a throw from Check would close it twice. The caller's stream stays open, with its
    // buffered bytes still to be flushed.
    GifFileType* closing = gif.release();
    Check(EGifCloseFile(closing, &error), error, "end");
}
