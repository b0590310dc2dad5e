#pragma once
// Line ends of whole texts: the characters of each convention, reading any
// line end (CR LF, lone CR or LF) as LF, and writing LF as a convention.

#include <cstddef>
#include <string>
#include <string_view>

#include "document/line_data.h"

namespace kelp {

// The characters of a line-end convention: "\r", "\n" or "\r\n".
std::u16string_view LineEndText(TLineEnds ends);

// Rewrites n characters from `in` to `out` with CR LF and a lone CR made LF,
// and answers how many were written. `out` may be `in` (the text only gets
// shorter). When the text holds a line end, *found is set to the kind of the
// last one met; otherwise it is left.
size_t NormalizeLineEndsTo(const char16_t* in, size_t n, char16_t* out, TLineEnds* found);

// The same for a whole text taken as a document's, in place and fast: the
// text is moved a line at a time. *found as above.
void FoldLineEnds(std::u16string& text, TLineEnds* found);

// The first `c` in [p, p + n), or null; four units are tested at a time.
const char16_t* FindUnit(const char16_t* p, size_t n, char16_t c);

// CR LF and a lone CR become LF; *found as above.
std::u16string NormalizeLineEnds(std::u16string_view text, TLineEnds* found);

// A text with LF line ends, every LF written as `eol`.
std::u16string WriteLineEnds(std::u16string_view text, std::u16string_view eol);
// The same, appended to `out`.
void AppendLineEnds(std::u16string& out, std::u16string_view text, std::u16string_view eol);

// Every line end of the text (CR LF, lone CR or LF) written as `eol`.
std::u16string ConvertLineEnds(std::u16string_view text, std::u16string_view eol);
inline std::u16string ConvertLineEnds(std::u16string_view text, TLineEnds ends) {
  return ConvertLineEnds(text, LineEndText(ends));
}

}  // namespace kelp
