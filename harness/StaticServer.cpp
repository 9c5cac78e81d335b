/*
 * Starts the server as a child process and polls its output file until the port appears, then
 * builds the base URL from it.
 */
#include "harness/StaticServer.h"

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

// The -u switch turns off Python's output buffering; otherwise the announcement could sit in the
// buffer until the deadline.
StaticServer::StaticServer(const std::filesystem::path& root, const std::filesystem::path& scratch) {
    const std::filesystem::path announced = scratch / "server.out";
    // Port 0: the system picks a free one, which the server announces.
    Process = std::make_unique<Subprocess>(
        std::vector<std::string>{PYTHON_EXECUTABLE, "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", root.string()},
        std::vector<std::pair<int, int>>{}, announced, scratch / "server.err");
    const std::regex port(R"(port (\d+))");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(announced);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string line = text.str();
        std::smatch found;
        if (std::regex_search(line, found, port)) {
            Base = "http://127.0.0.1:" + found[1].str() + "/";
            return;
        }
        // A zero timeout just asks whether the server has already exited, which saves waiting out
        // the 20 seconds.
        if (Process->WaitForExit(std::chrono::milliseconds(0))) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("the static file server did not start serving " + root.string());
}
