#include "tools/explore/Drawer.h"

#include "tools/view/ProgressiveDrawing.h"

Drawer::Drawer(int threads)
    : Pool(threads),
      Coordinator([this](const std::stop_token& stop) { Coordinate(stop); }) {}

Drawer::~Drawer() {
    Cancelled.store(true, std::memory_order_relaxed);
    Coordinator.request_stop();
    // The stop request wakes the wait through the stop token; the join is the
    // jthread's own.
}

std::uint64_t Drawer::Draw(const View& view) {
    const std::scoped_lock hold(Lock);
    Next = Request{view, ++LastNumber};
    Cancelled.store(true, std::memory_order_relaxed);
    Wake.notify_one();
    return LastNumber;
}

void Drawer::Coordinate(const std::stop_token& stop) {
    for (;;) {
        Request request;
        {
            std::unique_lock hold(Lock);
            if (!Wake.wait(hold, stop, [this] { return Next.has_value(); })) return;
            request = *Next;
            Next.reset();
            // A request made from here on cancels this drawing again.
            Cancelled.store(false, std::memory_order_relaxed);
        }
        if (DrawOne(request.Wanted)) FinishedDrawing.store(request.Number, std::memory_order_release);
    }
}

bool Drawer::DrawOne(const View& view) {
    bool finished = false;
    WithProgramAt(view.Program, [&]<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) {
            finished = DrawProgressively<P>(DefOfView<P>(view), Pixels, Pool, Cancelled, [](int) {});
        } else {
            finished = DrawCloud(view.Cloud, Pixels, Cancelled);
        }
    });
    return finished;
}
