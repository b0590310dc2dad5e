/*
 * Implements the three commands of kelp-tool. RunKelpTool picks detect, convert or grep by the
 * first argument and hands the rest to it; each parses its own options, writes results to out and
 * messages to err, and returns an exit code. Detect loads each file to report its encoding, line
 * ends and NUL characters, optionally with ranked candidates. Convert loads one file, may rewrite
 * its line ends and saves it in another encoding. Grep fills a TGrepRequest and prints each
 * matching row through TPrintRows as the walk finds it.
 */
#include "kelp_tool.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string_view>

#include "base/utf.h"
#include "document/line_ends.h"
#include "encoding/code_page_mask.h"
#include "encoding/encoding_candidates.h"
#include "encoding/file_code.h"
#include "encoding/text_file.h"
#include "grep/grep_walk.h"

namespace kelp {

namespace {

// Exit codes of detect, convert and the dispatcher; grep uses its own.
constexpr int kOk = 0, kIoError = 1, kUsage = 2, kNotRepresentable = 3;

const char* const kUsageText =
    "usage: kelp-tool detect [--candidates] [--json] FILE...\n"
    "       kelp-tool convert --from NAME --to NAME [--eol crlf|lf|cr] IN OUT\n"
    "       kelp-tool grep [-r] [-i] [-E] [--include GLOB] [--encoding auto|NAME] PATTERN PATH...\n"
    "names: auto (for --from only), S-JIS, Unicode, \"Big Endian\", \"UTF8(BOM)\", UTF7, UTF8,\n"
    "       EUC, JIS, ASCII, \"キリル(1251)\", BIG5, GB2312, EUC-KR\n";

std::string Lower(std::string_view s) {
  // Only ASCII A to Z are lowered, whatever the locale; other bytes, UTF-8 included, stay as they
  // are, so non-ASCII names must match exactly.
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return out;
}

// The encoding of a short name (ASCII letters in any case); "auto" is fcNONE.
std::optional<TFileCode> CodeOfName(std::string_view name, bool allowAuto) {
  const std::string wanted = Lower(name);
  // "auto" is accepted only where allowed, and then stands for fcNONE.
  if (wanted == "auto") return allowAuto ? std::optional<TFileCode>(fcNONE) : std::nullopt;
  // Codes from fcANSI up to but not including fcBIN are matched against their lowered names, so
  // "utf8" finds UTF8 and fcBIN cannot be named.
  for (int i = fcANSI; i < fcBIN; ++i)
    if (Lower(Utf16ToUtf8(CodeNames[static_cast<size_t>(i)])) == wanted) return static_cast<TFileCode>(i);
  return std::nullopt;
}

std::string NameOfCode(TFileCode code) {
  if (code == fcNONE) return "auto";
  return Utf16ToUtf8(CodeNames[code]);
}

// The line-end convention as the document records it: the kind of the last
// line end in the text, or none.
const char* LineEndName(std::u16string_view text) {
  // The last CR or LF decides: "a\r\nb" gives CRLF, "a\n\r" gives CR, and text with neither gives
  // none.
  const size_t last = text.find_last_of(u"\r\n");
  if (last == std::u16string_view::npos) return "none";
  if (text[last] == u'\r') return "CR";
  return last > 0 && text[last - 1] == u'\r' ? "CRLF" : "LF";
}

// A JSON string: quotes, backslashes and control characters escaped; bytes
// that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view s) {
  const std::string utf8 = Utf16ToUtf8(Utf8ToUtf16(s));
  std::string out = "\"";
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

int Detect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool candidates = false, json = false;
  std::vector<std::string> files;
  // Options may come anywhere among the files; any other argument starting with "--" is rejected.
  for (const std::string& a : args) {
    if (a == "--candidates") {
      candidates = true;
    } else if (a == "--json") {
      json = true;
    } else if (a.starts_with("--")) {
      err << "kelp-tool: unknown option " << a << "\n" << kUsageText;
      return kUsage;
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) {
    err << kUsageText;
    return kUsage;
  }
  int rc = kOk;
  if (json) out << "[";
  bool first = true;
  for (const std::string& file : files) {
    TFileCode code = fcNONE;
    bool failed = false, hadNul = false;
    // code starts as fcNONE, and the value it holds after loading is the one reported.
    const std::u16string text = LoadTextFile(file, code, true, failed, hadNul);
    TEncodingSample sample;
    // The sample is read only when candidates are asked for, and failing to read it counts as a
    // read failure.
    if (!failed && candidates && !ReadEncodingSample(file, sample)) failed = true;
    // In JSON the first object follows "[" on a new line and later ones follow a comma. A file
    // that fails still gets an object, with an error field, and the remaining files are still
    // processed.
    if (json) out << (first ? "\n" : ",\n") << "  {\"file\": " << JsonString(file);
    first = false;
    if (failed) {
      err << "kelp-tool: cannot read " << file << "\n";
      if (json) out << ", \"error\": \"cannot read\"}";
      // rc keeps the I/O error even when later files succeed.
      rc = kIoError;
      continue;
    }
    const bool sure = candidates && ReaderIsSure(sample, code);
    if (json) {
      out << ", \"encoding\": " << JsonString(NameOfCode(code)) << ", \"lineEnd\": \"" << LineEndName(text)
          << "\", \"nul\": " << (hadNul ? "true" : "false");
    } else {
      out << file << "\t" << NameOfCode(code) << "\t" << LineEndName(text) << (hadNul ? "\tNUL" : "");
      if (candidates) out << (sure ? "\tsure" : "\tunsure");
      out << "\n";
    }
    if (candidates) {
      const TEncodingCandidates ranked(sample);
      if (json) out << ", \"sure\": " << (sure ? "true" : "false") << ", \"candidates\": [";
      bool firstCandidate = true;
      for (const TEncodingCandidate& c : ranked.Ranked()) {
        if (json) {
          out << (firstCandidate ? "" : ", ") << "{\"encoding\": " << JsonString(NameOfCode(c.Code))
              << ", \"score\": " << c.Score << ", \"clean\": " << (c.Clean ? "true" : "false") << "}";
        } else {
          out << "\t" << NameOfCode(c.Code) << "\t" << c.Score << "\n";
        }
        firstCandidate = false;
      }
      if (json) out << "]";
    }
    if (json) out << "}";
  }
  if (json) out << (first ? "]\n" : "\n]\n");
  return rc;
}

int Convert(const std::vector<std::string>& args, std::ostream& err) {
  std::optional<TFileCode> from, to;
  std::optional<std::u16string_view> eol;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option with nothing after it falls through to the "--" branch and is reported as unknown.
    const bool hasValue = i + 1 < args.size();
    if (a == "--from" && hasValue) {
      from = CodeOfName(args[++i], true);
      if (!from) {
        err << "kelp-tool: unknown encoding for --from: " << args[i] << "\n" << kUsageText;
        return kUsage;
      }
    } else if (a == "--to" && hasValue) {
      to = CodeOfName(args[++i], false);
      if (!to) {
        err << "kelp-tool: unknown encoding for --to: " << args[i] << "\n" << kUsageText;
        return kUsage;
      }
    } else if (a == "--eol" && hasValue) {
      const std::string e = Lower(args[++i]);
      if (e == "crlf") {
        eol = u"\r\n";
      } else if (e == "lf") {
        eol = u"\n";
      } else if (e == "cr") {
        eol = u"\r";
      } else {
        err << "kelp-tool: --eol takes crlf, lf or cr\n";
        return kUsage;
      }
    } else if (a.starts_with("--")) {
      err << "kelp-tool: unknown option " << a << "\n" << kUsageText;
      return kUsage;
    } else {
      files.push_back(a);
    }
  }
  // Both encodings are required, and exactly two files, input then output.
  if (!from || !to || files.size() != 2) {
    err << kUsageText;
    return kUsage;
  }
  // With --from auto the loader is given fcNONE.
  TFileCode code = *from;
  bool failed = false, hadNul = false;
  std::u16string text = LoadTextFile(files[0], code, true, failed, hadNul);
  if (failed) {
    err << "kelp-tool: cannot read " << files[0] << "\n";
    return kIoError;
  }
  // The NUL warning does not change the exit code.
  if (hadNul) err << "kelp-tool: warning: " << files[0] << " holds NUL characters; they became spaces\n";
  // Line ends are rewritten before the check, so the check sees the text exactly as it will be
  // saved.
  if (eol) text = ConvertLineEnds(text, *eol);
  const bool representable = IsRepresentable(text, *to);
  if (!SaveTextFile(files[1], text, *to)) {
    err << "kelp-tool: cannot write " << files[1] << "\n";
    return kIoError;
  }
  // The file is written even when characters are lost, and only after that is exit code 3
  // returned.
  if (!representable) {
    err << "kelp-tool: warning: some characters cannot be represented in " << NameOfCode(*to)
        << " and were written as \"?\"\n";
    return kNotRepresentable;
  }
  return kOk;
}

// Writes each row as path:line:text in UTF-8 as it comes.
class TPrintRows : public TGrepSink {
 public:
  explicit TPrintRows(std::ostream& out) : out_(out) {}
  void AddRow(TGrepRow&& row) override {
    out_ << row.Path << ':' << row.Line + 1 << ':' << Utf16ToUtf8(row.Text) << '\n';
    ++count_;
  }
  size_t Count() const { return count_; }

