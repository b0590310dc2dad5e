#include "grep/grep_walk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "grep/file_mask.h"

namespace kelp {

namespace {

enum class Kind { kFile, kFolder, kOther };

Kind KindOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return Kind::kOther;
  if (S_ISREG(st.st_mode)) return Kind::kFile;
  if (S_ISDIR(st.st_mode)) return Kind::kFolder;
  return Kind::kOther;
}

struct Entry {
  std::string name;
  unsigned char type;  // d_type
};

}  // namespace

TGrepWalk::TGrepWalk(const TGrepRequest& request)
    : FRequest(request), FSearch(request.Text, request.IgnoreCase, request.UseRegEx, request.FileCode) {}

void TGrepWalk::Run(TGrepSink& sink, const std::atomic<bool>& stop) {
  FVisited.clear();
  FFiles = 0;
  if (!ErrorText().empty() || FRequest.Text.empty()) return;
  for (const std::string& path : FRequest.Paths) {
    if (stop.load(std::memory_order_relaxed)) return;
    switch (KindOf(path)) {
      case Kind::kFile:
        ++FFiles;
        FSearch.SearchFile(path, sink, stop);
        break;
      case Kind::kFolder:
        WalkFolder(path, sink, stop);
        break;
      case Kind::kOther:
        break;
    }
  }
}

void TGrepWalk::WalkFolder(const std::string& dir, TGrepSink& sink, const std::atomic<bool>& stop) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  struct stat st;
  if (fstat(dirfd(d), &st) != 0 ||
      !FVisited.emplace(static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)).second) {
    closedir(d);
    return;
  }
  std::vector<Entry> entries;
  while (const dirent* e = readdir(d)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back(Entry{std::string(name), e->d_type});
  }
  closedir(d);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

  const std::string prefix = !dir.empty() && dir.back() == '/' ? dir : dir + "/";
  std::vector<std::string> folders;
  for (const Entry& e : entries) {
    if (stop.load(std::memory_order_relaxed)) return;
    const std::string path = prefix + e.name;
    Kind kind = e.type == DT_REG ? Kind::kFile : e.type == DT_DIR ? Kind::kFolder : Kind::kOther;
    if (e.type == DT_LNK || e.type == DT_UNKNOWN) kind = KindOf(path);
    if (kind == Kind::kFolder) {
      if (FRequest.SubDir) folders.push_back(path);
      continue;
    }
    if (kind != Kind::kFile || !MaskMatches(FRequest.Filter, e.name)) continue;
    ++FFiles;
    FSearch.SearchFile(path, sink, stop);
  }
  for (const std::string& folder : folders) {
    if (stop.load(std::memory_order_relaxed)) return;
    WalkFolder(folder, sink, stop);
  }
}

std::u16string RunGrep(const TGrepRequest& request, TGrepSink& sink, const std::atomic<bool>& stop) {
  TGrepWalk walk(request);
  walk.Run(sink, stop);
  return walk.ErrorText();
}

}  // namespace kelp
