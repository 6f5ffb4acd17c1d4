// Windows-1252 texts as the Unicode that Cairo, fontconfig and X11 take: the one conversion of the layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The code point of one Windows-1252 byte. 0x00..0x7F and 0xA0..0xFF are their own code points;
// 0x80..0x9F are the extra signs (0x80 the euro sign, 0x99 the trade mark, ...). The five bytes
// that the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD, the
// replacement character, so that no control character reaches a title or a font.
uint32_t cp1252codepoint(unsigned char byte);
// The UTF-8 encoding of a Windows-1252 text (every byte gives one character; never fails).
std::string cp1252toutf8(std::string_view text);
