#pragma once
// Finds a byte string in bytes. Sixteen positions are tried at a time by two
// of the needle's bytes, those least likely in Japanese and ASCII text; each
// position where both agree is then compared whole.

#include <cstddef>
#include <string>

namespace kelp {

class TByteFinder {
 public:
  void SetNeedle(std::string needle);
  const std::string& Needle() const { return FNeedle; }

  // The first occurrence in [from, end), or null. An empty needle is never found.
  const char* Find(const char* from, const char* end) const;

 private:
  // Tries 32 positions at a time from s; the match, or where it stopped.
  const char* FindWide(const char* s, const char* end) const;

  std::string FNeedle;
  size_t FFirst = 0, FSecond = 0;  // the two bytes tried first
};

}  // namespace kelp
