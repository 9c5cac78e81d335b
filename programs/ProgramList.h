#pragma once
// A compile-time list of program types, and the name lookup that folds over
// it: each program is a type, so choosing one by name picks a template
// instantiation, never a function pointer.

#include <array>
#include <concepts>
#include <string_view>
#include <type_traits>

#include "render/FractalDef.h"

// A program of the list: a program, and a sentence saying what it draws,
// which its --help gives.
template <class P>
concept ListedProgram = Program<P> && requires {
    { P::Draws } -> std::convertible_to<const char*>;
};

// Every entry is checked against the program contract where it is listed.
template <ListedProgram... Programs>
struct ProgramList {};

// Calls action(std::type_identity<P>{}) for the program P called name;
// false when no program of the list has that name.
template <class... Programs, class Action>
bool WithProgramNamed(ProgramList<Programs...>, std::string_view name, Action&& action) {
    return ((name == std::string_view{Programs::Name} && (action(std::type_identity<Programs>{}), true)) || ...);
}

// Calls action(std::type_identity<P>{}) for each program, in list order.
template <class... Programs, class Action>
void ForEachProgram(ProgramList<Programs...>, Action&& action) {
    (action(std::type_identity<Programs>{}), ...);
}

template <class... Programs>
constexpr std::array<std::string_view, sizeof...(Programs)> ProgramNames(ProgramList<Programs...>) {
    return {std::string_view{Programs::Name}...};
}
