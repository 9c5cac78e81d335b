#include "tools/view/ViewMoves.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace {

constexpr std::int64_t Lowest = std::numeric_limits<Fixed>::min();
constexpr std::int64_t Highest = std::numeric_limits<Fixed>::max();

constexpr std::int64_t CeilingOf(std::int64_t numerator, std::int64_t denominator) {
    return (numerator + denominator - 1) / denominator;
}

// A window given by its left, top and extents in 64 bits, moved the least
// that puts both corners inside the 32-bit range.
View Fitted(const View& like, std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
    left = std::clamp(left, Lowest, Highest - width);
    top = std::clamp(top, Lowest + height, Highest);
    View view = like;
    view.TopLeft = {static_cast<Fixed>(left), static_cast<Fixed>(top)};
    view.BottomRight = {static_cast<Fixed>(left + width), static_cast<Fixed>(top - height)};
    return view;
}

// The window of those extents in which pixel (col, row) has the plane point
// it has in the view.
std::optional<View> ScaledAbout(const View& view, int col, int row, std::int64_t width, std::int64_t height) {
    if (width > MaxViewExtent || height > MaxViewExtent) return std::nullopt;
    const std::int64_t columnStep = width / (ScreenWidth - 1);
    const std::int64_t rowStep = height / (ScreenHeight - 1);
    if (columnStep < 1 || rowStep < 1) return std::nullopt;
    const std::int64_t x = view.TopLeft.Re + col * ColumnStepOf(view);
    const std::int64_t y = view.TopLeft.Im - row * RowStepOf(view);
    return Fitted(view, x - col * columnStep, y + row * rowStep, width, height);
}

// The window of those extents with the view's centre, counted in half raw
// units: exact where the extents' parities allow, else half a unit lower.
std::optional<View> ScaledAboutCentre(const View& view, std::int64_t width, std::int64_t height) {
    if (width > MaxViewExtent || height > MaxViewExtent) return std::nullopt;
    if (width / (ScreenWidth - 1) < 1 || height / (ScreenHeight - 1) < 1) return std::nullopt;
    const std::int64_t left = LowerHalf(std::int64_t{view.TopLeft.Re} + view.BottomRight.Re - width);
    const std::int64_t bottom = LowerHalf(std::int64_t{view.TopLeft.Im} + view.BottomRight.Im - height);
    return Fitted(view, left, bottom + height, width, height);
}

struct Extents {
    std::int64_t Width;
    std::int64_t Height;
};

// The extents a zoom in gives, or nothing at the zoom limit.
std::optional<Extents> ExtentsZoomedIn(const View& view) {
    const std::int64_t width = ViewWidth(view);
    const std::int64_t height = ViewHeight(view);
    constexpr std::int64_t minWidth = ScreenWidth - 1;
    constexpr std::int64_t minHeight = ScreenHeight - 1;
    if (width / ZoomStepFactor >= minWidth && height / ZoomStepFactor >= minHeight) {
        return Extents{width / ZoomStepFactor, height / ZoomStepFactor};
    }
    // The last zoom goes as far as the limit, keeping the window's shape: the
    // axis that reaches one raw unit per step first is made exactly that.
    const bool widthFirst = minWidth * height >= minHeight * width;
    const std::int64_t limitWidth = widthFirst ? minWidth : CeilingOf(minHeight * width, height);
    const std::int64_t limitHeight = widthFirst ? CeilingOf(minWidth * height, width) : minHeight;
    if (limitWidth >= width && limitHeight >= height) return std::nullopt;
    return Extents{std::min(limitWidth, width), std::min(limitHeight, height)};
}

// The extents a zoom out gives, or nothing at the plane's edge.
std::optional<Extents> ExtentsZoomedOut(const View& view) {
    const std::int64_t width = ViewWidth(view);
    const std::int64_t height = ViewHeight(view);
    if (AtPlaneEdge(view)) return std::nullopt;
    if (width * ZoomStepFactor <= MaxViewExtent && height * ZoomStepFactor <= MaxViewExtent) {
        return Extents{width * ZoomStepFactor, height * ZoomStepFactor};
    }
    // The last zoom out goes as far as the edge, keeping the window's shape:
    // the longer extent becomes the widest the renderer can step across.
    if (width >= height) return Extents{MaxViewExtent, height * MaxViewExtent / width};
    return Extents{width * MaxViewExtent / height, MaxViewExtent};
}

}  // namespace

