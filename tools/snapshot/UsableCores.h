#pragma once
// How many cores the drawing may use, and how many of them are idle.

#include <sched.h>

#include <cstdio>
#include <thread>

// The cores this process may run on: taskset and cpusets narrow them.
inline int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

// Of the cores, those not running another thread at this moment: the kernel
// counts the threads running or waiting to run, this one among them, in
// /proc/loadavg. All of them where it cannot say; at least one.
inline int IdleCores(int cores) {
    std::FILE* file = std::fopen("/proc/loadavg", "re");
    if (file == nullptr) return cores;
    int running = 0;
    const bool read = std::fscanf(file, "%*f %*f %*f %d/", &running) == 1;
    std::fclose(file);
    if (!read || running < 1) return cores;
    const int idle = cores - (running - 1);
    return idle < 1 ? 1 : (idle > cores ? cores : idle);
}
