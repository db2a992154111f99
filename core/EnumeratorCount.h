// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

// How many enumerators an enumeration has, known to the compiler: a table
// with one row per enumerator can then say in a static_assert that it has
// them all, so an enumerator added without its row stops the build instead
// of reaching past the end of the table at run time.

namespace EnumeratorCountDetail {
// The compiler writes a template argument that is an enumerator by its name
// ("[with auto V = TMainForm::TCommand::Exit]") and any other value of the
// type as a cast ("[with auto V = (TMainForm::TCommand)12]"); GCC and Clang
// alike. A name may end in digits ("SpeedButton1") and begin with a
// parenthesis ("(anonymous namespace)::"), but only a cast has digits right
// after a closing parenthesis.
template <auto V> constexpr bool IsEnumerator() {
    constexpr std::string_view Signature = __PRETTY_FUNCTION__;
    constexpr std::size_t Start = Signature.find("V = ");
    if (Start == std::string_view::npos)
        return false;
    std::string_view Argument = Signature.substr(Start + 4);
    Argument = Argument.substr(0, Argument.find_first_of(";]"));
    while (!Argument.empty() &&
           ((Argument.back() >= '0' && Argument.back() <= '9') || Argument.back() == '-'))
        Argument.remove_suffix(1);
    return !Argument.empty() && Argument.back() != ')';
}

// Should a compiler spell them otherwise, the count would be wrong without a
// word; this stops the build instead.
enum class TProbe { Named };
static_assert(IsEnumerator<TProbe::Named>() && !IsEnumerator<TProbe(1)>(),
              "this compiler names template arguments in a way IsEnumerator cannot read");

template <typename TEnum, int... Values>
constexpr std::size_t Count(std::integer_sequence<int, Values...>) {
    return (std::size_t(IsEnumerator<TEnum(Values)>()) + ...);
}
} // namespace EnumeratorCountDetail

// The enumerators of TEnum with a value from 0 to 255: all of them for an
// enumeration whose values are left to the compiler (0, 1, 2, ...) and that
// has fewer than 256. Only for an enum class: any value of its underlying
// type is one of its values, where a plain enum's range may end below 255.
template <typename TEnum> constexpr std::size_t EnumeratorCount() {
    static_assert(std::is_enum_v<TEnum> &&
                      !std::is_convertible_v<TEnum, std::underlying_type_t<TEnum>>,
                  "EnumeratorCount needs an enum class");
    return EnumeratorCountDetail::Count<TEnum>(std::make_integer_sequence<int, 256>());
}
