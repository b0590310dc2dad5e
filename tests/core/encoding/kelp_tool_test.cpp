/*
 * Drives the command-line tool through RunKelpTool with argument lists, collecting its standard
 * output and error in string streams, on files written to a temporary directory. The detect,
 * convert and grep subcommands are each checked for their exact output and their exit code. The
 * codes checked are 0 for success, 1 when a file cannot be read or written, 2 for a usage error
 * (and for grep errors), and 3 when a conversion loses characters. For grep, 1 means nothing
 * matched.
 */
#include "kelp_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "core/encoding/temp_dir.h"

namespace kelp {
namespace {

class KelpToolTest : public testing_support::TempDirTest {
 protected:
  // Both streams are emptied first, so each assertion sees only the output of the call just made,
  // never that of an earlier one.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return RunKelpTool(args, out_, err_);
  }
  std::ostringstream out_, err_;
};

// Each file gives one line on standard output: its path, the encoding name, and the line end
// found, separated by tabs. A file with no line break reports "none", and plain ASCII reports
// "auto" rather than a fixed encoding.
TEST_F(KelpToolTest, DetectNamesEncodingAndLineEnds) {
  const std::string sjis = Write("sjis.txt", "\x93\xFA\x96\x7B\r\n\x8C\xEA\r\n");
  const std::string euc = Write("euc.txt", "\xC6\xFC\xCB\xDC\n");
  const std::string jis = Write("jis.txt", "\x1B$BF|K\\\x1B(B\r");
  const std::string utf8 = Write("utf8.txt", "\xE6\x97\xA5\r\n\xE6\x9C\xAC\n");
  const std::string bom = Write("bom.txt", "\xEF\xBB\xBFx");
  const std::string ascii = Write("ascii.txt", "plain\n");
  const std::string utf16 = Write("utf16.txt", std::string("\xFF\xFE"
                                                           "A\0\n\0",
                                                           6));
  EXPECT_EQ(Run({"detect", sjis, euc, jis, utf8, bom, ascii, utf16}), 0);
  EXPECT_EQ(out_.str(), sjis + "\tS-JIS\tCRLF\n" + euc + "\tEUC\tLF\n" + jis + "\tJIS\tCR\n" + utf8 +
                            "\tUTF8\tLF\n" + bom + "\tUTF8(BOM)\tnone\n" + ascii + "\tauto\tLF\n" + utf16 +
                            "\tUnicode\tLF\n");
  // A missing file makes the exit code 1 and is named on standard error, while the remaining files
  // are still reported.
  EXPECT_EQ(Run({"detect", Path("missing"), ascii}), 1);
  EXPECT_EQ(out_.str(), ascii + "\tauto\tLF\n");
  EXPECT_NE(err_.str().find("missing"), std::string::npos);
}

TEST_F(KelpToolTest, ConvertsWithLineEnds) {
  const std::string in = Write("in.txt", "\xC6\xFC\xCB\xDC\n\xB8\xEC\r\n");
  // The input mixes LF and CRLF, and --eol crlf rewrites both, so each line of the output ends in
  // 0D 0A.
  EXPECT_EQ(Run({"convert", "--from", "auto", "--to", "s-jis", "--eol", "crlf", in, Path("out.txt")}), 0);
  EXPECT_EQ(Read(Path("out.txt")), "\x93\xFA\x96\x7B\r\n\x8C\xEA\r\n");
  // Without --eol the line ends pass through unchanged. "Big Endian" writes the FE FF mark and
  // then two bytes per character, 16 bytes in all here.
  EXPECT_EQ(Run({"convert", "--from", "S-JIS", "--to", "Big Endian", Path("out.txt"), Path("be.txt")}), 0);
  EXPECT_EQ(Read(Path("be.txt")), std::string("\xFE\xFF\x65\xE5\x67\x2C\0\r\0\n\x8A\x9E\0\r\0\n", 16));
  // Auto-detection picks big-endian UTF-16 from the mark, and the mark itself is not copied into
  // the UTF-8 output.
  EXPECT_EQ(Run({"convert", "--from", "auto", "--to", "UTF8", "--eol", "lf", Path("be.txt"), Path("u.txt")}),
            0);
  EXPECT_EQ(Read(Path("u.txt")), "\xE6\x97\xA5\xE6\x9C\xAC\n\xE8\xAA\x9E\n");
  EXPECT_EQ(Run({"convert", "--from", "auto", "--to", "JIS", "--eol", "cr", in, Path("jis.txt")}), 0);
  // In JIS each line's kanji get their own escape pair, because the CR ends the run before the
  // next line begins.
  EXPECT_EQ(Read(Path("jis.txt")), "\x1B$BF|K\\\x1B(B\r\x1B$B8l\x1B(B\r");
}

TEST_F(KelpToolTest, WarnsAndExits3WhenCharactersAreLost) {
  const std::string in = Write("in.txt", "\xE2\x82\xAC 5 \xE3\x81\x82");  // "€ 5 あ" in UTF-8
  // The euro sign becomes byte 0x80 and あ becomes "?", which yields the warning and exit code 3;
  // the output file is still written.
  EXPECT_EQ(Run({"convert", "--from", "UTF8", "--to", "ASCII", in, Path("out.txt")}), 3);
  EXPECT_EQ(Read(Path("out.txt")), "\x80 5 ?");
  EXPECT_NE(err_.str().find("warning"), std::string::npos);
  EXPECT_EQ(Run({"convert", "--from", "UTF8", "--to", "EUC", in, Path("out.txt")}), 3);
  // UTF-7 can hold every character, so the exit code is 0 and standard error stays empty.
  EXPECT_EQ(Run({"convert", "--from", "UTF8", "--to", "UTF7", in, Path("out.txt")}), 0);
  EXPECT_EQ(err_.str(), "");
}

// Text typed on Linux (the JIS standard's wave dash, minus and cent sign)
// converts to the legacy encodings without a warning, and a UTF-8 text that a
// Shift_JIS reading would also fit is detected as UTF-8.
TEST_F(KelpToolTest, LinuxTextConvertsAndIsDetected) {
  const std::string in = Write("linux.txt",
                               "10\xE3\x80\x9C"
                               "12 \xE2\x88\x92\xC2\xA2\n");  // "10〜12 −¢"
  const struct {
    const char* to;
    std::string bytes;
  } cases[] = {
      {"S-JIS",
       "10\x81\x60"
       "12 \x81\x7C\x81\x91\n"},
      {"EUC",
       "10\xA1\xC1"
       "12 \xA1\xDD\xA1\xF1\n"},
      {"JIS", "10\x1B$B!A\x1B(B12 \x1B$B!]!q\x1B(B\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run({"convert", "--from", "auto", "--to", c.to, in, Path("out.txt")}), 0) << c.to;
    EXPECT_EQ(Read(Path("out.txt")), c.bytes) << c.to;
    // No warning appears, since the JIS-standard code points have cells in all three encodings.
    EXPECT_EQ(err_.str(), "") << c.to;
  }
  const std::string google = Write("google.txt", "Google\xE2\x80\x99s terms\n");
  // Its only non-ASCII bytes are the three of a right single quotation mark, and they are taken as
  // UTF-8.
  EXPECT_EQ(Run({"detect", google}), 0);
  EXPECT_EQ(out_.str(), google + "\tUTF8\tLF\n");
}

// The candidates, best first, after the reader's choice and its confidence;
// the same as JSON for scripts.
TEST_F(KelpToolTest, DetectWithCandidates) {
  // "한국어 문서입니다." in EUC-KR: the reader takes it for EUC-JP.
  const std::string korean =
      Write("ko.txt", "\xC7\xD1\xB1\xB9\xBE\xEE \xB9\xAE\xBC\xAD\xC0\xD4\xB4\xCF\xB4\xD9.\n");
  const std::string ascii = Write("ascii.txt", "plain\n");
  EXPECT_EQ(Run({"detect", "--candidates", korean, ascii}), 0);
  const std::string text = out_.str();
  // With --candidates the verdict gains "unsure" or "sure", and the candidates follow, best first.
  // The Korean text is read as EUC, yet EUC-KR heads the list.
  EXPECT_TRUE(text.starts_with(korean + "\tEUC\tLF\tunsure\n\tEUC-KR\t")) << text;
  const size_t asciiAt = text.find(ascii + "\tauto\tLF\tsure\n");
  ASSERT_NE(asciiAt, std::string::npos) << text;
  // 13 candidate lines per file, each "\tNAME\tSCORE".
  const std::string first = text.substr(0, asciiAt);
  // The count is 14 newlines: one for the verdict line plus 13 for the candidate lines.
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 14);
  for (const char* name : {"\tS-JIS\t", "\tUnicode\t", "\tBig Endian\t", "\tUTF8(BOM)\t", "\tUTF7\t",
                           "\tUTF8\t", "\tEUC\t", "\tJIS\t", "\tASCII\t", "\tBIG5\t", "\tGB2312\t"})
    EXPECT_NE(first.find(name), std::string::npos) << name;

  // In JSON a file that cannot be read becomes an object with an "error" key in the array, and the
  // exit code is still 1.
  EXPECT_EQ(Run({"detect", "--candidates", "--json", korean, Path("missing")}), 1);
  const std::string json = out_.str();
  EXPECT_TRUE(
      json.starts_with("[\n  {\"file\": \"" + korean +
                       "\", \"encoding\": \"EUC\", \"lineEnd\": \"LF\", \"nul\": false, \"sure\": false, "
                       "\"candidates\": [{\"encoding\": \"EUC-KR\", \"score\": "))
      << json;
  // Candidate names may be non-ASCII and are written in the JSON as UTF-8.
  EXPECT_NE(json.find("\"encoding\": \"キリル(1251)\", \"score\": "), std::string::npos) << json;
  EXPECT_TRUE(
      json.ends_with("]},\n  {\"file\": \"" + Path("missing") + "\", \"error\": \"cannot read\"}\n]\n"))
      << json;

  EXPECT_EQ(Run({"detect", "--json", ascii}), 0);
  // Without --candidates the "sure" and "candidates" keys are left out.
  EXPECT_EQ(out_.str(), "[\n  {\"file\": \"" + ascii +
                            "\", \"encoding\": \"auto\", \"lineEnd\": \"LF\", \"nul\": false}\n]\n");
  // Names are escaped; bytes that are not UTF-8 become U+FFFD.
  const std::string odd = Write("a\"b\\c\xFF.txt", "x");
  EXPECT_EQ(Run({"detect", "--json", odd}), 0);
  // The quote and the backslash are escaped, and the invalid byte 0xFF is printed as the three
  // bytes of U+FFFD.
  EXPECT_NE(out_.str().find("a\\\"b\\\\c\xEF\xBF\xBD.txt"), std::string::npos) << out_.str();
  // An unknown option such as the misspelled "--candidate" is a usage error, not a file name.
  EXPECT_EQ(Run({"detect", "--candidate", ascii}), 2);
}

TEST_F(KelpToolTest, UsageErrors) {
  const std::string in = Write("in.txt", "x");
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"detect"},
      {"frobnicate"},
      {"convert", "--from", "auto", "--to", "auto", in, Path("o")},  // "auto" is for reading only
      {"convert", "--from", "latin9", "--to", "UTF8", in, Path("o")},
      {"convert", "--from", "auto", "--to", "UTF8", "--eol", "crcr", in, Path("o")},
      {"convert", "--from", "auto", "--to", "UTF8", in},
      {"convert", "--to", "UTF8", in, Path("o")},
      {"convert", "--from", "auto", "--to", "UTF8", "--force", in, Path("o")},
  };
  // Every bad argument list exits with 2, before any file is read or written.
  for (const auto& args : bad) EXPECT_EQ(Run(args), 2) << testing::PrintToString(args);
  EXPECT_EQ(Run({"convert", "--from", "auto", "--to", "UTF8", Path("missing"), Path("o")}), 1);
  // An output path whose directory does not exist counts as an I/O failure with code 1, not as a
  // usage error.
  EXPECT_EQ(Run({"convert", "--from", "auto", "--to", "UTF8", in, Path("no/such/o")}), 1);
}

