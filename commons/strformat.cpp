/*
 * Turns a printf-style format and an array of type-erased arguments into one string. vstrFormat
 * walks the format once, copies literal runs, gathers each directive into an SSpec, takes the next
 * argument in order and sends it to the branch for its kind. Integers and reals first build an
 * unpadded body of sign, prefix and digits; that body, like a text or a character, then goes
 * through pad, which applies the width. A wrong kind, a missing argument or a left-over one ends
 * the call with EFormatError, so no partial text is returned.
 */
#include "commons/strformat.h"

#include "commons/errors.h"
#include "commons/numtext.h"

#include <charconv>
#include <cmath>

namespace {

// A width or precision of -1 means that none was given, which differs from 0: "%.f" has precision
// 0, while "%f" falls back to 6 decimals.
struct SSpec {
  bool left = false, plus = false, space = false, zero = false, alt = false;
  int width = -1;
  int precision = -1;
  char conv = 0;
};

std::string describe(const SSpec& sp) { return std::string("%") + sp.conv; }

// The width is a minimum in bytes, so a longer body is appended whole. Left alignment wins over
// the zero flag, and zeros are used just for numeric bodies.
void pad(std::string& out, std::string_view body, const SSpec& sp, bool numeric) {
  std::size_t w = sp.width > 0 ? static_cast<std::size_t>(sp.width) : 0;
  if (body.size() >= w) {
    out.append(body);
    return;
  }
  std::size_t fill = w - body.size();
  if (sp.left) {
    out.append(body);
    out.append(fill, ' ');
  } else if (sp.zero && numeric) {
    // zeros go after the sign (and the 0x prefix)
    std::size_t lead = 0;
    // For "%#06x" of 255 the body is "0xff": lead becomes 2, fill is 2, and the output is
    // "0x00ff".
    if (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) lead = 1;
    if (body.size() >= lead + 2 && body[lead] == '0' && (body[lead + 1] == 'x' || body[lead + 1] == 'X')) lead += 2;
    out.append(body.substr(0, lead));
    out.append(fill, '0');
    out.append(body.substr(lead));
  } else {
    out.append(fill, ' ');
    out.append(body);
  }
}

std::string digitsOf(std::uint64_t v, int base, bool upper) {
  // 32 characters hold any 64-bit value in base 10 (at most 20 digits) or 16, so the error code of
  // to_chars needs no look.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, base);
  std::string d(buf, r.ptr);
  if (upper)
    for (char& c : d)
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return d;
}

void formatInteger(std::string& out, const SSpec& sp, const SFormatArg& a) {
  bool negative = false;
  std::uint64_t mag = 0;
  bool isSigned = sp.conv == 'd' || sp.conv == 'i';
  if (a.kind == SFormatArg::Kind::Signed) {
    if (isSigned) {
      negative = a.s < 0;
      // Negating after the cast to unsigned also works for the smallest 64-bit value, whose
      // magnitude 2^63 has no signed form.
      mag = negative ? (0 - static_cast<std::uint64_t>(a.s)) : static_cast<std::uint64_t>(a.s);
    } else {
      // as C: the bits of the argument read as unsigned of the same width
      mag = static_cast<std::uint64_t>(a.s);
      // For a 4-byte -1 the mask is 0xFFFFFFFF, so "%u" prints 4294967295. Eight-byte values skip
      // it, since a shift by 64 is undefined.
      if (a.bytes < 8) mag &= (std::uint64_t{1} << (a.bytes * 8)) - 1;
    }
  } else {
    mag = a.u;
  }
  int base = (sp.conv == 'x' || sp.conv == 'X') ? 16 : 10;
  std::string digits = digitsOf(mag, base, sp.conv == 'X');
  if (sp.precision >= 0) {
    // Zero with an explicit precision of 0 prints no digits, as in C; a sign or padding still
    // appears.
    if (sp.precision == 0 && mag == 0) digits.clear();
    if (digits.size() < static_cast<std::size_t>(sp.precision))
      digits.insert(0, static_cast<std::size_t>(sp.precision) - digits.size(), '0');
  }
  std::string body;
  if (negative) body = "-";
  else if (isSigned && sp.plus) body = "+";
  else if (isSigned && sp.space) body = " ";
  if (base == 16 && sp.alt && mag != 0) body += sp.conv == 'X' ? "0X" : "0x";
  body += digits;
  SSpec eff = sp;
  if (sp.precision >= 0) eff.zero = false;  // C ignores 0 when a precision is given
  pad(out, body, eff, true);
}

void formatReal(std::string& out, const SSpec& sp, double v) {
  int prec = sp.precision >= 0 ? sp.precision : 6;
  std::string body;
  // signbit rather than v < 0, so that negative zero keeps its minus sign.
  bool neg = std::signbit(v);
  if (std::isnan(v)) {
    body = sp.conv == 'F' ? "NAN" : "nan";
  } else if (std::isinf(v)) {
    body = sp.conv == 'F' ? "INF" : "inf";
  } else {
    body = fixedText(std::fabs(v), prec);
    if (prec == 0 && sp.alt) body += '.';
  }
  if (neg) body.insert(0, 1, '-');
  else if (sp.plus) body.insert(0, 1, '+');
  else if (sp.space) body.insert(0, 1, ' ');
  SSpec eff = sp;
  if (!std::isfinite(v)) eff.zero = false;
  pad(out, body, eff, true);
}

}  // namespace

