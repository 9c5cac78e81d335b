/*
 * Writes the PNG once into an AtomicFile and then tries names for it until one is free, so a taken
 * name costs another try at placing but no second encoding.
 */
#include "tools/explore/NewPictureFile.h"

#include <stdexcept>
#include <system_error>

#include "tools/image/AtomicFile.h"
#include "tools/image/PngWriter.h"
#include "tools/view/ViewLine.h"
#include "viewer/PrintableText.h"

std::filesystem::path SaveNewPng(const std::filesystem::path& directory, const View& view, const IndexedImage& image,
                                 const DacTable& colours) {
    const std::string stem = PictureFileStem(view);
    try {
        AtomicFile file(directory.string());
        WritePng(file.Stream(), image, colours, Enlargement{}, ViewLine(view));
        for (int number = 1;; ++number) {
            const std::filesystem::path name = directory / (number == 1 ? stem + ".png" : stem + "-" + std::to_string(number) + ".png");
            if (file.PlaceIfFree(name.string())) return name;
        }
    } catch (const std::system_error& e) {
        // The message gives the name without a number even when a later number was being tried;
        // exceptions other than std::system_error pass through unchanged.
        throw std::runtime_error("cannot save " + PrintableText((directory / (stem + ".png")).string()) + ": " + e.code().message());
    }
}
