/*
 * Converts the line ends of whole UTF-16 texts. NormalizeLineEndsTo copies forward, turning CR LF
 * and a lone CR into LF and remembering the kind of the last end met; NormalizeLineEnds runs it
 * into a string sized to the input, which can only shrink. WriteLineEnds and AppendLineEnds expand
 * each LF into a chosen end, and ConvertLineEnds chains normalising and writing. FoldLineEnds does
 * the normalising in place, using FindUnit to jump from one CR to the next.
 */
#include "document/line_ends.h"

#include <cstdint>
#include <cstring>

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

// Example: "a\r\nb\rc" gives "a\nb\nc", returns 5 and sets *found to lsCR, the kind of the last
// end; a text with no CR or LF leaves *found as it was.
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
  AppendLineEnds(out, text, eol);
  return out;
}

void AppendLineEnds(std::u16string& out, std::u16string_view text, std::u16string_view eol) {
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(u'\n', from);
    if (at == std::u16string_view::npos) break;
    out.append(text.substr(from, at - from));
    out.append(eol);
    from = at + 1;
  }
  out.append(text.substr(from));
}

std::u16string ConvertLineEnds(std::u16string_view text, std::u16string_view eol) {
  return WriteLineEnds(NormalizeLineEnds(text, nullptr), eol);
}

namespace {

// The first CR at or after `from`, or n.
size_t FindCR(const char16_t* t, size_t from, size_t n) {
  const char16_t* f = FindUnit(t + from, n - from, u'\r');
  return f ? static_cast<size_t>(f - t) : n;
}

}  // namespace

const char16_t* FindUnit(const char16_t* p, size_t n, char16_t c) {
  const uint64_t ones = 0x0001000100010001ull;
  const uint64_t pattern = ones * c;
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    uint64_t v;
    std::memcpy(&v, p + i, 8);
    v ^= pattern;  // a unit that was c is now 0
    // Standard zero-lane test: any lane of v that is zero sets its top bit here. A hit only stops
    // the fast loop; that group and the rest are then checked one unit at a time, so the answer
    // comes from the exact comparison.
    if ((v - ones) & ~v & 0x8000800080008000ull) break;
  }
  for (; i < n; ++i)
    if (p[i] == c) return p + i;
  return nullptr;
}

void FoldLineEnds(std::u16string& text, TLineEnds* found) {
  char16_t* t = text.data();
  const size_t n = text.size();
  for (size_t i = n; i > 0; --i) {
    const char16_t c = t[i - 1];
    if (c == u'\r') {
      *found = lsCR;
      break;
    }
    if (c == u'\n') {
      *found = i >= 2 && t[i - 2] == u'\r' ? lsCRLF : lsLF;
      break;
    }
  }
  size_t r = FindCR(t, 0, n);
  size_t w = r;
  while (r < n) {
    // t[r] is a CR: before an LF it is dropped and the LF kept, alone it
    // becomes LF; either way the piece from r on starts with the LF.
    if (r + 1 < n && t[r + 1] == u'\n') {
      ++r;
    } else {
      t[r] = u'\n';
    }
    const size_t next = FindCR(t, r + 1, n);
    // Trace for "ab\r\ncd\ref": r = 2, w = 2; the LF at 3 is kept and "\ncd" moves to 2, w = 5;
    // the lone CR at 6 becomes LF and "\nef" moves to 5, w = 7; the text is cut to "ab\ncd\nef".
    std::memmove(t + w, t + r, (next - r) * sizeof(char16_t));
    w += next - r;
    r = next;
  }
  text.resize(w);
}

}  // namespace kelp
