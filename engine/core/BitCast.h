#pragma once

#include <type_traits>

namespace engine {

// std::bit_cast, which the browser build's standard library (libc++ 13) lacks:
// the compilers' builtin that the library's own version is made of.
template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

}  // namespace engine
