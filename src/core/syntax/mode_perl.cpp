// Perl: "#" comments, regular expressions after the punctuation that allows
// them, m// and s///, sigils, here-documents (whose text may hold HTML) and
// POD blocks. Elements inside a here-document: 0 text, 1 tag, 2 "<?" ... "?>".
#include <array>

#include "syntax/keyword_table.h"
#include "syntax/modes.h"

namespace kelp {
namespace {
KELP_KEYWORD_TABLE(THash1, TPerlList, "perl", 43, 21, false)

constexpr std::array<std::u16string_view, 9> kPodCommands = {
    u"=begin", u"=head1", u"=head2", u"=back", u"=item", u"=over", u"=pod", u"=for", u"=end"};

// Outside a here-document, regex context is tracked through FPrevToken, and the multi-token
// constructs (m//, s///, here-document markers, POD) are tracked through FToken. While a
// here-document is open, every token goes to ParseHereText instead.
class TParserPerl final : public TNotePadParser {
 public:
  using TNotePadParser::TNotePadParser;

 protected:
  // `word` stands at pos and is followed by the end of the text or by a
  // character that cannot continue a word.
  bool CommandAt(int64_t pos, std::u16string_view word) const {
    if (!TextAt(pos, word)) return false;
    const int64_t after = pos + static_cast<int64_t>(word.size());
    // A command at the very end of the text counts, for example "=pod" as the text's last four
    // characters.
    return !InText(after) || CharClass[FText[after]] != tk::kWord;
  }

  // Tokenizes here-document text as HTML. Inside a tag (1) or a "<?" block (2), everything except
  // quotes and the closers is a tag character.
  void ParseHereText() {
    const int64_t p = FParsePos;
    const char16_t c = FText[p];
    // Unlike the PHP rule, the terminator ends the here-document at any line start without needing
    // a ";". ScanHereDocEnd(0) then returns to element 0.
    if (p > 0 && FText[p - 1] == chars::kLF && TextAt(p, FParseDataString)) {
      StepOver(static_cast<int64_t>(FParseDataString.size()) - 1);
      ScanToken(tk::kHereEnd);
      return;
    }
    if (FToken == tk::kHtmlCommentOpener) {
      ScanToken(tk::kHtmlComment);
      return;
    }
    if (FElement == 1 || FElement == 2) {
      if (c == u'"' || c == u'\'') {
        if (InText(p + 1)) StepOver(1);
        ScanToken(c == u'"' ? tk::kDoubleQuoted : tk::kSingleQuoted);
      } else if (FElement == 1 && c == u'/' && At(p + 1) == u'>') {
        StepOver(1);
        ScanToken(tk::kTagCloser);
      } else if (FElement == 1 && c == u'>') {
        ScanToken(tk::kTagCloser);
      } else if (FElement == 2 && c == u'?' && At(p + 1) == u'>') {
        StepOver(1);
        ScanToken(tk::kCodeClose);
      } else {
        ScanToken(tk::kTagChar);
      }
      return;
    }
    if (c == u'<') {
      if (TextAt(p + 1, u"!--")) {
        StepOver(3);
        ScanToken(tk::kHtmlCommentOpener);
      } else if (At(p + 1) == u'!' || At(p + 1) == u'/') {
        StepOver(1);
        ScanToken(tk::kTagOpener);
      } else if (At(p + 1) == u'?') {
        StepOver(1);
        ScanToken(tk::kCodeOpen);
      } else {
        ScanToken(tk::kTagOpener);
      }
      return;
    }
    if (ParseUrl()) return;
    if (CharClass[c] == tk::kWord)
      ScanToken(tk::kHtmlWord);
    else
      TNotePadParser::ParseToken(false);
  }

