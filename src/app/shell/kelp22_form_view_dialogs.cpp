// The view menu's dialogs on the main window: the view options with the
// background picture, the syntax modes' extension lists, the editor font, and
// the font history submenu.

#include <QFont>
#include <QMenu>
#include <algorithm>

#include "app/dialogs/extension_dialog.h"
#include "app/dialogs/font_sel_dialog.h"
#include "app/dialogs/option_dialog.h"
#include "app/shell/kelp22_form.h"
#include "app/view/wnotepad.h"
#include "settings/view_options.h"
#include "shell/font_history.h"

namespace kelp {

namespace {

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

}  // namespace

void TKelp22Form::OptionDialog() {
  TOptionDialog d(this);
  // The settings' options over the sub-editor's, with the picture's path as
  // set (it may name a file that does not load).
  TNotePadOptions o = FSubEditor->Options();
  ApplyViewSettings(FSettings.View, o);
  d.SetOptions(o);
  d.SetBitmapPath(Q(FSettings.View.BackGroundBMP));
  if (d.exec() != QDialog::Accepted) return;
  // The font passes through the dialog unchanged; the settings keep its
  // height in pixels, which the editor's points would round.
  const std::u16string fontName = FSettings.View.FontName;
  const int32_t fontHeight = FSettings.View.FontHeight;
  StoreViewSettings(d.Options(), FSettings.View);
  FSettings.View.FontName = fontName;
  FSettings.View.FontHeight = fontHeight;
  FSettings.View.BackGroundBMP = d.BitmapPath().toStdU16String();
  ApplyViewOptions(true);
  SaveSettingsNow();
}

void TKelp22Form::ExtensionDialog() {
  TExtentionDialog d(this);
  TExtentionDialog::TExtLists lists;
  for (int i = 0; i < kModeExtCount; ++i)
    lists[static_cast<size_t>(i)] = TNotePad::GetModeExt(static_cast<THighlightMode>(i + 1));
  d.SetExts(lists);
  d.SetAddExt(FSettings.AddTxt);
  if (d.exec() != QDialog::Accepted) return;
  d.GetExts(lists);
  FSettings.AddTxt = d.AddExt();
  // The lists belong to the process-wide modes that every editor, the
  // sub-editor included, chooses from; the settings keep them as the modes
  // read them.
  for (int i = 0; i < kModeExtCount; ++i) {
    const auto mode = static_cast<THighlightMode>(i + 1);
    TNotePad::SetModeExt(mode, lists[static_cast<size_t>(i)]);
    FSettings.ModeExt[static_cast<size_t>(i)] = TNotePad::GetModeExt(mode);
  }
  SaveSettingsNow();
}

void TKelp22Form::FontDialog() {
  TFontSelDialog d(this);
  QFont font(Q(FSettings.View.FontName));
  font.setPixelSize(FSettings.View.FontHeight);
  d.SetOptions(font);
  if (d.exec() != QDialog::Accepted) return;
  const QFont chosen = d.Options();
  SetEditorFont(chosen.family().toStdU16String(), chosen.pixelSize());
}

void TKelp22Form::SetEditorFont(const std::u16string& name, int32_t pixelHeight) {
  if (name.empty()) return;
  FSettings.View.FontName = name;
  if (pixelHeight > 0) FSettings.View.FontHeight = pixelHeight;
  AddHistoryEntry(FSettings.History.FontList, name, true);
  SaveSettingsNow();
  MMAppWriteHistINI();
  ApplyViewOptions();
}

void TKelp22Form::RebuildFontHistory(QMenu* menu) {
  auto& list = FSettings.History.FontList;
  if (!FSettings.View.FontName.empty()) AddHistoryEntry(list, FSettings.View.FontName, true);
  const QList<QAction*> items = menu->actions();
  for (QAction* a : items) {
    if (a->property("kelpFontHistory").isValid()) {
      menu->removeAction(a);
      a->deleteLater();
    }
  }
  // The history goes before the last separator, the one above the size
  // commands.
  QAction* before = nullptr;
  for (QAction* a : menu->actions())
    if (a->isSeparator()) before = a;
  const int shown = std::min<int>(static_cast<int>(list.size()), kFontHistoryItems);
  for (int i = 0; i < shown; ++i) {
    const std::u16string name = list[static_cast<size_t>(i)];
    auto* item = new QAction(Q(FontHistoryCaption(i, name, FSettings.View.FontHeight)), menu);
    item->setObjectName(QStringLiteral("fo%1").arg(i + 1));
    item->setProperty("kelpFontHistory", i);
    item->setStatusTip(Q(name));
    connect(item, &QAction::triggered, this,
            [this, name] { SetEditorFont(name, FSettings.View.FontHeight); });
    menu->insertAction(before, item);
  }
}

}  // namespace kelp
