/*
 * Exchanges JSON messages, each ended by a zero byte, with Chromium over two pipes. Send numbers a
 * command, writes it and has ReadUntil read until the reply with that number comes; events met on
 * the way go to Note. The recorded requests, failures and console lines therefore grow only while
 * some command or wait is reading, not in the background. The constructor attaches to a page and
 * keeps its session id, which Call needs, so browser-wide commands use Send with an empty session
 * instead.
 */
#include "harness/Browser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

// A file that cannot be opened gives an empty string, so an error report that quotes it still gets
// written.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> BrowserArguments(const std::filesystem::path& profile) {
    // The first entry is the program to run. The throttling switches keep timers and rendering
    // going in a page that is not in front, and the pipe switch makes the browser use descriptors
    // 3 and 4, which the constructor must supply.
    std::vector<std::string> arguments{
        CHROMIUM_EXECUTABLE,
        "--headless=new",
        "--disable-gpu",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-timer-throttling",
        "--disable-renderer-backgrounding",
        "--window-size=1024,768",
        "--user-data-dir=" + profile.string(),
        "--remote-debugging-pipe",
    };
    // Its sandbox refuses to start as root.
    if (geteuid() == 0) arguments.push_back("--no-sandbox");
    arguments.push_back("about:blank");
    return arguments;
}

}  // namespace

Browser::Browser(const std::filesystem::path& scratch) : Scratch(scratch) {
    std::filesystem::create_directories(scratch / "profile");
    // A browser that has gone fails the next command instead of killing the test.
    signal(SIGPIPE, SIG_IGN);
    int commands[2];
    int replies[2];
    // Close-on-exec keeps the parent's ends out of the child, which gets just the two copies made
    // for it under the numbers 3 and 4.
    if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(replies, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    // The browser reads commands on its descriptor 3 and writes on 4.
    Process = std::make_unique<Subprocess>(BrowserArguments(scratch / "profile"),
                                           std::vector<std::pair<int, int>>{{commands[0], 3}, {replies[1], 4}},
                                           scratch / "browser.out", scratch / "browser.err");
    // The parent must drop its copies of the child's ends: while it held the reply pipe's write
    // end, a browser that had gone would never show as end of file in ReadUntil.
    close(commands[0]);
    close(replies[1]);
    ToBrowser = commands[1];
    FromBrowser = replies[0];

    // With flatten, commands for the page travel over the same pipes and are told apart by their
    // sessionId alone.
    const Json target = Send("Target.createTarget", {{"url", "about:blank"}}, "", 30s);
    const Json attached =
        Send("Target.attachToTarget", {{"targetId", target.at("targetId")}, {"flatten", true}}, "", 30s);
    Session = attached.at("sessionId").get<std::string>();
    // Events of a domain are sent once it is enabled, so this comes before any navigation; without
    // Page, Navigate would wait for a load event that never arrives.
    Call("Page.enable");
    Call("Runtime.enable");
    Call("Network.enable");
}

// Asks the browser to close before Process is destroyed, which would end it by signal. Send may
// throw when the pipe closes before the reply, and no exception may leave a destructor.
Browser::~Browser() {
    if (ToBrowser >= 0) {
        try {
            Send("Browser.close", Json::object(), "", 5s);
        } catch (const std::exception&) {
            // ended below in any case
        }
        if (Process) Process->WaitForExit(5s);
        close(ToBrowser);
    }
    if (FromBrowser >= 0) close(FromBrowser);
}

// Events with other names are ignored. Fields read with at() must be present, or the exception
// passes through ReadUntil to whoever was waiting.
void Browser::Note(const Json& event) {
    const std::string method = event.value("method", "");
    const Json params = event.value("params", Json::object());
    if (method == "Page.loadEventFired") {
        Loaded = true;
    } else if (method == "Network.requestWillBeSent") {
        Requests.push_back(params.at("request").at("url").get<std::string>());
        // A later loadingFailed event carries the request's id but no URL, so the URL is kept
        // here; a redirect reuses the id and replaces it.
        RequestUrls[params.at("requestId").get<std::string>()] = Requests.back();
    } else if (method == "Network.responseReceived") {
        const Json& response = params.at("response");
        const int status = response.value("status", 0);
        // An answer such as 404 is a completed response to the protocol, not a loading failure, so
        // it is caught here.
        if (status >= 400) {
            Failures.push_back(response.value("url", "?") + ": status " + std::to_string(status));
            ProblemsSeen.push_back(Failures.back());
        }
    } else if (method == "Network.loadingFailed") {
        if (!params.value("canceled", false)) {
            Failures.push_back(RequestUrls[params.at("requestId").get<std::string>()] + ": " +
                               params.value("errorText", "failed"));
            ProblemsSeen.push_back(Failures.back());
        }
    } else if (method == "Runtime.consoleAPICalled") {
        std::string line = params.value("type", "log") + ":";
        for (const Json& argument : params.value("args", Json::array())) {
            // dump() keeps the quotes of strings: console.log("a", 1) is recorded as log: "a" 1.
            // Objects come without a value and show their description.
            line += " " + (argument.contains("value") ? argument["value"].dump() : argument.value("description", "?"));
        }
        Console.push_back(line);
        if (params.value("type", "") == "error") ProblemsSeen.push_back(line);
    } else if (method == "Runtime.exceptionThrown") {
        const Json details = params.at("exceptionDetails");
        Console.push_back("exception: " + details.value("text", "") + " " +
                          details.value("exception", Json::object()).value("description", ""));
        ProblemsSeen.push_back(Console.back());
    }
}

// Note runs before done sees an event, so done may test state that Note sets. Messages after the
// one returned stay in Pending for the next call.
Json Browser::ReadUntil(const auto& done, std::chrono::milliseconds timeout, const std::string& what) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // Whole messages already buffered are handled before the clock is checked, so a reply that
        // has been read is returned even past the deadline.
        for (std::size_t end = Pending.find('\0'); end != std::string::npos; end = Pending.find('\0')) {
            Json message = Json::parse(Pending.substr(0, end));
            Pending.erase(0, end + 1);
            if (message.contains("id")) {
                // A reply with another number, such as a late one to a command that timed out, is
                // dropped.
                if (done(message)) return message;
            } else {
                Note(message);
                if (done(message)) return message;
            }
        }
        // The cast truncates, so less than one millisecond left counts as a timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) throw std::runtime_error("timed out waiting for " + what);
        pollfd ready{FromBrowser, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) continue;
        char buffer[65536];
        const ssize_t got = read(FromBrowser, buffer, sizeof buffer);
        if (got <= 0) {
            throw std::runtime_error("the browser closed its pipe while waiting for " + what + "; its errors:\n" +
                                     ReadWhole(Scratch / "browser.err"));
        }
        Pending.append(buffer, static_cast<std::size_t>(got));
    }
}

