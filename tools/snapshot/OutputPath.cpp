/*
 * Decides how an output name is to be written by following its symbolic links one step at a time.
 * ResolveOutputPath tests each name on the way for a descriptor, then by its lstat type, and reads
 * a link's text only when neither settles it. Nothing is opened here, so the answer can be out of
 * date by the time it is used.
 */
#include "tools/snapshot/OutputPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <string_view>

#include "tools/snapshot/OpenFileLinks.h"

namespace {

// As many links as the kernel follows in one lookup.
constexpr int MaxLinks = 40;

// The whole text must be a number: "12" gives 12, while "", "3x" and a value too large for int
// give -1.
int DecimalDescriptor(std::string_view digits) {
    int fd = -1;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, fd);
    if (digits.empty() || error != std::errc{} || stop != end || digits.front() == '+') return -1;
    return fd;
}

std::string LinkText(const std::string& link, int& error) {
    std::string text(PATH_MAX, '\0');
    const ssize_t length = readlink(link.c_str(), text.data(), text.size());
    if (length < 0) {
        error = errno;
        return {};
    }
    // readlink cuts a long text without saying so, so a full buffer may hold only part of it.
    if (static_cast<std::size_t>(length) == text.size()) {
        error = ENAMETOOLONG;
        return {};
    }
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

int DescriptorNamed(const std::string& name) {
    if (name == "/dev/stdin") return STDIN_FILENO;
    if (name == "/dev/stdout") return STDOUT_FILENO;
    if (name == "/dev/stderr") return STDERR_FILENO;
    for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        if (name.starts_with(prefix)) return DecimalDescriptor(std::string_view(name).substr(prefix.size()));
    }
    return -1;
}

OutputPath ResolveOutputPath(const std::string& name) {
    std::string path = name;
    for (int links = 0;; ++links) {
        // Tested before lstat, and again after each link, since /dev/stdout may itself be a link
        // and another link may lead to it.
        if (const int fd = DescriptorNamed(path); fd >= 0) return {OutputRoute::Descriptor, {}, fd, 0};
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) {
            // A name not yet taken becomes a new file; making it tells
            // whether its directory exists and may be written.
            if (errno == ENOENT) return {OutputRoute::Replace, path, -1, 0};
            return {OutputRoute::Failed, {}, -1, errno};
        }
        if (S_ISREG(status.st_mode)) return {OutputRoute::Replace, path, -1, 0};
        if (S_ISDIR(status.st_mode)) return {OutputRoute::Failed, {}, -1, EISDIR};
        if (!S_ISLNK(status.st_mode)) return {OutputRoute::Direct, path, -1, 0};

        // Forty links are followed; a forty-first, or a loop, ends here.
        if (links == MaxLinks) return {OutputRoute::Failed, {}, -1, ELOOP};
        if (LinksLeadToOpenFiles(DirectoryOf(path))) return {OutputRoute::Direct, path, -1, 0};
        int error = 0;
        const std::string target = LinkText(path, error);
        if (error != 0) return {OutputRoute::Failed, {}, -1, error};
        // A relative text counts from the link's own directory: /a/b/link holding ../c becomes
        // /a/b/../c.
        path = target.starts_with('/') ? target : DirectoryOf(path) + "/" + target;
    }
}
