/*
 * Recognises procfs by its file system type; a failed statfs, or another platform, gives false.
 */
#include "tools/snapshot/OpenFileLinks.h"

#if defined(__linux__)
#include <linux/magic.h>
#include <sys/vfs.h>

bool LinksLeadToOpenFiles(const std::string& directory) {
    struct statfs fs {};
    return statfs(directory.c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}
#else
bool LinksLeadToOpenFiles(const std::string&) { return false; }
#endif
