/*
 * Holds each syntax mode's file extensions and keyword lists, plus one process-wide table of the
 * fifteen modes. Table() builds that table on first use. It creates each mode through Create, so
 * the keyword lists exist, and then gives each mode its default extensions. ModeOf and
 * HighlightModeOf map between mode numbers and those objects. ModeFromPath takes a name's
 * extension through PathExtension and asks the non-default modes in turn whether they have it.
 */
#include "syntax/notepad_mode.h"

#include <array>

#include "syntax/modes.h"

namespace kelp {

// The extension list starts empty, so HasExt is false until SetFileExts runs.
TNotePadMode::TNotePadMode()
    : FFileExtList(std::make_unique<TReserveList>(std::vector<std::u16string>{}, false)) {}

void TNotePadMode::SetLists(std::unique_ptr<TReserveList> first, std::unique_ptr<TReserveList> second,
                            std::unique_ptr<TReserveList> third) {
  // A null list is replaced by an empty default list, so the three list accessors can always
  // dereference.
  FReserveList = first ? std::move(first) : std::make_unique<TReserveList>();
  FReserve2List = second ? std::move(second) : std::make_unique<TReserveList>();
  FReserve3List = third ? std::move(third) : std::make_unique<TReserveList>();
}

std::u16string TNotePadMode::GetDefExt() const {
  if (ExtCount() == 0) return {};
  std::u16string e = GetExts(0);
  // Only one leading dot is removed, so ".cpp" gives "cpp".
  if (!e.empty() && e[0] == u'.') e.erase(0, 1);
  return e;
}

std::u16string TNotePadMode::FileExts() const {
  std::u16string out;
  for (int64_t i = 0; i < ExtCount(); ++i) {
    if (i > 0) out += u';';
    out += GetExts(i);
  }
  return out;
}

void TNotePadMode::SetFileExts(std::u16string_view Value) {
  std::vector<std::u16string> entries;
  std::u16string cur;
  // close() keeps items in order, including duplicates, and adds a dot only where one is missing.
  // Empty items from ";;" or a trailing ";" add nothing. For example, "C;.CPP;;h" becomes ".c",
  // ".cpp" and ".h".
  auto close = [&] {
    if (cur.empty()) return;
    if (cur[0] != u'.') cur.insert(cur.begin(), u'.');
    entries.push_back(std::move(cur));
    cur.clear();
  };
  for (char16_t c : Value) {
    if (c == u';') {
      close();
    } else {
      // Adding 32 lowers ASCII capitals only; all other characters are stored as typed.
      cur += (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    }
  }
  close();
  FFileExtList = std::make_unique<TReserveList>(std::move(entries), false);
}

std::u16string_view DefaultModeExts(THighlightMode mode) {
  // Indexed by THighlightMode. The default mode's entry is empty, so ModeFromPath never picks that
  // mode by extension.
  static constexpr std::u16string_view kDefaultExts[kHighlightModeCount] = {u"",
                                                                            u".htm;.html;.php;.xml",
                                                                            u".cs",
                                                                            u".pas;.dpr;.dpk",
                                                                            u".js",
                                                                            u".vbs",
                                                                            u".py;.pys",
                                                                            u".c;.cpp;.h;.hpp",
                                                                            u".java;.class;.jsl",
                                                                            u".cgi;.pl;.pls;.pm;.pod",
                                                                            u".rb",
                                                                            u".vb",
                                                                            u".css",
                                                                            u".bat",
                                                                            u".uws"};
  const auto i = static_cast<size_t>(mode);
  // A value past the table gives an empty list.
  return i < std::size(kDefaultExts) ? kDefaultExts[i] : std::u16string_view();
}

namespace {

struct ModeTable {
  std::array<std::unique_ptr<TNotePadMode>, kHighlightModeCount> modes;
  ModeTable() {
    modes[hmDefault] = TNotePadMode::Create<TModeDefault>();
    modes[hmHtml] = TNotePadMode::Create<TModeHtml>();
    modes[hmCSharp] = TNotePadMode::Create<TModeCSharp>();
    modes[hmDelphi] = TNotePadMode::Create<TModeDelphi>();
    modes[hmJScript] = TNotePadMode::Create<TModeJScript>();
    modes[hmVBScript] = TNotePadMode::Create<TModeVBScript>();
    modes[hmPython] = TNotePadMode::Create<TModePython>();
    modes[hmCpp] = TNotePadMode::Create<TModeCpp>();
    modes[hmJava] = TNotePadMode::Create<TModeJava>();
    modes[hmPerl] = TNotePadMode::Create<TModePerl>();
    modes[hmRuby] = TNotePadMode::Create<TModeRuby>();
    modes[hmVisualBasic] = TNotePadMode::Create<TModeVisualBasic>();
    modes[hmCss] = TNotePadMode::Create<TModeCss>();
    modes[hmBat] = TNotePadMode::Create<TModeBat>();
    modes[hmUwsc] = TNotePadMode::Create<TModeUwsc>();
    // Runs after every mode exists, so each mode starts with its defaults from DefaultModeExts.
    for (int i = 0; i < kHighlightModeCount; ++i)
      modes[static_cast<size_t>(i)]->SetFileExts(DefaultModeExts(static_cast<THighlightMode>(i)));
  }
};

// A function-local static builds the table once, on the first call, and C++ makes that
// initialization thread-safe.
ModeTable& Table() {
  static ModeTable table;
  return table;
}

}  // namespace

TNotePadMode& ModeOf(int mode) {
  // 0, negative and too-large numbers all give the default mode; for example, 15 gives hmDefault.
  if (mode < 1 || mode >= kHighlightModeCount) mode = hmDefault;
  return *Table().modes[static_cast<size_t>(mode)];
}

// Mode objects are compared by address, so only the table's own objects are recognised.
THighlightMode HighlightModeOf(const TNotePadMode* mode) {
  const ModeTable& t = Table();
  for (int i = 0; i < kHighlightModeCount; ++i)
    if (t.modes[static_cast<size_t>(i)].get() == mode) return static_cast<THighlightMode>(i);
  return hmDefault;
}

std::u16string PathExtension(std::u16string_view pathName) {
  // The extension begins at the last "." after the last folder separator.
  const size_t pos = pathName.find_last_of(u"/.");
  if (pos == std::u16string_view::npos || pathName[pos] != u'.') return {};
  return std::u16string(pathName.substr(pos));
}

THighlightMode ModeFromPath(std::u16string_view pathName) {
  const std::u16string ext = PathExtension(pathName);
  if (!ext.empty()) {
    // Modes are asked from hmHtml upward and the first match wins, so an extension listed in two
    // modes goes to the lower-numbered one.
    for (int m = hmHtml; m < kHighlightModeCount; ++m)
      if (ModeOf(m).HasExt(ext)) return static_cast<THighlightMode>(m);
  }
  // The HTML fallback for names ending in "]" applies only when no extension matched and the name
  // is longer than three characters.
  if (pathName.size() > 3 && pathName.back() == u']') return hmHtml;
  return hmDefault;
}

}  // namespace kelp
