// The Windows-1252 conversion: every byte of the upper range as the character it stands for.
#include <gtest/gtest.h>

#include <string>

#include "platform/charset.h"
#include "tests/platform/gdi_testsupport.h"

namespace {

// Converts single bytes and short strings from Windows-1252 and compares the results with literal
// UTF-8 and code points, then draws single bytes to show that text output follows the same
// conversion. The drawing test compares whole pictures with one another, so it needs no knowledge
// of how a glyph looks.
TEST(Charset, EveryByteFrom80To9FBecomesItsCharacterAndTheUndefinedOnesTheReplacementCharacter) {
  // UTF-8 of each byte 0x80..0x9F, in order.
  const char* const expected[32] = {
      "\xE2\x82\xAC", "\xEF\xBF\xBD", "\xE2\x80\x9A", "\xC6\x92",     "\xE2\x80\x9E", "\xE2\x80\xA6", "\xE2\x80\xA0",
      "\xE2\x80\xA1", "\xCB\x86",     "\xE2\x80\xB0", "\xC5\xA0",     "\xE2\x80\xB9", "\xC5\x92",     "\xEF\xBF\xBD",
      "\xC5\xBD",     "\xEF\xBF\xBD", "\xEF\xBF\xBD", "\xE2\x80\x98", "\xE2\x80\x99", "\xE2\x80\x9C", "\xE2\x80\x9D",
      "\xE2\x80\xA2", "\xE2\x80\x93", "\xE2\x80\x94", "\xCB\x9C",     "\xE2\x84\xA2", "\xC5\xA1",     "\xE2\x80\xBA",
      "\xC5\x93",     "\xEF\xBF\xBD", "\xC5\xBE",     "\xC5\xB8"};
  // The table index is b - 0x80, so byte 0x85 is compared with entry 5, "\xE2\x80\xA6".
  for (int b = 0x80; b < 0xA0; ++b) {
    EXPECT_EQ(cp1252toutf8(std::string(1, char(b))), expected[b - 0x80]) << std::hex << b;
  }
  for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(cp1252codepoint(uint8_t(b)), 0xFFFDu) << std::hex << b;
}

TEST(Charset, ASCIIAndLatin1StayThemselvesAndATextConvertsByteByByte) {
  EXPECT_EQ(cp1252codepoint('A'), uint32_t('A'));
  EXPECT_EQ(cp1252codepoint(0x00), 0u);
  EXPECT_EQ(cp1252codepoint(0xA0), 0xA0u);
  EXPECT_EQ(cp1252codepoint(0xFF), 0xFFu);
  EXPECT_EQ(cp1252toutf8("Caf\xE9 \x80 5"), "Caf\xC3\xA9 \xE2\x82\xAC 5");
  // The explicit length keeps the zero byte in the string; a conversion that stopped at a
  // terminator would return only "a".
  EXPECT_EQ(cp1252toutf8(std::string("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(cp1252toutf8(""), "");
}

TEST(Charset, TextDrawingShowsEveryUndefinedByteAsTheSameReplacementCharacter) {
  MemorySurface s(40, 30);
  SelectObject(s.dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(s.dc, TRANSPARENT);
  // Repaints the surface white first, so that a picture holds only its own character and two
  // pictures can be compared as a whole.
  auto picture = [&](const char* text) {
    RECT all{0, 0, 40, 30};
    FillRect(s.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TextOutA(s.dc, 4, 4, text, 1);
    std::vector<COLORREF> p;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) p.push_back(s.at(x, y));
    return p;
  };
  std::vector<COLORREF> first = picture("\x81");
  // Without this, a surface left blank for each undefined byte would pass the comparisons below.
  EXPECT_NE(s.inkbox().right, -1) << "the replacement character is drawn";
  for (const char* b : {"\x8D", "\x8F", "\x90", "\x9D"}) EXPECT_TRUE(picture(b) == first) << int(uint8_t(b[0]));
  EXPECT_FALSE(picture("\x80") == first);
}

}  // namespace
