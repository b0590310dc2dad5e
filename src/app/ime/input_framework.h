#pragma once
// The desktop's input-method framework as the input-language dialog sees
// it: the input sources the user installed, in the framework's order, and
// switching to one of them.

#include <QList>
#include <QString>
#include <memory>

namespace kelp {

struct TInputSource {
  QString Id;           // the framework's own name for it ("keyboard-us", "anthy", "xkb:us::eng")
  QString Name;         // what the user reads ("Keyboard - English (US)", "Anthy")
  bool Layout = false;  // a plain keyboard layout rather than an input method
};

class TInputFramework {
 public:
  virtual ~TInputFramework() = default;
  // The framework's name for the user ("Fcitx 5", "IBus").
  virtual QString Title() const = 0;
  virtual QList<TInputSource> Sources() = 0;
  // Switches to the source; false when the framework refused.
  virtual bool Activate(const QString& id) = 0;
  // True when a switch applies to every program of the desktop, not only
  // to this one.
  virtual bool SwitchesGlobally() const = 0;
};

// The framework that runs: fcitx5 when it is on the session bus, else IBus;
// nullptr when neither runs. Never starts one.
std::unique_ptr<TInputFramework> RunningInputFramework();

}  // namespace kelp
