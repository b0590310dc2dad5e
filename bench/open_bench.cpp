// Opening a large Shift_JIS file in the editor view: reading, detecting,
// decoding, turning CR LF into LF, wrapping at the window edge and painting
// the first frame, against iconv's CP932 decode alone of the same bytes in
// the same run; and the memory the open takes at its peak against the size
// of the text in UTF-16.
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
#include "encoding/text_file.h"
#include "harness.h"

namespace {

using kelp::bench::Report;
using kelp::bench::ResetPeak;
using kelp::bench::StatusKB;
using kelp::bench::Seconds;
using kelp::bench::Target;

size_t g_sink = 0;

// The Shift_JIS bytes of the Japanese text, cut at a line end after `bytes`.
std::string ShiftJisText(size_t bytes) {
  std::string out;
  {
    // Shift_JIS takes about 1.6 bytes per code unit of this text.
    const std::u16string text = kelp::bench::JapaneseText(bytes * 10 / 16 + 4096);
    out.resize(text.size() * 2);
    iconv_t cd = iconv_open("CP932", "UTF-16LE");
    char* src = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
    char* dst = out.data();
    size_t srcLeft = text.size() * 2, dstLeft = out.size();
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
  }
  while (out.size() < bytes) out += out.substr(0, std::min(out.size(), bytes - out.size() + 4096));
  const size_t cut = out.find('\n', bytes);
  if (cut != std::string::npos) out.resize(cut + 1);
  return out;
}

// iconv's CP932 decode in one call into a buffer reserved once.
size_t IconvDecode(const std::string& in) {
  std::u16string out(in.size(), u'\0');
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  char* src = const_cast<char*>(in.data());
  char* dst = reinterpret_cast<char*>(out.data());
  size_t srcLeft = in.size(), dstLeft = out.size() * 2;
  iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  return out.size() - dstLeft / 2;
}

std::unique_ptr<kelp::TwNotePad> MakeView() {
  auto v = std::make_unique<kelp::TwNotePad>();
  v->SetWordWrap(kelp::wwRight);
  v->resize(1920, 1080);
  v->show();
  QApplication::processEvents();
  return v;
}

// What opening a file in a document window does, up to its first frame.
void Open(kelp::TwNotePad& v, const std::string& path) {
  kelp::TFileCode code = kelp::fcNONE;
  bool failed = false, hadNul = false;
  std::u16string text = kelp::LoadTextFile(path, code, true, failed, hadNul);
  v.LoadFromString(std::move(text));
  g_sink += static_cast<size_t>(v.RenderView().width());
}

}  // namespace

KELP_BENCH(OpenShiftJisFile) {
  const size_t size = opts.quick ? (48u << 20) : (100u << 20);
  char path[] = "/tmp/kelp_bench_open_XXXXXX";
  size_t units = 0;
  double peer = 1e30;
  {
    const std::string bytes = ShiftJisText(size);
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      std::printf("open bench: cannot write %s\n", path);
      if (fd >= 0) close(fd);
      return;
    }
    close(fd);
    for (int i = 0; i < 3; ++i) peer = std::min(peer, Seconds([&] { units = IconvDecode(bytes); }));
  }

  // The first open also gives the peak memory; the view exists before, as
  // the window does.
  double ours = 1e30;
  double peakRatio = 0;
  const int runs = 3;
  for (int i = 0; i < runs; ++i) {
    auto v = MakeView();
    const long before = StatusKB("VmRSS:");
    ResetPeak();
    ours = std::min(ours, Seconds([&] { Open(*v, path); }));
    if (i == 0) {
      const double peak = static_cast<double>(StatusKB("VmHWM:") - before) * 1024.0;
      peakRatio = peak / (static_cast<double>(units) * 2.0);
      if (v->NotePadString().TextLength() <= 0) std::printf("open bench: nothing was loaded\n");
    }
  }
  // The user's road: the main window's MMAcceptFile makes the document
  // window, which reads the file, and its tab's editor paints its first
  // frame. The settings and the recent-documents list go to a folder of
  // the benchmark.
  double window = 1e30;
  {
    QTemporaryDir home;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    for (int i = 0; i < runs; ++i) {
      kelp::TKelp22Start start;
      start.UseProgramPaths = false;
      start.Paths.IniPath = (home.path() + "/kelp.ini").toStdString();
      start.Paths.HisPath = (home.path() + "/kelp.his").toStdString();
      kelp::TKelp22Form form(start);
      form.resize(1920, 1080);
      form.show();
      QApplication::processEvents();
      window = std::min(window, Seconds([&] {
                          kelp::TwNotePad* e =
                              form.MMAcceptFile(std::u16string(path, path + std::strlen(path)), kelp::fcNONE);
                          if (e != nullptr) g_sink += static_cast<size_t>(e->RenderView().width());
                        }));
      if (kelp::TwNotePad* e = form.ActiveEditor()) e->SetModified(false);
    }
    if (oldData.isEmpty()) {
      qunsetenv("XDG_DATA_HOME");
    } else {
      qputenv("XDG_DATA_HOME", oldData);
    }
  }
  unlink(path);
  const std::string name = std::string("open_sjis_") + (opts.quick ? "48mb" : "100mb");
  Report({name + "_through_main_window_ms", window * 1e3, "ms", "iconv CP932 decode", peer * 1e3,
          Target{Target::kAtMost, 1.5, true}});
  Report({name + "_first_paint_ms", ours * 1e3, "ms", "iconv CP932 decode", peer * 1e3,
          Target{Target::kAtMost, 1.5, true}});
  Report({name + "_peak_memory_per_utf16", peakRatio, "x UTF-16 size", "", 0,
          Target{Target::kAtMost, 2.5, false}});
}
