/*
 * Implements the harness declared in harness.h. Each KELP_BENCH registers itself into a registry
 * built on first use. Report formats a figure's line, checks it against its target and counts
 * misses for MissCount. The other helpers reduce timing samples and read the process's memory
 * figures from rusage and /proc.
 */
#include "harness.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace kelp::bench {

namespace {
int g_misses = 0;
}

// A function-local static, so registrars that run during other files' static initialization find
// the vector already built, whatever order those files initialize in.
std::vector<Registered>& Registry() {
  static std::vector<Registered> r;
  return r;
}

Registrar::Registrar(const char* name, BenchFn fn) { Registry().push_back({name, fn}); }

bool Report(const Figure& f) {
  std::string line = f.name + "  " + std::to_string(f.value) + "  " + f.unit;
  double ratio = 0;
  if (!f.peer.empty()) {
    // A zero peer value gives a ratio of 0, so a ratio target of kAtMost passes.
    ratio = f.peer_value != 0 ? f.value / f.peer_value : 0;
    char buf[160];
    std::snprintf(buf, sizeof buf, "  peer=%s %g ratio=%.3f", f.peer.c_str(), f.peer_value, ratio);
    line += buf;
  }
  bool ok = true;
  if (f.target) {
    const double x = f.target->on_ratio ? ratio : f.value;
    ok = f.target->kind == Target::kAtMost ? x <= f.target->limit : x >= f.target->limit;
    char buf[120];
    std::snprintf(buf, sizeof buf, "  target %s%s%g %s", f.target->on_ratio ? "ratio" : "",
                  f.target->kind == Target::kAtMost ? "<=" : ">=", f.target->limit, ok ? "PASS" : "MISS");
    line += buf;
    if (!ok) ++g_misses;
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  return ok;
}

double Quantile(std::vector<double>& samples, double q) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  // Nearest rank: for 20 samples and q = 0.5, llround(9.5) = 10, so samples[10] is returned.
  const auto i = static_cast<size_t>(std::llround(q * static_cast<double>(samples.size() - 1)));
  return samples[std::min(i, samples.size() - 1)];
}

long long PeakRssBytes() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  // On Linux, ru_maxrss is in kilobytes.
  return static_cast<long long>(ru.ru_maxrss) * 1024;
}

std::u16string JapaneseText(size_t units) {
  const std::u16string para =
      u"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。"
      u"Kelp けるぷ version 1.2.3: テキストエディタ、日本語の文章を編集します。\r\n"
      u"東京都千代田区 1-2-3、電話 03-1234-5678。ＡＢＣ全角英字とカタカナ、ひらがな。\r\n"
      u"int main() { return 0; } // source code lines are mixed in\r\n";
  std::u16string text;
  text.reserve(units + para.size());
  while (text.size() < units) text += para;
  return text;
}

int MissCount() { return g_misses; }

long StatusKB(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(key);
  while (std::getline(f, line))
    if (line.compare(0, n, key) == 0) return std::stol(line.substr(n + 1));
  return 0;
}

void ResetPeak() {
  std::ofstream f("/proc/self/clear_refs");
  // Writing 5 resets the process's peak resident size (VmHWM) to its current size.
  f << "5";
}

}  // namespace kelp::bench
