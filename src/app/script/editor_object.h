#pragma once
// The script objects "Editor" and "SubEditor": one editor view with the
// members of the object model (text, selection, undo, clipboard, box mode).
// "Editor" asks for its view again before every call, so that a script that
// switches tabs acts on the new active document; "SubEditor" always has the
// main window's sub-editor.

#include <functional>

#include "app/script/script_object.h"

namespace kelp {

class TwNotePad;

class TEditorObject : public TScriptObject {
  Q_OBJECT
 public:
  // `view` answers the editor a call acts on; it runs on the user interface
  // thread before every call.
  TEditorObject(QString name, std::function<TwNotePad*()> view, QObject* parent = nullptr);

  // The members, for the tests and the documentation of scripts.
  static const std::vector<TScriptMember>& MemberTable();

 protected:
  QVariant Invoke(const QByteArray& method, const QVariantList& args) override;

 private:
  std::function<TwNotePad*()> FView;
};

}  // namespace kelp
