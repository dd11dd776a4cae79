/*
 * Turns integers and doubles into text by a format string, applying the format's rounding to
 * decimal digits instead of binary values. A format is read as a standard one (a letter and up to
 * two digits) if it fits, otherwise as a custom pattern of placeholders. The number becomes a
 * Decimal, which Fixed, GeneralOf or ApplyCustom rounds and then writes from its integer and
 * fraction digits. These take the Decimal by value, so rounding leaves the caller's copy alone.
 * Unsupported formats throw std::invalid_argument, while NaN and the infinities come out as words.
 */
#include "Scripts/Utilities/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/platform/NumberText.h"

namespace Utilities {

namespace {

// A number as decimal text: value = 0.digits × 10^scale. digits has no
// leading or trailing zeros; empty digits is zero.
struct Decimal {
  // Stays set when rounding leaves zero; SignFor drops the minus in that case.
  bool negative = false;
  std::string digits;
  int scale = 0;

  bool IsZero() const { return digits.empty(); }

  // Trailing zeros go without touching scale, since they add nothing to 0.digits; each leading
  // zero removed lowers scale by one. Digits 0050 with scale 4 become 5 with scale 2, still 50.
  void Normalize() {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    digits.erase(0, lead);
    scale -= static_cast<int>(lead);
    if (digits.empty()) scale = 0;
  }

  // Keeps the first `keep` digits, rounding half away from zero.
  void Round(int keep) {
    if (keep >= static_cast<int>(digits.size())) return;
    // A negative keep means the value is under a tenth of the last kept unit, so it rounds to
    // zero: 0.04 as a whole number has scale -1 and keep -1.
    if (keep < 0) {
      digits.clear();
      scale = 0;
      return;
    }
    // A keep of 0 still looks at the first digit: 0.7 as a whole number drops its 7 and carries
    // into a new digit, giving 1 with scale 1.
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[i] == '9') --i;
      // With nothing but nines kept, the carry makes a new leading digit: 9.96 to one decimal
      // keeps 99 of 996 and becomes digits 1 with scale 2, which is 10.
      if (i < 0) {
        digits = "1";
        ++scale;
      } else {
        ++digits[i];
        // The nines the carry passed would turn into zeros, and trailing zeros are not stored.
        digits.resize(i + 1);
      }
    }
    Normalize();
  }

  // The digits before the point ("" below 1) and after it.
  std::string IntegerPart() const {
    if (IsZero() || scale <= 0) return {};
    std::string s = digits.substr(0, std::min<std::size_t>(digits.size(), scale));
    // Puts back the zeros Normalize removed: digits 12 with scale 5 read 12000.
    s.append(scale - s.size(), '0');
    return s;
  }
  std::string FractionPart() const {
    if (IsZero()) return {};
    if (scale >= 0) return static_cast<int>(digits.size()) > scale ? digits.substr(scale) : std::string();
    // A negative scale counts the zeros right after the point: digits 5 with scale -2 give 005,
    // the fraction of 0.005.
    return std::string(-scale, '0') + digits;
  }
};

Decimal FromInteger(std::int64_t value) {
  Decimal d;
  d.negative = value < 0;
  // Negated as unsigned, because the lowest int64 value has no positive counterpart and negating
  // it as signed would overflow.
  std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  d.digits = std::to_string(magnitude);
  d.scale = static_cast<int>(d.digits.size());
  d.Normalize();
  return d;
}

// The finite double correctly rounded to `significant` digits.
Decimal FromDouble(double value, int significant) {
  char buffer[64];
  const auto result =
      engine::NumberText::ToCharsScientific(buffer, buffer + sizeof buffer, std::fabs(value), significant - 1);
  Decimal d;
  d.negative = std::signbit(value);
  const char* p = buffer;
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p != '.') d.digits += *p;
  }
  int exponent = 0;
  // std::from_chars does not accept a plus sign, so it is stepped over. Scientific text has one
  // digit before the point and Decimal none, hence exponent + 1 below: 1.234e+03 becomes digits
  // 1234 with scale 4.
  std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
  d.scale = exponent + 1;
  d.Normalize();
  return d;
}

