#pragma once
// The checksum (PictureChecksum) of each program's finished picture: the one
// record of the eleven pictures, which the program tests and the pictures'
// check on other processors both compare with.

#include <array>
#include <cstdint>
#include <string_view>

struct GoldenPicture {
    std::string_view Program;
    std::uint64_t Checksum;
};

inline constexpr std::array<GoldenPicture, 11> GoldenPictures{{
    {"zsqr", 13128335409029440806u},
    {"zsqrim", 13072907248838176382u},
    {"izsqr", 18075233941204481644u},
    {"zpow", 16828702582734546665u},
    {"zpowk", 14454466597057527138u},
    {"zsqrtan", 13936486109093181673u},
    {"tanz", 50398497427955193u},
    {"sinz", 13514541359780911105u},
    {"cosz", 13169078455873210705u},
    {"acosz", 7009037259217112177u},
    {"plasma", 9672612178704531996u},
}};

// 0 for a program without a picture here.
constexpr std::uint64_t GoldenChecksum(std::string_view program) {
    for (const GoldenPicture& golden : GoldenPictures) {
        if (golden.Program == program) return golden.Checksum;
    }
    return 0;
}
