#include "document/line_ends.h"

namespace kelp {

std::u16string_view LineEndText(TLineEnds ends) {
  switch (ends) {
    case lsCR:
      return u"\r";
    case lsLF:
      return u"\n";
    case lsCRLF:
      break;
  }
  return u"\r\n";
}

size_t NormalizeLineEndsTo(const char16_t* in, size_t n, char16_t* out, TLineEnds* found) {
  size_t w = 0;
  bool any = false;
  TLineEnds last = lsLF;
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = in[i];
    if (c == u'\r') {
      any = true;
      if (i + 1 < n && in[i + 1] == u'\n') {
        ++i;
        last = lsCRLF;
      } else {
        last = lsCR;
      }
      out[w++] = u'\n';
    } else {
      if (c == u'\n') {
        any = true;
        last = lsLF;
      }
      out[w++] = c;
    }
  }
  if (any && found) *found = last;
  return w;
}

std::u16string NormalizeLineEnds(std::u16string_view text, TLineEnds* found) {
  std::u16string out(text.size(), u'\0');
  out.resize(NormalizeLineEndsTo(text.data(), text.size(), out.data(), found));
  return out;
}

std::u16string WriteLineEnds(std::u16string_view text, std::u16string_view eol) {
  if (eol == u"\n") return std::u16string(text);
  std::u16string out;
  out.reserve(text.size() + text.size() / 16);
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(u'\n', from);
    if (at == std::u16string_view::npos) break;
    out.append(text.substr(from, at - from));
    out.append(eol);
    from = at + 1;
  }
  out.append(text.substr(from));
  return out;
}

std::u16string ConvertLineEnds(std::u16string_view text, std::u16string_view eol) {
  return WriteLineEnds(NormalizeLineEnds(text, nullptr), eol);
}

}  // namespace kelp
