/*
 * Maps the script members of an editor object onto a TwNotePad view. kEditorMembers declares each
 * name, its kind and argument types for TScriptObject, which checks the call and converts the
 * arguments before Invoke runs; Invoke asks FView for the view each time, returns nothing when
 * there is none, and dispatches on the upper-case method name. Properties such as TEXT or SELSTART
 * reach Invoke only through their GET and SET methods.
 */
#include "app/script/editor_object.h"

#include "app/shell/child_frame.h"
#include "app/view/wnotepad.h"

namespace kelp {

namespace {

using M = TScriptMember;
using A = TScriptArg;

// Properties name their getter and setter, and Invoke sees only Method entries; FILENAME has only
// a getter, so assigning it is refused.
const std::vector<TScriptMember> kEditorMembers = {
    {"GETTEXT", M::Method},
    {"SETTEXT", M::Method, {A::Text}},
    {"TEXT", M::Property, {}, "GETTEXT", "SETTEXT"},
    {"GETFILENAME", M::Method},
    {"FILENAME", M::ReadOnly, {}, "GETFILENAME"},
    {"GETSELTEXT", M::Method},
    {"SETSELTEXT", M::Method, {A::Text}},
    {"SELTEXT", M::Property, {}, "GETSELTEXT", "SETSELTEXT"},
    {"SELECTALL", M::Method},
    {"GETSELSTART", M::Method},
    {"SETSELSTART", M::Method, {A::Int}},
    {"SELSTART", M::Property, {}, "GETSELSTART", "SETSELSTART"},
    {"GETSELLENGTH", M::Method},
    {"SETSELLENGTH", M::Method, {A::Int}},
    {"SELLENGTH", M::Property, {}, "GETSELLENGTH", "SETSELLENGTH"},
    {"UNDO", M::Method},
    {"REDO", M::Method},
    {"CUT", M::Method},
    {"COPY", M::Method},
    {"PASTE", M::Method},
    {"GETSELMODE", M::Method},
    {"SETSELMODE", M::Method, {A::Bool}},
    // Known by name, but refused like a name that is not there.
    {"BOXPASTE", M::Refused},
};

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

std::u16string U(const QVariant& v) { return v.toString().toStdU16String(); }

// The path of the document window that holds the view; empty for an
// unsaved document or a view outside a document window.
QString PathOf(TwNotePad* view) {
  // Walks up the Qt parent chain to the nearest TChildFrame, so a view nested in several widgets
  // still finds its document.
  for (QObject* o = view->parent(); o != nullptr; o = o->parent()) {
    if (auto* frame = qobject_cast<TChildFrame*>(o)) return Q(frame->DocPath());
  }
  return {};
}

}  // namespace

TEditorObject::TEditorObject(QString name, std::function<TwNotePad*()> view, QObject* parent)
    : TScriptObject(std::move(name), kEditorMembers, parent), FView(std::move(view)) {}

const std::vector<TScriptMember>& TEditorObject::MemberTable() { return kEditorMembers; }

QVariant TEditorObject::Invoke(const QByteArray& m, const QVariantList& a) {
  TwNotePad* e = FView ? FView() : nullptr;
  if (e == nullptr) return {};
  if (m == "GETTEXT") return Q(e->Text());
  if (m == "SETTEXT") {
    // Replaces the range from 0 to the text length, that is all of the text.
    e->ReplaseWithoutSelect(U(a[0]), 0, e->TextLength());
    return {};
  }
  if (m == "GETFILENAME") return PathOf(e);
  if (m == "GETSELTEXT") return Q(e->SelectedText());
  if (m == "SETSELTEXT") {
    e->SetSelectedText(U(a[0]));
    return {};
  }
  if (m == "SELECTALL") {
    e->SelectAll();
    return {};
  }
  // Positions and lengths are clamped to the text by the view: a negative
  // one never reaches the document.
  if (m == "GETSELSTART") return QVariant::fromValue<qint64>(e->SelectionStart());
  if (m == "SETSELSTART") {
    e->SetSelectionStart(std::max<qint64>(a[0].toLongLong(), 0));
    return {};
  }
  if (m == "GETSELLENGTH") return QVariant::fromValue<qint64>(e->SelectionLength());
  if (m == "SETSELLENGTH") {
    e->SetSelectionLength(a[0].toLongLong());
    return {};
  }
  // These run and fall through to the final empty result; a method name matches at most one
  // branch, so the later checks do nothing.
  if (m == "UNDO") e->Undo();
  if (m == "REDO") e->Redo();
  if (m == "CUT") e->Cut();
  if (m == "COPY") e->Copy();
  if (m == "PASTE") e->Paste();
  if (m == "GETSELMODE") return e->BoxSelectMode();
  if (m == "SETSELMODE") e->SetBoxSelectMode(a[0].toBool());
  return {};
}

}  // namespace kelp