std::string vstrFormat(std::string_view fmt, const SFormatArg* args, std::size_t count) {
  std::string out;
  out.reserve(fmt.size() + 16 * count);
  std::size_t next = 0;
  std::size_t i = 0;
  const std::size_t n = fmt.size();
  while (i < n) {
    char c = fmt[i];
    if (c != '%') {
      std::size_t j = fmt.find('%', i);
      if (j == std::string_view::npos) j = n;
      out.append(fmt.substr(i, j - i));
      i = j;
      continue;
    }
    ++i;
    if (i >= n) throw EFormatError("Format ends with a lone '%': \"" + std::string(fmt) + "\"");
    if (fmt[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    SSpec sp;
    for (; i < n; ++i) {
      char f = fmt[i];
      if (f == '-') sp.left = true;
      else if (f == '+') sp.plus = true;
      else if (f == ' ') sp.space = true;
      else if (f == '0') sp.zero = true;
      else if (f == '#') sp.alt = true;
      else break;
    }
    auto readNumber = [&](int& into) {
      int v = 0;
      bool any = false;
      while (i < n && fmt[i] >= '0' && fmt[i] <= '9') {
        // Tested before the multiplication: v is then at most 100000, so the new value stays below
        // 1000010 and int can't overflow.
        if (v > 100000) throw EFormatError("Width or precision too large in \"" + std::string(fmt) + "\"");
        v = v * 10 + (fmt[i] - '0');
        ++i;
        any = true;
      }
      // Without digits the target keeps its value: -1 for a width, 0 for a precision after a bare
      // point.
      if (any) into = v;
      return any;
    };
    readNumber(sp.width);
    if (i < n && fmt[i] == '.') {
      ++i;
      sp.precision = 0;
      readNumber(sp.precision);
    }
    while (i < n && (fmt[i] == 'l' || fmt[i] == 'h' || fmt[i] == 'z' || fmt[i] == 'j' || fmt[i] == 't' || fmt[i] == 'L'))
      ++i;
    if (i >= n) throw EFormatError("Incomplete directive at the end of \"" + std::string(fmt) + "\"");
    sp.conv = fmt[i++];
    if (next >= count)
      throw EFormatError("Too few arguments for " + describe(sp) + " in \"" + std::string(fmt) + "\"");
    // next now counts from 1 for this argument, which is the number the messages show.
    const SFormatArg& a = args[next++];
    switch (sp.conv) {
      case 's': {
        if (a.kind != SFormatArg::Kind::Text)
          throw EFormatError("Argument " + std::to_string(next) + " is not a text for %s in \"" + std::string(fmt) + "\"");
        std::string_view t = a.nullText ? std::string_view("(null)") : a.text;
        // Precision cuts bytes, not characters, and shortens "(null)" as well: "%.3s" of a null
        // text gives "(nu".
        if (sp.precision >= 0 && t.size() > static_cast<std::size_t>(sp.precision))
          t = t.substr(0, static_cast<std::size_t>(sp.precision));
        pad(out, t, sp, false);
        break;
      }
      case 'c': {
        if (a.kind != SFormatArg::Kind::Signed && a.kind != SFormatArg::Kind::Unsigned)
          throw EFormatError("Argument " + std::to_string(next) + " is not a character for %c in \"" + std::string(fmt) + "\"");
        char ch = static_cast<char>(a.kind == SFormatArg::Kind::Signed ? a.s : static_cast<std::int64_t>(a.u));
        pad(out, std::string_view(&ch, 1), sp, false);
        break;
      }
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
        if (a.kind != SFormatArg::Kind::Signed && a.kind != SFormatArg::Kind::Unsigned)
          throw EFormatError("Argument " + std::to_string(next) + " is not an integer for " + describe(sp) + " in \"" +
                             std::string(fmt) + "\"");
        formatInteger(out, sp, a);
        break;
      case 'f':
      case 'F':
        if (a.kind != SFormatArg::Kind::Real)
          throw EFormatError("Argument " + std::to_string(next) + " is not a number for " + describe(sp) + " in \"" +
                             std::string(fmt) + "\"");
        formatReal(out, sp, a.r);
        break;
      default:
        throw EFormatError("Unsupported directive " + describe(sp) + " in \"" + std::string(fmt) + "\"");
    }
  }
  if (next != count)
    throw EFormatError(std::to_string(count - next) + " argument(s) left over by \"" + std::string(fmt) + "\"");
  return out;
}
