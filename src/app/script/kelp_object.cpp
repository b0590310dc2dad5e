/*
 * Implements the Kelp script object: Invoke dispatches the upper-case method names of
 * kKelpMembers, with argument counts and types already checked by TScriptObject. Dialogs are owned
 * by the main window's handle when there is a main window, else by none.
 */
#include "app/script/kelp_object.h"

#include <QCoreApplication>

#include "app/script/input_dialog.h"
#include "app/shell/kelp_main.h"
#include "app/shell/message_box.h"
#include "convert/http_encode.h"

namespace kelp {

namespace {

using M = TScriptMember;
using A = TScriptArg;

const std::vector<TScriptMember> kKelpMembers = {
    {"GETEXENAME", M::Method},
    {"EXENAME", M::ReadOnly, {}, "GETEXENAME"},
    {"ALERTDIALOG", M::Method, {A::Text}},
    {"CONFIRMDIALOG", M::Method, {A::Text}},
    {"INPUTDIALOG", M::Method, {A::Text}},
    {"NEWEDITOR", M::Method},
    {"HTTPENCODE", M::Method, {A::Text}},
};

}  // namespace

TKelpObject::TKelpObject(IKelpMain* main, QObject* parent)
    : TScriptObject(QStringLiteral("Kelp"), kKelpMembers, parent), FMain(main) {}

const std::vector<TScriptMember>& TKelpObject::MemberTable() { return kKelpMembers; }

QVariant TKelpObject::Invoke(const QByteArray& m, const QVariantList& a) {
  QWidget* owner = FMain ? FMain->MMGetHandle() : nullptr;
  if (m == "GETEXENAME") return QCoreApplication::applicationFilePath();
  if (m == "ALERTDIALOG") {
    KelpMessageBox(owner, a[0].toString(), AppTitle(), QMessageBox::NoIcon, QMessageBox::Ok);
    return {};
  }
  if (m == "CONFIRMDIALOG") {
    const auto pressed = KelpMessageBox(owner, a[0].toString(), AppTitle(), QMessageBox::Question,
                                        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    // CONFIRMDIALOG answers 1 for OK and 2 for any other way the box ends.
    return pressed == QMessageBox::Ok ? 1 : 2;
  }
  // Cancel gives an empty string, the same as confirming an empty entry.
  if (m == "INPUTDIALOG") return TScriptInputDialog::Ask(a[0].toString(), owner);
  if (m == "NEWEDITOR") {
    // Without a main window NEWEDITOR does nothing; either way the script gets undefined.
    if (FMain) FMain->MMCreateMDIChild({}, fcNONE);
    return {};
  }
  if (m == "HTTPENCODE") return QString::fromStdU16String(HttpEncode(a[0].toString().toStdU16String()));
  return {};
}

}  // namespace kelp
