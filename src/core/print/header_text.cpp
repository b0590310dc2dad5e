/*
 * Fills the placeholders of header and footer text in one pass: plain characters are copied, and
 * each "%" pair is replaced by the page number, the file name or a clock value, each written in
 * decimal or as text.
 */
#include "print/header_text.h"

namespace kelp {

namespace {

// std::to_string gives only ASCII digits and "-", so widening each byte gives the same text in
// UTF-16.
void AppendNumber(std::u16string& out, int64_t n) {
  const std::string s = std::to_string(n);
  out.append(s.begin(), s.end());
}

}  // namespace

std::u16string_view FileNameWithoutFolder(std::u16string_view path) {
  // Only "/" separates folders here, so a path without one comes back whole.
  const size_t slash = path.rfind(u'/');
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

std::u16string ParseHeaderText(std::u16string_view text, int64_t page, std::u16string_view fileName,
                               const THeaderClock& clock) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'%' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    const char16_t k = text[++i];
    switch (k) {
      case u'p':
        AppendNumber(out, page);
        break;
      case u'f':
        out += fileName;
        break;
      case u'F':
        out += FileNameWithoutFolder(fileName);
        break;
      case u'y':
        AppendNumber(out, clock.Year);
        break;
      case u'm':
        AppendNumber(out, clock.Month);
        break;
      case u'd':
        AppendNumber(out, clock.Day);
        break;
      case u't':
        out += clock.Time;
        break;
      default:
        out += k;
        break;
    }
  }
  return out;
}

}  // namespace kelp