std::string Quoted(std::string_view format) { return "\"" + std::string(format) + "\""; }

void AppendGrouped(std::string& out, const std::string& integerDigits) {
  for (std::size_t i = 0; i < integerDigits.size(); ++i) {
    // A comma goes in when the digits still to come are a multiple of three: 1234567 gets one with
    // 6 left and one with 3 left.
    if (i > 0 && (integerDigits.size() - i) % 3 == 0) out += ',';
    out += integerDigits[i];
  }
}

// Must be asked after rounding, so that -0.001 with two decimals reads 0.00 and not -0.00.
std::string SignFor(const Decimal& d) { return d.negative && !d.IsZero() ? "-" : ""; }

std::string Fixed(Decimal d, int decimals, bool grouped) {
  // scale digits stand before the point, so 1234.567 (scale 4) with two decimals keeps 6 digits
  // and gives 1234.57.
  d.Round(d.scale + decimals);
  std::string out = SignFor(d);
  std::string integer = d.IntegerPart();
  if (integer.empty()) integer = "0";
  if (grouped) {
    AppendGrouped(out, integer);
  } else {
    out += integer;
  }
  if (decimals > 0) {
    std::string fraction = d.FractionPart();
    fraction.resize(decimals, '0');
    out += '.';
    out += fraction;
  }
  return out;
}

