#pragma once
// TScriptObject: an object that scripts reach by name ("Kelp", "Editor",
// "SubEditor"). Its members come from a table; names are matched without
// regard to case, and every call is checked against the table before it
// acts: a method takes exactly its arguments, a property is read with none
// and written with one, a read-only property is never written. A call made
// another way throws a script error that names the member.
//
// The script runs on its own thread while the editor stays on the user
// interface thread: the object lives on the script's thread, checks the call
// there, and hands the checked call to the user interface thread, waiting for
// its answer.

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QJSEngine;

namespace kelp {

class TScriptCallChannel;

enum class TScriptArg : uint8_t { Text, Int, Bool };

struct TScriptMember {
  enum TKind : uint8_t { Method, Property, ReadOnly, Refused };
  const char* Name;  // upper case: "SETSELTEXT"
  TKind Kind;
  // Methods: the arguments. Properties: the method that reads it and the
  // one that writes it ("GETSELTEXT", "SETSELTEXT").
  std::vector<TScriptArg> Args = {};
  const char* Getter = nullptr;
  const char* Setter = nullptr;
};

class TScriptObject : public QObject {
  Q_OBJECT
 public:
  // `name` is how scripts know the object ("Editor").
  TScriptObject(QString name, const std::vector<TScriptMember>& members, QObject* parent = nullptr);

  const QString& ScriptName() const { return FName; }
  const std::vector<TScriptMember>& Members() const { return FMembers; }
  // The member of a name in any case, or nullptr.
  const TScriptMember* Find(const QString& name) const;

  // The engine the object throws its errors into (set by the site).
  void Attach(QJSEngine* engine) { FEngine = engine; }
  // The channel that takes the checked calls to the user interface thread;
  // without one they run where they are made.
  void SetCallChannel(TScriptCallChannel* channel) { FChannel = channel; }

  // What the scripts' proxy calls: 0 no member, 1 method, 2 property.
  Q_INVOKABLE int kind(const QString& name) const;
  Q_INVOKABLE QJSValue get(const QString& name);
  Q_INVOKABLE QJSValue call(const QString& name, const QJSValue& args);
  Q_INVOKABLE void put(const QString& name, const QJSValue& value);

  // The messages of the refused calls.
  static QString MissingMemberText(const QString& object, const QString& member);
  static QString ArgCountText(const QString& object, const QString& member, int expected, int given);

 protected:
  // Runs one checked method (upper-case name) with converted arguments on
  // the user interface thread; answers its result (invalid for none).
  virtual QVariant Invoke(const QByteArray& method, const QVariantList& args) = 0;
  // The engine, for objects whose members ask the user on its behalf.
  QJSEngine* Engine() const { return FEngine; }

 private:
  QJSValue Run(const TScriptMember& method, const QVariantList& args);
  QVariant Convert(const QJSValue& v, TScriptArg to) const;
  void ThrowMissing(const QString& name);

  QString FName;
  const std::vector<TScriptMember>& FMembers;
  QJSEngine* FEngine = nullptr;
  TScriptCallChannel* FChannel = nullptr;
};

// The value a script sees of a member's result.
QJSValue ToScriptValue(QJSEngine& engine, const QVariant& v);

}  // namespace kelp
