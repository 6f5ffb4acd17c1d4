// The Windows-1252 to Unicode conversion shared by text drawing, window titles and the backends.
#include "platform/charset.h"

namespace {

constexpr uint16_t undefined = 0xFFFD;

// Indexed by byte - 0x80: byte 0x99 reads high[25], which is 0x2122.
const uint16_t high[32] = {0x20AC,    undefined, 0x201A, 0x0192, 0x201E, 0x2026,    0x2020, 0x2021,
                           0x02C6,    0x2030,    0x0160, 0x2039, 0x0152, undefined, 0x017D, undefined,
                           undefined, 0x2018,    0x2019, 0x201C, 0x201D, 0x2022,    0x2013, 0x2014,
                           0x02DC,    0x2122,    0x0161, 0x203A, 0x0153, undefined, 0x017E, 0x0178};

}  // namespace

uint32_t cp1252codepoint(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : byte; }

std::string cp1252toutf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // char may be signed; without the cast, byte 0x80 would widen to 0xFFFFFF80 and miss the
    // table.
    uint32_t code = cp1252codepoint(static_cast<unsigned char>(c));
    if (code < 0x80) {
      out += char(code);
    } else if (code < 0x800) {
      // Two bytes: 0xE9 becomes C3 A9.
      out += char(0xC0 | (code >> 6));
      out += char(0x80 | (code & 0x3F));
    } else {
      // Three bytes are enough, as no code here exceeds 0xFFFD: 0x20AC becomes E2 82 AC.
      out += char(0xE0 | (code >> 12));
      out += char(0x80 | ((code >> 6) & 0x3F));
      out += char(0x80 | (code & 0x3F));
    }
  }
  return out;
}