std::string GeneralOf(Decimal d, int significant) {
  d.Round(significant);
  if (d.IsZero()) return "0";
  std::string out = SignFor(d);
  // Exponent form is for values with more integer digits than significant ones, or below 0.0001.
  // With 3 digits 1234567 gives 1.23E+06; 0.0001 (scale -3) stays plain and 0.00001 gives 1E-05.
  if (d.scale > significant || d.scale < -3) {
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    const int exponent = d.scale - 1;
    out += exponent < 0 ? "E-" : "E+";
    const std::string e = std::to_string(std::abs(exponent));
    if (e.size() < 2) out += '0';
    out += e;
    return out;
  }
  const std::string integer = d.IntegerPart();
  out += integer.empty() ? "0" : integer;
  const std::string fraction = d.FractionPart();
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

// A parsed custom format: digit placeholders, the point and literal text in
// the order they appear.
struct CustomFormat {
  enum class Kind { Integer, Point, Fraction, Literal };
  struct Item {
    Kind kind;
    bool zero = false;  // "0" rather than "#"
    std::string text;   // literal
  };
  std::vector<Item> items;
  int integerCount = 0;
  // Index of the first "0" among the integer placeholders. From there on a missing digit is
  // written as 0, even at a "#".
  int firstIntegerZero = -1;
  int fractionCount = 0;
  // Index of the last "0" among the fraction placeholders; up to it a missing digit is written as
  // 0.
  int lastFractionZero = -1;
  bool grouping = false;
  // How many times the value is divided by 1000 before it is written.
  int thousandsScale = 0;
};

CustomFormat ParseCustom(std::string_view format) {
  CustomFormat f;
  bool afterPoint = false;
  // A comma's meaning depends on what follows: another integer placeholder makes it grouping, the
  // point or the end of the format makes it a division by 1000. Until then it is only counted.
  int pendingCommas = 0;
  using Kind = CustomFormat::Kind;
  auto unsupported = [&](const std::string& what) {
    return std::invalid_argument("number format " + Quoted(format) + ": " + what + " is not supported");
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    switch (c) {
      case '0':
      case '#':
        if (afterPoint) {
          if (c == '0') f.lastFractionZero = f.fractionCount;
          f.items.push_back({Kind::Fraction, c == '0', {}});
          ++f.fractionCount;
        } else {
          if (c == '0' && f.firstIntegerZero < 0) f.firstIntegerZero = f.integerCount;
          if (pendingCommas > 0) f.grouping = true;
          pendingCommas = 0;
          f.items.push_back({Kind::Integer, c == '0', {}});
          ++f.integerCount;
        }
        break;
      case '.':
        if (afterPoint) throw std::invalid_argument("number format " + Quoted(format) + " has more than one '.'");
        afterPoint = true;
        f.thousandsScale = pendingCommas;
        pendingCommas = 0;
        f.items.push_back({Kind::Point, false, {}});
        break;
      case ',':
        if (!afterPoint && f.integerCount > 0) ++pendingCommas;
        break;
      case '\'':
      case '"': {
        const std::size_t end = format.find(c, i + 1);
        if (end == std::string_view::npos) {
          throw std::invalid_argument("number format " + Quoted(format) + " has an unterminated quote");
        }
        f.items.push_back({Kind::Literal, false, std::string(format.substr(i + 1, end - i - 1))});
        i = end;
        break;
      }
      case '\\':
        if (i + 1 >= format.size()) {
          throw std::invalid_argument("number format " + Quoted(format) + " ends in a lone '\\'");
        }
        f.items.push_back({Kind::Literal, false, std::string(1, format[++i])});
        break;
      case ';': throw unsupported("a section separator ';'");
      case '%': throw unsupported("'%'");
      case 'E':
      case 'e': {
        std::size_t j = i + 1;
        if (j < format.size() && (format[j] == '+' || format[j] == '-')) ++j;
        // Only an E followed by an optional sign and a 0 is an exponent part; otherwise the letter
        // is literal text.
        if (j < format.size() && format[j] == '0') throw unsupported("an exponent part");
        f.items.push_back({Kind::Literal, false, std::string(1, c)});
        break;
      }
      default: f.items.push_back({Kind::Literal, false, std::string(1, c)});
    }
  }
  if (!afterPoint) f.thousandsScale = pendingCommas;
  // Without a "0" the index is set past the last placeholder, so no integer digit is forced and
  // zero under "#" writes nothing.
  if (f.firstIntegerZero < 0) f.firstIntegerZero = f.integerCount;
  return f;
}

std::string ApplyCustom(Decimal d, const CustomFormat& f) {
  using Kind = CustomFormat::Kind;
  // Scaling comes before rounding: 1234567 under "#,##0,K" becomes 1234.567, then 1235, and reads
  // 1,235K. Zero keeps scale 0, as Normalize leaves it.
  if (!d.IsZero()) d.scale -= 3 * f.thousandsScale;
  d.Round(d.scale + f.fractionCount);
  const std::string integer = d.IntegerPart();
  const std::string fraction = d.FractionPart();
  const int length = static_cast<int>(integer.size());

  std::string out = SignFor(d);
  // position: how many integer digits stand to the right of this one.
  auto emit = [&](int position, char digit) {
    out += digit;
    if (f.grouping && position > 0 && position % 3 == 0) out += ',';
  };
  auto digitAt = [&](int position) { return integer[length - 1 - position]; };
  int integerIndex = 0;
  int fractionIndex = 0;
  bool pointPending = false;
  for (const CustomFormat::Item& item : f.items) {
    switch (item.kind) {
      case Kind::Integer: {
        // Placeholders are matched from the right, so 7 under "000" finds its digit only at
        // position 0 and reads 007.
        const int position = f.integerCount - 1 - integerIndex;
        if (integerIndex == 0) {
          // Digits beyond the placeholders all go where the first one stands.
          for (int p = length - 1; p > position; --p) emit(p, digitAt(p));
        }
        if (position < length) {
          emit(position, digitAt(position));
        } else if (integerIndex >= f.firstIntegerZero) {
          emit(position, '0');
        }
        ++integerIndex;
        break;
      }
      case Kind::Point:
        // With no integer placeholder to carry them, the integer digits go in front of the point:
        // 12.5 under ".00" reads 12.50.
        if (f.integerCount == 0) out += integer;
        pointPending = true;
        break;
      case Kind::Fraction: {
        // The null character, not '0', means that this placeholder writes nothing.
        char digit = 0;
        if (fractionIndex < static_cast<int>(fraction.size())) {
          digit = fraction[fractionIndex];
        } else if (fractionIndex <= f.lastFractionZero) {
          digit = '0';
        }
        if (digit) {
          // The point waits for the first fraction digit, so 3 under "0.##" reads 3 without a
          // trailing point.
          if (pointPending) out += '.';
          pointPending = false;
          out += digit;
        }
        ++fractionIndex;
        break;
      }
      case Kind::Literal: out += item.text; break;
    }
  }
  return out;
}

// A standard format is one letter and up to two digits.
struct Standard {
  char letter;
  int precision;  // -1 when absent
};

// False sends the format on to ParseCustom; s may be partly filled by then and must not be used. A
// lone letter counts as standard even when unknown, so ApplyStandard or Format rejects it instead
// of writing it as text.
bool ParseStandard(std::string_view format, Standard& s) {
  if (format.empty() || format.size() > 3) return false;
  const char c = format[0];
  if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  // Clearing bit 0x20 makes an ASCII letter upper case, so "n0" and "N0" are the same.
  s.letter = static_cast<char>(c & ~0x20);
  s.precision = -1;
  if (format.size() == 1) return true;
  int value = 0;
  for (char d : format.substr(1)) {
    if (d < '0' || d > '9') return false;
    value = value * 10 + (d - '0');
  }
  s.precision = value;
  return true;
}

std::string ApplyStandard(const Decimal& d, const Standard& s, std::string_view format, bool isInteger,
                          int defaultDigits) {
  switch (s.letter) {
    case 'N': return Fixed(d, s.precision < 0 ? 2 : s.precision, true);
    case 'F': return Fixed(d, s.precision < 0 ? 2 : s.precision, false);
    case 'G': return GeneralOf(d, s.precision > 0 ? s.precision : defaultDigits);
    case 'D':
      if (isInteger) {
        std::string digits = d.IsZero() ? "0" : d.IntegerPart();
        // The precision counts digits without the sign: -7 under "D3" reads -007.
        if (static_cast<int>(digits.size()) < s.precision) digits.insert(0, s.precision - digits.size(), '0');
        return SignFor(d) + digits;
      }
      throw std::invalid_argument("number format " + Quoted(format) + " is for integers only");
    default: throw std::invalid_argument("number format " + Quoted(format) + " is not supported");
  }
}

}  // namespace

