#pragma once
// The script object "Kelp": the application. The path of the program, the
// message, question and input dialogs, a new document and the form
// encoding of HTTPENCODE.

#include "app/script/script_object.h"

namespace kelp {

class IKelpMain;

class TKelpObject : public TScriptObject {
  Q_OBJECT
 public:
  explicit TKelpObject(IKelpMain* main, QObject* parent = nullptr);

  static const std::vector<TScriptMember>& MemberTable();

 protected:
  QVariant Invoke(const QByteArray& method, const QVariantList& args) override;

 private:
  IKelpMain* FMain;
};

}  // namespace kelp