// grep: path:line:text in UTF-8 from files in their own encodings, in the
// order found, and grep's exit codes.
TEST_F(KelpToolTest, GrepPrintsRowsAndExitsAsGrepDoes) {
  Write("a_sjis.txt",
        "\x8C\x9F\x8D\xF5\x82\xC6\x8C\x9F\x8D\xF5\r\n\x93\xFA\x96\x7B\r\n");  // 検索と検索 / 日本
  Write("b_euc.txt", "\xC6\xFC\xCB\xDC\n\xB8\xA1\xBA\xF7\n");                 // 日本 / 検索
  Write("c_jis.txt", "x\r\n\x1B$B8!:w\x1B(B\r\n");                            // x / 検索
  Write("d_utf7.txt", "+aRx9Ig- +ZeVnLA-\n");                                 // 検索 日本
  Write("e_utf16.txt", std::string("\xFF\xFE\x1C\x69\x22\x7D", 6));           // 検索, no line end
  Write("f.log", "\xE6\xA4\x9C\xE7\xB4\xA2\n");                               // 検索 in UTF-8
  std::filesystem::create_directories(Path("sub"));
  Write("sub/g.txt", "Kelp \xE6\xA4\x9C\xE7\xB4\xA2\n");
  const std::string d = dir_.string();
  EXPECT_EQ(Run({"grep", "検索", d}), 0);
  // Without -r the sub directory is not entered, and files with any extension are searched. A line
  // is printed once even when it matches twice, and a last line with no line end is still matched.
  EXPECT_EQ(out_.str(), d + "/a_sjis.txt:1:検索と検索\n" + d + "/b_euc.txt:2:検索\n" + d +
                            "/c_jis.txt:2:検索\n" + d + "/d_utf7.txt:1:検索 日本\n" + d +
                            "/e_utf16.txt:1:検索\n" + d + "/f.log:1:検索\n");
  // Matching is case-sensitive by default, so "Kelp" fails ^kelp and the exit code is 1 for no
  // match.
  EXPECT_EQ(Run({"grep", "-r", "--include", "*.txt", "-E", "^kelp", d}), 1);
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(Run({"grep", "-ri", "--include", "*.txt", "-E", "^kelp", d}), 0);
  EXPECT_EQ(out_.str(), d + "/sub/g.txt:1:Kelp 検索\n");
  // A fixed encoding reads every file with it: only the Shift_JIS one has the text then.
  EXPECT_EQ(Run({"grep", "--encoding", "s-jis", "日本", d}), 0);
  // Read as Shift_JIS, the bytes of the other files no longer spell 日本.
  EXPECT_EQ(out_.str(), d + "/a_sjis.txt:2:日本\n");
  // Errors: a bad expression, an unknown option or encoding, a missing path
  // (the others are still searched, and the exit code is 2).
  EXPECT_EQ(Run({"grep", "-E", "(", d}), 2);
  // The bad pattern is reported on standard error.
  EXPECT_NE(err_.str().find("regular expression"), std::string::npos);
  EXPECT_EQ(Run({"grep", "-x", "a", d}), 2);
  EXPECT_EQ(Run({"grep", "--encoding", "klingon", "a", d}), 2);
  EXPECT_EQ(Run({"grep", "検索"}), 2);
  EXPECT_EQ(Run({"grep", "日本", Path("missing"), Path("b_euc.txt")}), 2);
  // The missing path yields exit code 2, but the match in the remaining file is still printed.
  EXPECT_EQ(out_.str(), Path("b_euc.txt") + ":1:日本\n");
  EXPECT_NE(err_.str().find("missing"), std::string::npos);
}

}  // namespace
}  // namespace kelp