std::string NumberFormat::Format(std::int64_t value, std::string_view format) {
  const Decimal d = FromInteger(value);
  // An int64 has at most 19 digits, so 20 neither rounds it nor brings in an exponent.
  if (format.empty()) return GeneralOf(d, 20);
  Standard s;
  if (ParseStandard(format, s)) return ApplyStandard(d, s, format, true, 20);
  return ApplyCustom(d, ParseCustom(format));
}

std::string NumberFormat::Format(double value, std::string_view format, int defaultDigits) {
  Standard s{'G', -1};
  const bool standard = format.empty() || ParseStandard(format, s);
  // The format is checked before the value, so a wrong one fails for every value.
  CustomFormat custom;
  if (!standard) {
    custom = ParseCustom(format);
  } else if (s.letter == 'D') {
    throw std::invalid_argument("number format " + Quoted(format) + " is for integers only");
  } else if (s.letter != 'G' && s.letter != 'N' && s.letter != 'F') {
    throw std::invalid_argument("number format " + Quoted(format) + " is not supported");
  }
  if (!std::isfinite(value)) return General(value, defaultDigits);
  // Converts the value itself instead of one already cut to defaultDigits, so a larger precision
  // in the format can show more digits.
  if (standard && s.letter == 'G') return General(value, s.precision > 0 ? s.precision : defaultDigits);
  // The value's own precision comes first: a float is seven digits, so
  // 2.4999998f is 2.500000 before "n0" rounds it to 3.
  const Decimal d = FromDouble(value, defaultDigits);
  return standard ? ApplyStandard(d, s, format, false, defaultDigits) : ApplyCustom(d, custom);
}

// Conversion stops at 17 digits, but GeneralOf still gets the full count, which sets where
// exponent form begins.
std::string NumberFormat::General(double value, int digits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (digits < 1) throw std::invalid_argument("NumberFormat::General needs at least one digit");
  // Past 17 digits a double has nothing more to tell.
  return GeneralOf(FromDouble(value, std::min(digits, 17)), digits);
}

}  // namespace Utilities