std::optional<View> ZoomedIn(const View& view, int col, int row) {
    const auto extents = ExtentsZoomedIn(view);
    if (!extents) return std::nullopt;
    return ScaledAbout(view, col, row, extents->Width, extents->Height);
}

std::optional<View> ZoomedOut(const View& view, int col, int row) {
    const auto extents = ExtentsZoomedOut(view);
    if (!extents) return std::nullopt;
    return ScaledAbout(view, col, row, extents->Width, extents->Height);
}

std::optional<View> ZoomedInAtCentre(const View& view) {
    const auto extents = ExtentsZoomedIn(view);
    if (!extents) return std::nullopt;
    return ScaledAboutCentre(view, extents->Width, extents->Height);
}

std::optional<View> ZoomedOutAtCentre(const View& view) {
    const auto extents = ExtentsZoomedOut(view);
    if (!extents) return std::nullopt;
    return ScaledAboutCentre(view, extents->Width, extents->Height);
}

bool AtPlaneEdge(const View& view) {
    return HasPlane(view.Program) && std::max(ViewWidth(view), ViewHeight(view)) >= MaxViewExtent;
}

bool AtZoomLimit(const View& view) { return HasPlane(view.Program) && !ZoomedIn(view, 0, 0); }

View ZoomedToBox(const View& view, int col0, int row0, int col1, int row1) {
    const std::int64_t left = view.TopLeft.Re + std::min(col0, col1) * ColumnStepOf(view);
    const std::int64_t right = view.TopLeft.Re + std::max(col0, col1) * ColumnStepOf(view);
    const std::int64_t top = view.TopLeft.Im - std::min(row0, row1) * RowStepOf(view);
    const std::int64_t bottom = view.TopLeft.Im - std::max(row0, row1) * RowStepOf(view);
    const View own = OwnView(view.Program);
    const std::int64_t ownWidth = ViewWidth(own);
    const std::int64_t ownHeight = ViewHeight(own);
    // The width that covers the box, and whatever the limit needs, on
    // whichever axis needs more; the height follows from the shape.
    std::int64_t width = std::max({right - left, CeilingOf((top - bottom) * ownWidth, ownHeight), std::int64_t{ScreenWidth - 1},
                                   CeilingOf((ScreenHeight - 1) * ownWidth, ownHeight)});
    std::int64_t height = CeilingOf(width * ownHeight, ownWidth);
    if (width > MaxViewExtent || height > MaxViewExtent) {
        width = std::min(MaxViewExtent, MaxViewExtent * ownWidth / ownHeight);
        height = std::min(MaxViewExtent, width * ownHeight / ownWidth);
    }
    // Half the extents either side of the centre, counted in half units.
    const std::int64_t newLeft = LowerHalf(left + right - width);
    const std::int64_t newBottom = LowerHalf(top + bottom - height);
    return Fitted(view, newLeft, newBottom + height, width, height);
}

View Panned(const View& view, int dx, int dy) {
    return Fitted(view, view.TopLeft.Re - std::int64_t{dx} * ColumnStepOf(view), view.TopLeft.Im + std::int64_t{dy} * RowStepOf(view),
                  ViewWidth(view), ViewHeight(view));
}

std::string ZoomFactorText(const View& view) {
    const std::int64_t own = ViewWidth(OwnView(view.Program));
    const std::int64_t width = ViewWidth(view);
    std::array<char, 32> text{};
    if (width >= own * 10) {
        std::snprintf(text.data(), text.size(), "1/%lld", static_cast<long long>((width + own / 2) / own));
    } else if (own >= width * 10) {
        std::snprintf(text.data(), text.size(), "%lld", static_cast<long long>(own / width));
    } else {
        const std::int64_t hundredths = (own * 100 + width / 2) / width;
        std::snprintf(text.data(), text.size(), "%lld.%02lld", static_cast<long long>(hundredths / 100),
                      static_cast<long long>(hundredths % 100));
        std::string shown = text.data();
        while (shown.back() == '0') shown.pop_back();
        if (shown.back() == '.') shown.pop_back();
        return shown;
    }
    return text.data();
}
