#pragma once
// printf-style formatting without the process locale. Every argument must be consumed
// by a directive and each directive must get an argument of its kind; a mismatch
// raises EFormatError. Directives: %s %d %i %u %x %X %c %f %F and %%, with the flags
// "-+ 0#", a width and a precision ("%02d", "%.2f", "%-8s"); length modifiers
// (l, ll, h, hh, z, j, t) are accepted and ignored: the argument's own type decides.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

// One argument, type-erased. Texts are borrowed: the argument must outlive the call.
struct SFormatArg {
  enum class Kind : std::int32_t { Text, Signed, Unsigned, Real };
  Kind kind = Kind::Text;
  int bytes = 0;  // width of an integer argument, so "%u" of a negative int wraps as in C
  std::string_view text;
  bool nullText = false;
  std::int64_t s = 0;
  std::uint64_t u = 0;
  double r = 0;

  SFormatArg(const std::string& v) : text(v) {}
  SFormatArg(std::string_view v) : text(v) {}
  SFormatArg(const char* v) : text(v ? std::string_view(v) : std::string_view()), nullText(v == nullptr) {}
  SFormatArg(char* v) : SFormatArg(static_cast<const char*>(v)) {}
  SFormatArg(std::nullptr_t) : SFormatArg(static_cast<const char*>(nullptr)) {}
  template <std::signed_integral T>
  SFormatArg(T v) : kind(Kind::Signed), bytes(sizeof(T)), s(v) {}
  template <std::unsigned_integral T>
  SFormatArg(T v) : kind(Kind::Unsigned), bytes(sizeof(T)), u(v) {}
  template <std::floating_point T>
  SFormatArg(T v) : kind(Kind::Real), r(static_cast<double>(v)) {}
  // Enumerations format as their number.
  template <class T>
    requires std::is_enum_v<T>
  SFormatArg(T v) : SFormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
};

// The formatter proper; args may be null when count is 0.
std::string vstrFormat(std::string_view fmt, const SFormatArg* args, std::size_t count);

template <class... A>
std::string strFormat(std::string_view fmt, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    return vstrFormat(fmt, nullptr, 0);
  } else {
    const SFormatArg list[] = {SFormatArg(args)...};
    return vstrFormat(fmt, list, sizeof...(A));
  }
}
