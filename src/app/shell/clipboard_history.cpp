/*
 * Keeps the texts the clipboard held during the run, newest first. The constructor turns on a
 * watcher whose change callback skips box copies and hands the clipboard text to Add. Add puts it
 * at the front, trims the list and emits Changed. Abbreviated makes a short one-line caption from
 * an entry.
 */
#include "app/shell/clipboard_history.h"

#include "app/clipboard/clipboard_text.h"
#include "app/clipboard/clipboard_watcher.h"

namespace kelp {

TClipboardHistory::TClipboardHistory(QObject* parent) : QObject(parent) {
  FWatcher = new TClipboardWatcher(this);
  FWatcher->SetOnClipChange([this] { ClipboardChanged(); });
  FWatcher->SetEnabled(true);
}

void TClipboardHistory::Add(std::u16string text) {
  if (text.empty()) return;
  FEntries.insert(FEntries.begin(), std::move(text));
  // Inserting at the front and then cutting to kMaxCount drops the oldest entry; an equal older
  // text is not searched for, so duplicates can stand side by side.
  if (FEntries.size() > kMaxCount) FEntries.resize(kMaxCount);
  emit Changed();
}

void TClipboardHistory::ClipboardChanged() {
  if (ClipboardHasBox()) return;
  Add(ClipboardGetText());
}

QString TClipboardHistory::Abbreviated(std::u16string_view text, int units) {
  const bool longer = text.size() > static_cast<size_t>(units);
  // With units 3 and a text of "ab" followed by a surrogate pair, the high surrogate sits at index
  // 2, so n drops to 2 and the caption is "ab...".
  size_t n = longer ? static_cast<size_t>(units) : text.size();
  // A pair of surrogates is not cut in two.
  if (longer && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  std::u16string shown(text.substr(0, n));
  for (char16_t& ch : shown)
    if (ch < 32) ch = u' ';
  QString s = QString::fromStdU16String(shown);
  if (longer) s += QStringLiteral("...");
  return s;
}

}  // namespace kelp
