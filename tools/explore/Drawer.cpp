#include "tools/explore/Drawer.h"

#include <new>

#include "tools/view/ProgressiveDrawing.h"

// The coordinator starts first: without it nothing can be drawn, while the
// drawing threads may be fewer than asked for. They all start here, and each
// drawing wakes as many as its work keeps busy.
Drawer::Drawer(int threads) : Coordinator([this] { Coordinate(); }) {
    const std::scoped_lock hold(Lock);
    Pool.emplace(threads, ThreadUse::ByWork);
    Pool->StartAll();
}

Drawer::~Drawer() {
    {
        // Set under the lock, so the coordinator cannot miss the wake-up between testing its
        // condition and going to sleep.
        const std::scoped_lock hold(Lock);
        Stopping = true;
    }
    Cancelled.store(true, std::memory_order_relaxed);
    Wake.notify_one();
    // The coordinator is joined as it is destroyed, before the pool.
}

std::uint64_t Drawer::Draw(const View& view, Raster size) {
    const std::scoped_lock hold(Lock);
    // An untaken older request is overwritten, and its number is never published.
    Next = Request{view, size, ++LastNumber};
    Cancelled.store(true, std::memory_order_relaxed);
    Wake.notify_one();
    return LastNumber;
}

void Drawer::Coordinate() {
    for (;;) {
        Request request;
        {
            std::unique_lock hold(Lock);
            Wake.wait(hold, [this] { return Stopping || Next.has_value(); });
            if (Stopping) return;
            request = *Next;
            Next.reset();
            // A request made from here on cancels this drawing again.
            Cancelled.store(false, std::memory_order_relaxed);
        }
        // Release order lets a reader that acquires this number also see the finished pixels.
        if (DrawOne(request.Wanted, request.Size)) FinishedDrawing.store(request.Number, std::memory_order_release);
    }
}

bool Drawer::Resized(Raster size) {
    if (SameSize(size, Pixels.Size)) return true;
    const std::scoped_lock hold(PixelsLock);
    Pixels = Canvas({0, 0});
    try {
        Pixels = Canvas(size);
    } catch (const std::bad_alloc&) {
        UnheldSize.store(true, std::memory_order_relaxed);
        return false;
    }
    return true;
}

bool Drawer::DrawOne(const View& view, Raster size) {
    bool finished = false;
    WithProgramAt(view.Program, [&]<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) {
            if (!Resized(size)) return;
            finished = DrawProgressively<P>(DefOfView<P>(view), Pixels, *Pool, Cancelled, [](int) {});
        } else {
            if (Resized(ScreenRaster)) finished = DrawCloud(view.Cloud, Pixels, Cancelled);
        }
    });
    return finished;
}
