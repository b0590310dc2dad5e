// Grep over a generated folder tree of Japanese text in four encodings,
// against ripgrep and GNU grep in the same run on the UTF-8 files of the same
// tree (the only ones they can read), and the rows found over the whole tree
// against the lines planted there. Each side takes the best of seven warm
// runs, taking turns with the peer; ratios are our time over the peer's
// (lower is better).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/utf.h"
#include "encoding/text_file.h"
#include "grep/grep_walk.h"
#include "harness.h"

namespace {

using kelp::bench::Report;
using kelp::bench::Target;

constexpr char16_t kLiteral[] = u"検索条件";
constexpr char16_t kExpression[] = u"[ァ-ヶー]{5,}";

// Real-looking Japanese and ASCII: no run of five katakana and no kLiteral
// of their own, so that the planted lines are all the hits there are.
const std::u16string_view kPhrases[] = {u"吾輩は猫である。",
                                        u"名前はまだ無い。",
                                        u"どこで生れたかとんと見当がつかぬ。",
                                        u"Kelp けるぷ version 1.2.3: ",
                                        u"日本語の文章を編集します。",
                                        u"東京都千代田区 1-2-3、電話 03-1234-5678。",
                                        u"ＡＢＣ全角英字とカタカナ、ひらがな。",
                                        u"int main() { return 0; } // source code ",
                                        u"エディタで文字列を探す。",
                                        u"行番号とルーラー。",
                                        u"漢字かな交じり文の段落です。",
                                        u"検索と置換、"};

struct Encoding {
  const char* suffix;
  kelp::TFileCode code;
  std::u16string_view eol;
};
// 60 % UTF-8, 20 % Shift_JIS, 10 % EUC-JP, 10 % UTF-16LE with a mark, by file number.
const Encoding kEncodings[] = {{".u8.txt", kelp::fcUTF8U, u"\n"},
                               {".sj.txt", kelp::fcANSI, u"\r\n"},
                               {".euc.txt", kelp::fcEUC, u"\n"},
                               {".u16.txt", kelp::fcUNICODE, u"\r\n"}};
const Encoding& EncodingOf(size_t file) {
  const size_t k = file % 10;
  return k < 6 ? kEncodings[0] : k < 8 ? kEncodings[1] : k < 9 ? kEncodings[2] : kEncodings[3];
}

using PlantSet = std::set<std::pair<std::string, int64_t>>;  // path, 0-based line

struct Tree {
  std::string root;
  size_t bytes = 0, files = 0;
  PlantSet literal, expression;  // the lines planted with each
};

// About `total` bytes in `files` files, three folder levels deep.
Tree MakeTree(size_t files, size_t total) {
  Tree tree;
  std::string pattern = (std::filesystem::temp_directory_path() / "kelp_grep_bench_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return tree;
  tree.root = pattern;
  std::mt19937 rng(2026);
  const size_t perFile = total / files;
  for (size_t i = 0; i < files; ++i) {
    const Encoding& enc = EncodingOf(i);
    const std::string dir = tree.root + "/d" + std::to_string(i % 8) + "/e" + std::to_string(i / 8 % 10) +
                            "/f" + std::to_string(i / 80 % 5);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/t" + std::to_string(i) + enc.suffix;
    std::u16string text;
    int64_t line = 0;
    // Characters for perFile bytes: this text takes about 2.3 bytes a
    // character in UTF-8, 1.75 in Shift_JIS and EUC-JP, 2 in UTF-16.
    const size_t units = enc.code == kelp::fcUNICODE ? perFile / 2
                         : enc.code == kelp::fcUTF8U ? perFile * 10 / 23
                                                     : perFile * 4 / 7;
    while (text.size() < units) {
      const int phrases = 2 + static_cast<int>(rng() % 5);
      for (int k = 0; k < phrases; ++k) text += kPhrases[rng() % std::size(kPhrases)];
      const unsigned roll = rng() % 1000;
      if (roll < 3) {
        text += kLiteral;
        tree.literal.emplace(path, line);
      } else if (roll < 5) {
        text += u" プログラミング ";
        tree.expression.emplace(path, line);
      }
      text += enc.eol;
      ++line;
    }
    const std::string bytes = kelp::EncodeText(text, enc.code);
    std::ofstream(path, std::ios::binary) << bytes;
    tree.bytes += bytes.size();
    ++tree.files;
  }
  return tree;
}

class CountRows : public kelp::TGrepSink {
 public:
  void AddRow(kelp::TGrepRow&& row) override { rows.emplace_back(std::move(row.Path), row.Line); }
  std::vector<std::pair<std::string, int64_t>> rows;
};

std::vector<std::pair<std::string, int64_t>> KelpRows(const std::string& root, std::u16string_view text,
                                                      bool regex, const char* mask) {
  kelp::TGrepRequest request;
  request.Text = std::u16string(text);
  request.Paths = {root};
  request.Filter = mask;
  request.SubDir = true;
  request.IgnoreCase = false;
  request.UseRegEx = regex;
  CountRows sink;
  const std::atomic<bool> stop{false};
  kelp::RunGrep(request, sink, stop);
  return std::move(sink.rows);
}

// Runs a shell command and sums the numbers after the last ':' of each line
// of its output (the per-file counts of "-c").
long long SumCounts(const std::string& command) {
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return -1;
  long long sum = 0;
  char line[4096];
  while (std::fgets(line, sizeof line, p) != nullptr) {
    const char* colon = std::strrchr(line, ':');
    sum += std::atoll(colon != nullptr ? colon + 1 : line);
  }
  return pclose(p) == -1 ? -1 : sum;
}

// The best of seven runs of each, the two taking turns, so that both meet the
// same load of a shared machine; a first run of each warms the page cache.
std::pair<double, double> BestOfBoth(const std::function<void()>& ours, const std::function<void()>& peer) {
  ours();
  peer();
  double a = 1e30, b = 1e30;
  for (int i = 0; i < 7; ++i) {
    a = std::min(a, kelp::bench::Seconds(ours));
    b = std::min(b, kelp::bench::Seconds(peer));
  }
  return {a, b};
}

bool Have(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

size_t CountIn(const std::vector<std::pair<std::string, int64_t>>& rows, const PlantSet& planted,
               size_t& extra) {
  size_t found = 0;
  extra = 0;
  for (const auto& r : rows) (planted.count(r) ? found : extra)++;
  return found;
}

size_t Utf8Planted(const PlantSet& planted) {
  return static_cast<size_t>(std::count_if(planted.begin(), planted.end(),
                                           [](const auto& p) { return p.first.ends_with(".u8.txt"); }));
}

}  // namespace

KELP_BENCH(GrepTree) {
  const size_t files = opts.quick ? 2000 : 20000;
  const size_t total = opts.quick ? (30u << 20) : (300u << 20);
  const Tree tree = MakeTree(files, total);
  if (tree.root.empty()) {
    std::printf("grep: cannot make the tree\n");
    return;
  }
  std::printf("grep tree: %zu files, %.1f MB, %zu literal and %zu expression lines planted\n", tree.files,
              static_cast<double>(tree.bytes) / (1 << 20), tree.literal.size(), tree.expression.size());
  const std::string root = tree.root;
  const std::string literal8 = kelp::Utf16ToUtf8(kLiteral);
  const std::string expression8 = kelp::Utf16ToUtf8(kExpression);

  // The whole tree: every planted line in every encoding, and nothing else.
  struct {
    const char* name;
    std::u16string_view text;
    bool regex;
    const PlantSet& planted;
    std::string rgArgs;
  } kinds[] = {{"literal", kLiteral, false, tree.literal, "-F '" + literal8 + "'"},
               {"regex", kExpression, true, tree.expression, "'" + expression8 + "'"}};
  const bool rg = Have("rg");
  for (const auto& k : kinds) {
    const auto rows = KelpRows(root, k.text, k.regex, "*.*");
    size_t extra = 0;
    const size_t found = CountIn(rows, k.planted, extra);
    const std::string name = std::string("grep_tree_") + k.name;
    Report({name + "_found", static_cast<double>(found), "rows", "planted",
            static_cast<double>(k.planted.size()), Target{Target::kAtLeast, 1.0, true}});
    Report({name + "_extra", static_cast<double>(extra), "rows", "", 0, Target{Target::kAtMost, 0, false}});
    if (rg) {
      const long long rgRows = SumCounts("rg -c --no-messages " + k.rgArgs + " '" + root + "'");
      Report({name + "_rg_found", static_cast<double>(rgRows), "rows", "planted",
              static_cast<double>(k.planted.size()), std::nullopt});
    }
  }

  // The UTF-8 files only, timed against the peers.
  const std::string utf8Glob = "*.u8.txt";
  for (const auto& k : kinds) {
    size_t rows = 0;
    const auto kelp = [&] { rows = KelpRows(root, k.text, k.regex, utf8Glob.c_str()).size(); };
    const std::string name = std::string("grep_utf8_") + k.name;
    if (rg) {
      long long rgRows = 0;
      const std::string cmd = "rg -c --no-messages -g '" + utf8Glob + "' " + k.rgArgs + " '" + root + "'";
      const auto [ours, peer] = BestOfBoth(kelp, [&] { rgRows = SumCounts(cmd); });
      std::printf("%s: kelp %zu rows, rg %lld rows, %zu planted\n", name.c_str(), rows, rgRows,
                  Utf8Planted(k.planted));
      Report({name + "_vs_rg", ours * 1e3, "ms", "rg", peer * 1e3,
              Target{Target::kAtMost, k.regex ? 2.0 : 1.5, true}});
    } else {
      std::printf("%s_vs_rg: rg is not installed (apt-get install ripgrep)\n", name.c_str());
    }
    if (!k.regex) {
      long long grepRows = 0;
      const std::string cmd =
          "LC_ALL=C.UTF-8 grep -r -F -c --include='" + utf8Glob + "' '" + literal8 + "' '" + root + "'";
      const auto [ours, peer] = BestOfBoth(kelp, [&] { grepRows = SumCounts(cmd); });
      std::printf("%s: kelp %zu rows, grep %lld rows, %zu planted\n", name.c_str(), rows, grepRows,
                  Utf8Planted(k.planted));
      Report({name + "_vs_grep", ours * 1e3, "ms", "grep", peer * 1e3, Target{Target::kAtMost, 1.0, true}});
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}
