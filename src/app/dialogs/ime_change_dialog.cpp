/*
 * Builds the input-source dialog from hand-placed widgets whose 96-dpi coordinates are scaled to
 * the screen, fills the list from the framework, and activates the chosen source on OK. A note
 * appears when no framework runs or when the framework switches for the whole desktop, and it
 * moves the buttons and the window bottom down by 40 units. For a per-window framework, the switch
 * waits until the owner's window has the focus again.
 */
#include "app/dialogs/ime_change_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>

namespace kelp {

namespace {

QRect Scaled(double s, int x, int y, int w, int h) {
  // Each value is scaled and rounded separately: at s = 1.5, the list's 321 by 145 becomes 482 by
  // 218.
  return QRect(qRound(x * s), qRound(y * s), qRound(w * s), qRound(h * s));
}

// Switches when `owner`'s window has the focus again: a framework that
// switches per window acts on the window that has the focus.
void ActivateWhenFocused(QWidget* owner, std::shared_ptr<TInputFramework> framework, const QString& id) {
  QWindow* target = owner ? owner->window()->windowHandle() : nullptr;
  // With no window to wait for, or with that window already focused, the switch happens
  // immediately.
  if (!target || QGuiApplication::focusWindow() == target) {
    framework->Activate(id);
    return;
  }
  // The lambda captures the connection through a shared pointer, so it can disconnect itself after
  // the first matching focus change; because owner is the context, the connection also ends if
  // owner is destroyed first.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, owner,
                                 [target, framework, id, connection](QWindow* focus) {
                                   if (focus != target) return;
                                   QObject::disconnect(*connection);
                                   framework->Activate(id);
                                 });
}

}  // namespace

QString InputSourceCaption(const TInputSource& s) {
  return s.Layout ? s.Name + QStringLiteral(" (") + s.Id + QLatin1Char(')') : s.Name;
}

TImeChangeDlg::TImeChangeDlg(QWidget* owner, std::shared_ptr<TInputFramework> framework)
    : QDialog(owner), FFramework(std::move(framework)) {
  setObjectName(QStringLiteral("ImeChangeDlg"));
  setWindowTitle(QStringLiteral("入力言語の切り替え"));
  const double s = logicalDpiY() / 96.0;
  FListBox = new QListWidget(this);
  FListBox->setObjectName(QStringLiteral("ListBox1"));
  FListBox->setGeometry(Scaled(s, 8, 8, 321, 145));
  FButton1 = new QPushButton(QStringLiteral("OK"), this);
  FButton1->setObjectName(QStringLiteral("Button1"));
  FButton1->setDefault(true);
  // OK stays disabled until an entry is selected; ListBox1Click keeps it in step with the
  // selection.
  FButton1->setEnabled(false);
  FButton2 = new QPushButton(QStringLiteral("キャンセル"), this);
  FButton2->setObjectName(QStringLiteral("Button2"));
  FNote = new QLabel(this);
  FNote->setObjectName(QStringLiteral("Note"));
  FNote->setWordWrap(true);
  FNote->setGeometry(Scaled(s, 8, 160, 321, 36));
  FNote->hide();
  int top = 164;
  QString note;
  if (!FFramework) {
    note = QStringLiteral("入力メソッドのフレームワーク (fcitx5、IBus) が動いていません。");
  } else if (FFramework->SwitchesGlobally()) {
    note = FFramework->Title() +
           QStringLiteral(" では入力方式はデスクトップ全体で切り替わり、ほかのプログラムにも及びます。");
  }
  if (!note.isEmpty()) {
    FNote->setText(note);
    FNote->show();
    top += 40;
  }
  FButton1->setGeometry(Scaled(s, 78, top, 83, 23));
  FButton2->setGeometry(Scaled(s, 174, top, 83, 23));
  // The window height is the buttons' top plus 31 units: 23 for the buttons and 8 below them.
  setFixedSize(qRound(339 * s), qRound((top + 31) * s));
  connect(FListBox, &QListWidget::itemSelectionChanged, this, &TImeChangeDlg::ListBox1Click);
  connect(FListBox, &QListWidget::itemDoubleClicked, this, [this] { FButton1->click(); });
  connect(FButton1, &QPushButton::clicked, this, &QDialog::accept);
  connect(FButton2, &QPushButton::clicked, this, &QDialog::reject);
}

void TImeChangeDlg::FillList() {
  FListBox->clear();
  FSources = FFramework ? FFramework->Sources() : QList<TInputSource>();
  for (const TInputSource& src : FSources) FListBox->addItem(InputSourceCaption(src));
  ListBox1Click();
}

void TImeChangeDlg::ListBox1Click() { FButton1->setEnabled(!FListBox->selectedItems().isEmpty()); }

bool TImeChangeDlg::ActivateSelected() {
  const int row = FListBox->currentRow();
  // The row is also checked against FSources, which matches the list only after FillList has run.
  if (!FFramework || FListBox->selectedItems().isEmpty() || row < 0 || row >= FSources.size()) return false;
  const QString id = FSources[row].Id;
  if (FFramework->SwitchesGlobally())
    FFramework->Activate(id);
  else
    ActivateWhenFocused(parentWidget(), FFramework, id);
  return true;
}

bool TImeChangeDlg::ExecuteDlg() {
  FillList();
  if (exec() != QDialog::Accepted) return false;
  return ActivateSelected();
}

void TImeChangeDlg::Run(QWidget* owner) {
  TImeChangeDlg d(owner, RunningInputFramework());
  d.ExecuteDlg();
}

}  // namespace kelp
