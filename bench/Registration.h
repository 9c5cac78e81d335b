#pragma once
// Benchmarks named KIND/NAME/VARIANT are registered through RegisterTimed,
// which remembers the order each KIND/NAME first came in: the ratio tables
// follow it whatever order the runs are made in (random interleaving
// shuffles them).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

// KIND/NAME of each registered benchmark, first registration first.
std::vector<std::string>& RegistrationOrder();

// The part of KIND/NAME/VARIANT before its last '/'.
std::string WithoutVariant(const std::string& fullName);

template <class Function>
benchmark::internal::Benchmark* RegisterTimed(const std::string& fullName, Function function) {
    const std::string pair = WithoutVariant(fullName);
    std::vector<std::string>& order = RegistrationOrder();
    if (std::find(order.begin(), order.end(), pair) == order.end()) order.push_back(pair);
    return benchmark::RegisterBenchmark(fullName.c_str(), function);
}
