#pragma once
// Base64 and the text transcodings the buffers need.
#include <string>
#include <string_view>

// Standard alphabet ("+", "/", "=" padding). Throws EConvertError on invalid input.
std::string base64Decode(std::string_view text);
std::string base64Encode(std::string_view bytes);
// UTF-8 to Windows-1252; characters outside it (and invalid sequences) become "?".
std::string utf8ToWin1252(std::string_view text);
// UTF-8 to UTF-16 (surrogate pairs above U+FFFF); invalid sequences become U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
