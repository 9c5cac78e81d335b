#pragma once
// The page's benchmarks: one static file server and one browser tab on the
// built site, shared by every benchmark of the run.

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "harness/Browser.h"
#include "harness/ScratchDirectory.h"
#include "harness/StaticServer.h"

inline const std::filesystem::path& MadeOrThrow(const ScratchDirectory& scratch) {
    if (scratch.Path().empty()) throw std::runtime_error("cannot make a scratch directory");
    return scratch.Path();
}

struct Page {
    ScratchDirectory Scratch;
    StaticServer Server{WEB_SITE_DIRECTORY, MadeOrThrow(Scratch)};
    Browser Tab{Scratch.Path()};
};

inline Page& SharedPage() {
    static const std::unique_ptr<Page> page = std::make_unique<Page>();
    return *page;
}
