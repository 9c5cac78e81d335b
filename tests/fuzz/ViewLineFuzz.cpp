// The view-line parser on any bytes, in both its modes: a line it accepts
// prints back to a line it reads as the same view, and a line it refuses
// gets a reason of one line with no control character in it (C0, DEL, or C1
// written in UTF-8).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/fuzz/Printable.h"
#include "tools/view/ViewLine.h"

// Both where 32-bit views alone are read (explore, the page) and where the
// 64- and 128-bit ones are too (snapshot).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    for (const ViewFormats formats : {ViewFormats::Fixed32Only, ViewFormats::All}) {
        const ParsedView parsed = ParseViewLine(line, ScreenRaster, formats);
        if (parsed.Parsed) {
            const ParsedView again = ParseViewLine(ViewLine(*parsed.Parsed), ScreenRaster, formats);
            if (!again.Parsed || !(*again.Parsed == *parsed.Parsed)) std::abort();
        } else if (parsed.Problem.empty() || !Printable(parsed.Problem)) {
            std::abort();
        }
    }
    return 0;
}
