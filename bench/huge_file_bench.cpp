// Opening a huge Shift_JIS file (1 GB; 256 MB with --quick) through the main
// window: the document window reads and decodes it on a worker with its load
// bar while the event loop runs, then wraps it at the window edge and paints
// the first frame. Against iconv's CP932 decode alone of the same bytes in
// the same run, and the peak memory of the open against the size of the text
// in UTF-16. The file is made for the run and removed after it.
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "app/shell/kelp22_form.h"
#include "app/view/wnotepad.h"
#include "harness.h"

namespace {

using kelp::bench::Report;
using kelp::bench::ResetPeak;
using kelp::bench::StatusKB;
using kelp::bench::Seconds;
using kelp::bench::Target;

// 16 MB of Shift_JIS prose ending at a line end, the same every run.
std::string ShiftJisBlock() {
  const std::u16string text = kelp::bench::JapaneseText(size_t{10} << 20);
  std::string out(text.size() * 2, '\0');
  iconv_t cd = iconv_open("CP932", "UTF-16LE");
  char* src = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
  char* dst = out.data();
  size_t srcLeft = text.size() * 2, dstLeft = out.size();
  iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  out.resize(out.rfind('\n') + 1);
  return out;
}

// Writes blocks until the file holds `size` bytes or a little more.
bool WriteHugeFile(const std::string& path, size_t size) {
  const std::string block = ShiftJisBlock();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t written = 0; ok && written < size; written += block.size())
    ok = write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size());
  return close(fd) == 0 && ok;
}

// iconv's CP932 decode of the whole file, read into memory first (the read
// is not timed); answers the seconds and the code units.
double IconvDecodeSeconds(const std::string& path, size_t& units) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return Seconds([&] {
    std::u16string out(bytes.size(), u'\0');
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    char* src = bytes.data();
    char* dst = reinterpret_cast<char*>(out.data());
    size_t srcLeft = bytes.size(), dstLeft = out.size() * 2;
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    units = out.size() - dstLeft / 2;
  });
}

}  // namespace

KELP_BENCH(OpenHugeShiftJisFile) {
  const size_t size = opts.quick ? (size_t{256} << 20) : (size_t{1} << 30);
  QTemporaryDir home;
  const std::string path = (home.path() + "/huge_sjis.txt").toStdString();
  if (!WriteHugeFile(path, size)) {
    std::printf("huge open bench: cannot write %s\n", path.c_str());
    return;
  }
  size_t units = 0;
  const double peer = IconvDecodeSeconds(path, units);

  const QByteArray oldData = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
  double ours = 0;
  double peakRatio = 0;
  int64_t loaded = 0;
  {
    kelp::TKelp22Start start;
    start.UseProgramPaths = false;
    start.Paths.IniPath = (home.path() + "/kelp.ini").toStdString();
    start.Paths.HisPath = (home.path() + "/kelp.his").toStdString();
    kelp::TKelp22Form form(start);
    form.resize(1920, 1080);
    form.show();
    QApplication::processEvents();
    const long before = StatusKB("VmRSS:");
    ResetPeak();
    ours = Seconds([&] {
      kelp::TwNotePad* e = form.MMAcceptFile(std::u16string(path.begin(), path.end()), kelp::fcNONE);
      if (e != nullptr) {
        loaded = e->TextLength();
        e->RenderView();
      }
    });
    peakRatio = static_cast<double>(StatusKB("VmHWM:") - before) * 1024.0 / (static_cast<double>(units) * 2.0);
  }
  if (oldData.isEmpty()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", oldData);
  }
  unlink(path.c_str());
  if (loaded <= 0) std::printf("huge open bench: nothing was loaded\n");
  const std::string name = std::string("open_sjis_") + (opts.quick ? "256mb" : "1gb");
  Report({name + "_worker_through_main_window_ms", ours * 1e3, "ms", "iconv CP932 decode", peer * 1e3,
          Target{Target::kAtMost, 1.5, true}});
  Report({name + "_peak_memory_per_utf16", peakRatio, "x UTF-16 size", "", 0, Target{Target::kAtMost, 2.5, false}});
}
