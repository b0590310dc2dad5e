/*
 * Form-encodes text for HTTPENCODE: the text becomes code page 932 bytes, and each byte is copied,
 * turned into "+" or written as a percent escape.
 */
#include "convert/http_encode.h"

#include "encoding/code_page.h"

namespace kelp {

namespace {

bool KeptAsIs(unsigned char b) {
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) return true;
  switch (b) {
    case '!':
    case '$':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '-':
    case '.':
    case '_':
    case '@':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::u16string HttpEncode(std::u16string_view text) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  const std::string bytes = UnicodeToCodePage(932, text);
  std::u16string out;
  // Three output units per byte is the most that any byte needs.
  out.reserve(bytes.size() * 3);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0) break;
    if (KeptAsIs(b)) {
      out.push_back(static_cast<char16_t>(b));
    } else if (b == ' ') {
      out.push_back(u'+');
    } else {
      out.push_back(u'%');
      // The high nibble comes first, then the low one: byte 0x82 gives "%82".
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0x0F]);
    }
  }
  return out;
}

}  // namespace kelp
