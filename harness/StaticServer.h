#pragma once
// A static file server for the page, as its README serves it: Python's
// http.server on a free port of the loopback interface.

#include <filesystem>
#include <memory>
#include <string>

#include "harness/Subprocess.h"

class StaticServer {
public:
    // Serves root; throws std::runtime_error when the server does not start.
    StaticServer(const std::filesystem::path& root, const std::filesystem::path& scratch);

    // "http://127.0.0.1:PORT/"
    const std::string& Origin() const { return Base; }

private:
    std::unique_ptr<Subprocess> Process;
    std::string Base;
};