  void ParseToken(bool /*AllowUrl*/) override {
    // An open here-document takes precedence over every other rule here, including the FToken
    // states below.
    if (!FParseDataString.empty()) {
      ParseHereText();
      return;
    }
    // FToken still holds the previous token's code, so an opener decides the next token. For
    // "s/a/b/", "s/" is kSubstOp, then "a/" is scanned as kSubstPattern, then "b/" as kRegex.
    switch (FToken) {
      case tk::kHereOpener:
        ScanToken(tk::kHereMarker);
        return;
      case tk::kMatchOp:
        ScanToken(tk::kRegex);
        return;
      case tk::kSubstOp:
        ScanToken(tk::kSubstPattern);
        return;
      case tk::kSubstPattern:
        ScanToken(tk::kRegex);
        return;
      default:
        break;
    }
    const int64_t p = FParsePos;
    const char16_t c = FText[p];
    // POD commands count only at a line start. The command token is finished by ScanToken(kPod),
    // which takes the rest of the line and passes kPod on to the next line.
    if (c == u'=' && AtLineStart()) {
      for (std::u16string_view cmd : kPodCommands) {
        if (CommandAt(p, cmd)) {
          StepOver(static_cast<int64_t>(cmd.size()) - 1);
          ScanToken(tk::kPod);
          return;
        }
      }
      // "=cut" outside a POD block is still taken as a token of its own.
      if (CommandAt(p, u"=cut")) {
        StepOver(3);
        ScanToken(tk::kPodCut);
        return;
      }
    }
    // d is 0 when c is the text's last character, so none of the two-character rules match there.
    const bool hasD = InText(p + 1);
    const char16_t d = hasD ? FText[p + 1] : char16_t(0);
    switch (c) {
      // These characters make FPrevToken kRegexAllowed, and space tokens leave FPrevToken
      // unchanged. So in "=~ /x/" the "/" opens a regex.
      case u'(':
      case u'+':
      case u',':
      case u'=':
      case u'~':
        ScanToken(tk::kRegexAllowed);
        return;
      case u'/':
        if (FPrevToken == tk::kRegexAllowed) {
          // Steps past the opening slash so the regex scan does not close on it at once. Before a
          // line feed there is no step, and the lone "/" is a one-character regex.
          if (hasD && d != chars::kLF) StepOver(1);
          ScanToken(tk::kRegex);
          return;
        }
        break;
      case u'\'':
      case u'"':
        OpenQuote(c == u'"' ? tk::kDoubleQuoted : tk::kSingleQuoted);
        return;
      case u'#':
        ScanToken(tk::kLineComment);
        return;
      case u'$':
        // "$#" (as in $#array) takes the same path as a sigil before a word.
        if (hasD && (CharClass[d] == tk::kWord || d == u'#')) {
          StepOver(1);
          ScanToken(tk::kWord);
          return;
        }
        break;
      case u'%':
      case u'&':
      case u'@':
      case u'*':
        if (hasD && CharClass[d] == tk::kWord) {
          StepOver(1);
          ScanToken(tk::kWord);
          return;
        }
        break;
      case u'0':
        // "0x" or "0X" starts a kHex token beginning at the "0".
        if (d == u'x' || d == u'X') {
          StepOver(1);
          ScanToken(tk::kHex);
          return;
        }
        break;
      case u'<':
        // "<<" opens a here-document, and its marker is scanned as the next token through the
        // FToken switch above.
        if (d == u'<') {
          StepOver(1);
          ScanToken(tk::kHereOpener);
          return;
        }
        break;
      case u'm':
        if (d == u'/') {
          StepOver(1);
          ScanToken(tk::kMatchOp);
          return;
        }
        break;
      case u's':
        if (d == u'/') {
          StepOver(1);
          ScanToken(tk::kSubstOp);
          return;
        }
        break;
      default:
        break;
    }
    TNotePadParser::ParseToken(false);
  }

  void ScanToken(TTokenCode Code) override {
    // Inside a tag (any element but 0) the text is markup.
    if (ScanQuoteOrHereDoc(Code, FElement != 0, false)) return;
    switch (Code) {
      case tk::kRegex:
      case tk::kRegexEscState:
        // kRegexEscState resumes a backslash that ended the previous line segment; the token is
        // still coloured kRegex.
        FToken = tk::kRegex;
        ScanEscapedString(u'/', tk::kRegexEscState, false, Code == tk::kRegexEscState);
        return;
      case tk::kMatchOp:
        FToken = Code;
        ScanOpener(u"m/", tk::kRegex);
        return;
      case tk::kSubstOp:
        FToken = Code;
        ScanOpener(u"s/", tk::kSubstPattern);
        return;
      case tk::kSubstPattern:
      case tk::kSubstEscState:
        FToken = tk::kSubstPattern;
        ScanEscapedString(u'/', tk::kSubstEscState, false, Code == tk::kSubstEscState);
        return;
      case tk::kPod:
        // A line that begins inside a POD block: "=cut" ends the block.
        if (AtLineStart() && CommandAt(FParsePos, u"=cut")) {
          FToken = tk::kPodCut;
          StepOver(4);
          return;
        }
        FToken = Code;
        ScanToEnd();
        return;
      default:
        TNotePadParser::ScanToken(Code);
    }
  }
};
}  // namespace

// Perl has a single keyword list, and SetLists makes the other two empty.
void TModePerl::InitReserveLists() { SetLists(std::make_unique<TPerlList>()); }

std::unique_ptr<TNotePadParser> TModePerl::NewParser(TParseTarget& target) const {
  return std::make_unique<TParserPerl>(target, *this);
}

}  // namespace kelp
