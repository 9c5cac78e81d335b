#pragma once
// Whether the symbolic links in a directory lead to open files and pipes
// rather than to names, as on Linux's /proc (/proc/PID/fd/N and the like):
// only opening such a link reaches its object. Systems without such a file
// system have none.

#include <string>

bool LinksLeadToOpenFiles(const std::string& directory);