Json Browser::Send(const std::string& method, const Json& params, const std::string& session,
                   std::chrono::milliseconds timeout) {
    const int id = NextId++;
    Json command{{"id", id}, {"method", method}, {"params", params}};
    if (!session.empty()) command["sessionId"] = session;
    // The zero byte ends the message; the browser would otherwise wait for more.
    const std::string text = command.dump() + '\0';
    // A pipe may accept only part of a long command, so writing resumes after the bytes already
    // taken.
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t wrote = write(ToBrowser, text.data() + sent, text.size() - sent);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) throw std::runtime_error("cannot send " + method + ": " + std::strerror(errno));
        sent += static_cast<std::size_t>(wrote);
    }
    // Numbers start at 1, so the default 0 for a message without an id matches no command.
    const Json reply = ReadUntil([id](const Json& message) { return message.value("id", 0) == id; }, timeout, method);
    if (reply.contains("error")) throw std::runtime_error(method + " failed: " + reply["error"].dump());
    return reply.value("result", Json::object());
}

Json Browser::Call(const std::string& method, const Json& params, std::chrono::milliseconds timeout) {
    return Send(method, params, Session, timeout);
}

void Browser::Navigate(const std::string& url) {
    // Cleared before the command goes out, because the load event may be read while Call still
    // waits for its reply; clearing it afterwards would lose that event.
    Loaded = false;
    const Json result = Call("Page.navigate", {{"url", url}});
    if (result.contains("errorText")) throw std::runtime_error("cannot load " + url + ": " + result["errorText"].dump());
    // A navigation within the same document (a new fragment) loads nothing.
    if (!Loaded && result.contains("loaderId")) {
        ReadUntil([this](const Json&) { return Loaded; }, 30s, "the load of " + url);
    }
}

Json Browser::Evaluate(const std::string& expression, std::chrono::milliseconds timeout) {
    const Json result = Call("Runtime.evaluate",
                             {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}}, timeout);
    if (result.contains("exceptionDetails")) {
        throw std::runtime_error("the page's script failed on " + expression + ": " + result["exceptionDetails"].dump());
    }
    // A result without a value, such as undefined, becomes JSON null.
    return result.at("result").value("value", Json());
}

// Only the boolean true counts: 1 or a non-empty string does not. The expression is evaluated at
// least once even with a zero timeout, and a script that throws ends the wait with an exception.
bool Browser::WaitFor(const std::string& expression, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (Evaluate(expression) == Json(true)) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
}

void Browser::PressKey(const std::string& key, const std::string& code, int keyCode, const std::string& text) {
    // A key that types nothing, such as an arrow, goes as rawKeyDown; with text "a" it goes as
    // keyDown, which also inserts the character.
    Json down{{"type", text.empty() ? "rawKeyDown" : "keyDown"}, {"key", key}, {"code", code},
              {"windowsVirtualKeyCode", keyCode}};
    if (!text.empty()) down["text"] = text;
    Call("Input.dispatchKeyEvent", down);
    Call("Input.dispatchKeyEvent", {{"type", "keyUp"}, {"key", key}, {"code", code}, {"windowsVirtualKeyCode", keyCode}});
}

void Browser::AllowDownloads(const std::filesystem::path& directory) {
    std::filesystem::create_directories(directory);
    // Sent without a session, since this setting belongs to the browser and not to the page.
    Send("Browser.setDownloadBehavior", {{"behavior", "allow"}, {"downloadPath", directory.string()}}, "", 30s);
}

void Browser::AllowClipboard(const std::string& origin) {
    Send("Browser.grantPermissions", {{"origin", origin}, {"permissions", {"clipboardReadWrite", "clipboardSanitizedWrite"}}}, "",
         30s);
}

std::string Browser::ConsoleLog() const {
    std::string log;
    for (const std::string& line : Console) log += line + "\n";
    return log;
}
