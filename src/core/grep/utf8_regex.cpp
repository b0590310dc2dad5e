#include "grep/utf8_regex.h"

#include <oniguruma.h>

#include <string>

#include "base/utf.h"
#include "search/regex_matcher.h"

namespace kelp {

struct TUtf8Regex::Impl {
  regex_t* re = nullptr;
  OnigMatchParam* param = nullptr;
};

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Escapes that name bytes or code values ("\x41", "\101", "\cA", "\1" that
// may be octal) can mean a byte in UTF-8 and a character in UTF-16; lone
// surrogates have no UTF-8 form.
bool SameInBothForms(std::u16string_view e) {
  for (size_t i = 0; i < e.size(); ++i) {
    const char16_t c = e[i];
    if (IsHigh(c)) {
      if (i + 1 >= e.size() || !IsLow(e[i + 1])) return false;
      ++i;
      continue;
    }
    if (IsLow(c)) return false;
    if (c == u'\\' && i + 1 < e.size()) {
      const char16_t d = e[i + 1];
      if (d == u'x' || d == u'o' || d == u'c' || d == u'C' || d == u'M' || (d >= u'0' && d <= u'9'))
        return false;
      ++i;
    }
  }
  return true;
}

}  // namespace

TUtf8Regex::TUtf8Regex() { InitRegexEngine(); }

TUtf8Regex::~TUtf8Regex() { Free(); }

void TUtf8Regex::Free() {
  if (FRegex == nullptr) return;
  if (FRegex->re != nullptr) onig_free(FRegex->re);
  if (FRegex->param != nullptr) onig_free_match_param(FRegex->param);
  delete FRegex;
  FRegex = nullptr;
}

bool TUtf8Regex::Compile(std::u16string_view expression, bool ignoreCase) {
  Free();
  if (!SameInBothForms(expression) || RegexNeedsStepping(expression)) return false;
  const std::string e = Utf16ToUtf8(expression);
  // The matcher's options "m" and "im".
  OnigOptionType o = ONIG_OPTION_CAPTURE_GROUP | ONIG_OPTION_NEGATE_SINGLELINE;
  if (ignoreCase) o |= ONIG_OPTION_IGNORECASE;
  regex_t* re = nullptr;
  OnigErrorInfo info{};
  const auto* p = reinterpret_cast<const OnigUChar*>(e.data());
  if (onig_new(&re, p, p + e.size(), o, ONIG_ENCODING_UTF8, ONIG_SYNTAX_PERL_NG, &info) != ONIG_NORMAL)
    return false;
  FRegex = new Impl;
  FRegex->re = re;
  FRegex->param = onig_new_match_param();
  onig_initialize_match_param(FRegex->param);
  onig_set_retry_limit_in_match_of_match_param(FRegex->param, TRegexMatcher::kRetryLimit);
  return true;
}

int64_t TUtf8Regex::Search(const char* text, size_t length, size_t start) {
  if (FRegex == nullptr || start > length) return -1;
  const auto* t = reinterpret_cast<const OnigUChar*>(text);
  const int r = onig_search_with_param(FRegex->re, t, t + length, t + start, t + length, nullptr,
                                       ONIG_OPTION_NONE, FRegex->param);
  return r >= 0 ? r : -1;
}

}  // namespace kelp