 private:
  std::ostream& out_;
  size_t count_ = 0;
};

// Exit codes as grep has them: 0 a line found, 1 none, 2 an error (then
// even when lines were found).
int Grep(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr int kFound = 0, kNothing = 1, kTrouble = 2;
  TGrepRequest request;
  request.IgnoreCase = false;
  std::optional<std::string> pattern;
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    // After "--" every argument is positional, even one starting with "-"; a lone "-" is
    // positional as well, since short flags need a second character.
    if (options && a == "--") {
      options = false;
    } else if (options && a.size() > 1 && a[0] == '-' && a[1] != '-') {
      // Short flags, also run together ("-ri").
      for (size_t k = 1; k < a.size(); ++k) {
        switch (a[k]) {
          case 'r':
            request.SubDir = true;
            break;
          case 'i':
            request.IgnoreCase = true;
            break;
          case 'E':
            request.UseRegEx = true;
            break;
          default:
            err << "kelp-tool: unknown option -" << a[k] << "\n" << kUsageText;
            return kTrouble;
        }
      }
    } else if (options && a == "--include" && hasValue) {
      request.Filter = args[++i];
    } else if (options && a == "--encoding" && hasValue) {
      const std::optional<TFileCode> code = CodeOfName(args[++i], true);
      if (!code) {
        err << "kelp-tool: unknown encoding for --encoding: " << args[i] << "\n" << kUsageText;
        return kTrouble;
      }
      request.FileCode = *code;
    } else if (options && a.starts_with("--")) {
      err << "kelp-tool: unknown option " << a << "\n" << kUsageText;
      return kTrouble;
    } else if (!pattern) {
      pattern = a;
    } else {
      request.Paths.push_back(a);
    }
  }
  if (!pattern || request.Paths.empty()) {
    err << kUsageText;
    return kTrouble;
  }
  if (pattern->empty()) {
    err << "kelp-tool: empty pattern\n";
    return kTrouble;
  }
  request.Text = Utf8ToUtf16(*pattern);
  bool trouble = false;
  std::vector<std::string> paths;
  for (const std::string& path : request.Paths) {
    struct stat st;
    // Paths that stat cannot reach are reported and dropped; the search still runs on the others,
    // and the exit code at the end is 2.
    if (stat(path.c_str(), &st) != 0) {
      err << "kelp-tool: " << path << ": no such file or folder\n";
      trouble = true;
    } else {
      paths.push_back(path);
    }
  }
  request.Paths = paths;
  TGrepWalk walk(request);
  // A bad regular expression shows in ErrorText as soon as the walk is built, before Run reads any
  // file.
  if (!walk.ErrorText().empty()) {
    err << "kelp-tool: bad regular expression: " << Utf16ToUtf8(walk.ErrorText()) << "\n";
    return kTrouble;
  }
  TPrintRows rows(out);
  // stop is never set, so the walk runs to its end.
  const std::atomic<bool> stop{false};
  walk.Run(rows, stop);
  out.flush();
  if (trouble) return kTrouble;
  return rows.Count() > 0 ? kFound : kNothing;
}

}  // namespace

int RunKelpTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // With no arguments, or with an unknown command, the usage goes to err with code 2; --help or -h
  // print it to out with 0.
  if (args.empty()) {
    err << kUsageText;
    return kUsage;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "detect") return Detect(rest, out, err);
  if (args[0] == "convert") return Convert(rest, err);
  if (args[0] == "grep") return Grep(rest, out, err);
  if (args[0] == "--help" || args[0] == "-h") {
    out << kUsageText;
    return kOk;
  }
  err << kUsageText;
  return kUsage;
}

}  // namespace kelp
