#pragma once
// Headless Chromium driven over its DevTools protocol, which it speaks on a
// pair of pipes (--remote-debugging-pipe): one page, its script evaluated,
// keys typed into it, its console and its network requests recorded.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "harness/Subprocess.h"

using namespace std::chrono_literals;

class Browser {
public:
    // Starts the browser with a fresh profile under scratch, and opens a
    // blank page. Throws std::runtime_error when that fails.
    explicit Browser(const std::filesystem::path& scratch);
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;
    ~Browser();

    // Loads a URL and returns once its load event has fired; a URL that only
    // changes the fragment returns at once.
    void Navigate(const std::string& url);

    // The value of a script expression on the page, promises awaited; throws
    // when the script throws.
    nlohmann::json Evaluate(const std::string& expression, std::chrono::milliseconds timeout = 30s);

    // Evaluates the expression every few milliseconds until it is true; false
    // when the timeout passes first.
    bool WaitFor(const std::string& expression, std::chrono::milliseconds timeout);

    // A key pressed and released on the page: key and code as in a DOM
    // KeyboardEvent, text when it types a character.
    void PressKey(const std::string& key, const std::string& code, int keyCode, const std::string& text = "");

    // Every URL the page has requested, in order.
    const std::vector<std::string>& RequestedUrls() const { return Requests; }
    // Every request that failed, or was answered with a status of 400 or
    // more, as "URL: why", in order; those the page itself cancelled are not.
    const std::vector<std::string>& FailedRequests() const { return Failures; }
    // The console's messages and uncaught exceptions, one a line, for failure
    // reports.
    std::string ConsoleLog() const;
    // The console's errors, uncaught exceptions and requests that failed or
    // were answered with an error status, one a line.
    const std::vector<std::string>& Problems() const { return ProblemsSeen; }

    // Files the page downloads are written into that directory.
    void AllowDownloads(const std::filesystem::path& directory);
    // The page's script may write to the clipboard and read it back.
    void AllowClipboard(const std::string& origin);

    // The protocol's command on the page's session; returns its result.
    nlohmann::json Call(const std::string& method, const nlohmann::json& params = nlohmann::json::object(),
                        std::chrono::milliseconds timeout = 30s);

private:
    nlohmann::json Send(const std::string& method, const nlohmann::json& params, const std::string& session,
                        std::chrono::milliseconds timeout);
    // Reads messages until one satisfies done; events among them are noted.
    nlohmann::json ReadUntil(const auto& done, std::chrono::milliseconds timeout, const std::string& what);
    void Note(const nlohmann::json& event);

    std::filesystem::path Scratch;
    int ToBrowser = -1;
    int FromBrowser = -1;
    std::unique_ptr<Subprocess> Process;
    std::string Pending;  // bytes read but not yet a whole message
    int NextId = 1;
    std::string Session;
    bool Loaded = false;
    std::vector<std::string> Requests;
    std::map<std::string, std::string> RequestUrls;  // by request id
    std::vector<std::string> Failures;
    std::vector<std::string> Console;
    std::vector<std::string> ProblemsSeen;
};
