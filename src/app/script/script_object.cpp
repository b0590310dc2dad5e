/*
 * Bridges a QJSEngine script to native objects through a member table. get, put and call look a
 * name up without regard to case, check its kind, argument count and setter, convert the arguments
 * by their declared TScriptArg and hand the method to Run, which runs Invoke through FChannel when
 * one is set, or directly otherwise. Errors become script exceptions on FEngine; without an engine
 * they are silent and the result is undefined.
 */
#include "app/script/script_object.h"

#include "app/script/call_channel.h"

#include <QJSEngine>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kelp {

TScriptObject::TScriptObject(QString name, const std::vector<TScriptMember>& members, QObject* parent)
    : QObject(parent), FName(std::move(name)), FMembers(members) {}

const TScriptMember* TScriptObject::Find(const QString& name) const {
  // Upper-casing makes lookup case-blind against the upper-case table, e.g. "selText" finds
  // SELTEXT.
  const QByteArray upper = name.toUpper().toLatin1();
  for (const TScriptMember& m : FMembers) {
    if (upper == m.Name) return &m;
  }
  return nullptr;
}

QString TScriptObject::MissingMemberText(const QString& object, const QString& member) {
  return QStringLiteral("オブジェクトでサポートされていないプロパティまたはメソッドです: %1.%2").arg(object, member);
}

QString TScriptObject::ArgCountText(const QString& object, const QString& member, int expected, int given) {
  return QStringLiteral("引数の数が正しくありません: %1.%2 (%3 個のところ %4 個)")
      .arg(object, member)
      .arg(expected)
      .arg(given);
}

int TScriptObject::kind(const QString& name) const {
  const TScriptMember* m = Find(name);
  if (m == nullptr) return 0;
  // 1 for a method, 2 for a property or read-only one, 0 for unknown or refused names, so a
  // refused member looks absent.
  return m->Kind == TScriptMember::Method ? 1 : m->Kind == TScriptMember::Refused ? 0 : 2;
}

void TScriptObject::ThrowMissing(const QString& name) {
  if (FEngine) FEngine->throwError(QJSValue::TypeError, MissingMemberText(FName, name));
}

QJSValue TScriptObject::get(const QString& name) {
  const TScriptMember* m = Find(name);
  // Only property entries carry a Getter, so reading a method or refused name throws the
  // missing-member error.
  if (m == nullptr || m->Getter == nullptr) {
    ThrowMissing(name);
    return {};
  }
  const TScriptMember* getter = Find(QString::fromLatin1(m->Getter));
  return getter ? Run(*getter, {}) : QJSValue();
}

QJSValue TScriptObject::call(const QString& name, const QJSValue& args) {
  const TScriptMember* m = Find(name);
  if (m == nullptr || m->Kind != TScriptMember::Method) {
    ThrowMissing(name);
    return {};
  }
  // The count is the arguments' length; e.g. SETTEXT with no argument gives 0 against 1 and throws
  // a RangeError.
  const int given = args.property(QStringLiteral("length")).toInt();
  const int expected = static_cast<int>(m->Args.size());
  if (given != expected) {
    if (FEngine) FEngine->throwError(QJSValue::RangeError, ArgCountText(FName, name, expected, given));
    return {};
  }
  QVariantList converted;
  for (int i = 0; i < expected; ++i)
    converted << Convert(args.property(static_cast<quint32>(i)), m->Args[static_cast<size_t>(i)]);
  return Run(*m, converted);
}

void TScriptObject::put(const QString& name, const QJSValue& value) {
  const TScriptMember* m = Find(name);
  if (m == nullptr || m->Kind != TScriptMember::Property || m->Setter == nullptr) {
    ThrowMissing(name);
    return;
  }
  const TScriptMember* setter = Find(QString::fromLatin1(m->Setter));
  if (setter == nullptr || setter->Args.size() != 1) return;
  Run(*setter, {Convert(value, setter->Args[0])});
}

QVariant TScriptObject::Convert(const QJSValue& v, TScriptArg to) const {
  switch (to) {
    case TScriptArg::Text:
      return v.isUndefined() || v.isNull() ? QString() : v.toString();
    case TScriptArg::Int: {
      // Positions and counts: whole numbers, anything else becomes 0 or
      // the nearest representable value.
      const double d = v.toNumber();
      // NaN becomes 0, infinities clamp to ±9e15, and fractions truncate toward zero, so 2.9 gives
      // 2 and -2.9 gives -2.
      if (std::isnan(d)) return QVariant::fromValue<qint64>(0);
      constexpr double kMax = 9.0e15;
      return QVariant::fromValue<qint64>(static_cast<qint64>(std::trunc(std::clamp(d, -kMax, kMax))));
    }
    case TScriptArg::Bool:
      return v.toBool();
  }
  return {};
}

QJSValue TScriptObject::Run(const TScriptMember& method, const QVariantList& args) {
  QVariant result;
  const QByteArray name(method.Name);
  if (FChannel != nullptr) {
    // Capturing result and args by reference works because Call does not return until the call has
    // run.
    FChannel->Call([&] { result = Invoke(name, args); });
  } else {
    result = Invoke(name, args);
  }
  return FEngine ? ToScriptValue(*FEngine, result) : QJSValue();
}

QJSValue ToScriptValue(QJSEngine& engine, const QVariant& v) {
  if (!v.isValid()) return QJSValue(QJSValue::UndefinedValue);
  switch (v.typeId()) {
    case QMetaType::QString:
      return QJSValue(v.toString());
    case QMetaType::Bool:
      return QJSValue(v.toBool());
    case QMetaType::Int:
      return QJSValue(v.toInt());
    case QMetaType::LongLong:
      // Sent as a double, which keeps integers exact up to 2^53, above Convert's 9e15 limit.
      return QJSValue(static_cast<double>(v.toLongLong()));
    default:
      return engine.toScriptValue(v);
  }
}

}  // namespace kelp
