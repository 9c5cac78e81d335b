#pragma once
// What an output name stands for, and so how it is written: a descriptor the
// process already holds, something opened and written as it is (a device, a
// FIFO, a terminal), or a regular file, existing or not, that a complete new
// file replaces. Symbolic links are followed to what they name.

#include <string>

enum class OutputRoute {
    Descriptor,  // "/dev/stdout", "/dev/fd/N", "/proc/self/fd/N": written through a copy of N
    Direct,      // opened and written in place
    Replace,     // a regular file or a name not yet taken
    Failed,      // Error says why
};

struct OutputPath {
    OutputRoute Route = OutputRoute::Failed;
    std::string Path;    // for Direct and Replace: the name the links lead to
    int Descriptor = -1; // for Descriptor
    int Error = 0;       // for Failed: an errno value
};

OutputPath ResolveOutputPath(const std::string& name);

// The descriptor a name such as "/dev/fd/3" stands for, or -1.
int DescriptorNamed(const std::string& name);

// The directory that holds the named entry: "." for a bare name.
std::string DirectoryOf(const std::string& path);
