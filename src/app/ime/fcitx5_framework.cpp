#include "app/ime/fcitx5_framework.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QHash>

namespace kelp {

namespace {

const QString kService = QStringLiteral("org.fcitx.Fcitx5");
const QString kPath = QStringLiteral("/controller");
const QString kInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");

// A call that never starts the service when it is not running.
QDBusMessage Call(const QString& method, const QVariantList& args = {}) {
  QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  m.setAutoStartService(false);
  m.setArguments(args);
  return QDBusConnection::sessionBus().call(m, QDBus::Block, 3000);
}

QDBusArgument Arg(const QDBusMessage& reply, int i) {
  return reply.arguments().value(i).value<QDBusArgument>();
}

// Input-method name to readable name: AvailableInputMethods gives
// a(ssssssb) of name, readable name, native name, icon, label, language and
// whether it can be configured.
QHash<QString, QString> ReadableNames() {
  QHash<QString, QString> names;
  const QDBusMessage r = Call(QStringLiteral("AvailableInputMethods"));
  if (r.type() != QDBusMessage::ReplyMessage) return names;
  const QDBusArgument a = Arg(r, 0);
  a.beginArray();
  while (!a.atEnd()) {
    QString id, name, native, icon, label, language;
    bool configurable = false;
    a.beginStructure();
    a >> id >> name >> native >> icon >> label >> language >> configurable;
    a.endStructure();
    names.insert(id, name.isEmpty() ? native : name);
  }
  a.endArray();
  return names;
}

class TFcitx5 : public TInputFramework {
 public:
  QString Title() const override { return QStringLiteral("Fcitx 5"); }

  // The current group's input methods in the profile's order:
  // InputMethodGroupInfo gives (s default layout, a(ss) name and layout).
  QList<TInputSource> Sources() override {
    QList<TInputSource> out;
    const QDBusMessage g = Call(QStringLiteral("CurrentInputMethodGroup"));
    if (g.type() != QDBusMessage::ReplyMessage) return out;
    const QDBusMessage r = Call(QStringLiteral("InputMethodGroupInfo"), {g.arguments().value(0).toString()});
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().size() < 2) return out;
    const QHash<QString, QString> names = ReadableNames();
    const QDBusArgument a = Arg(r, 1);
    a.beginArray();
    while (!a.atEnd()) {
      QString id, layout;
      a.beginStructure();
      a >> id >> layout;
      a.endStructure();
      // fcitx5's keyboard engine carries the plain layouts.
      out.append({id, names.value(id, id), id.startsWith(QLatin1String("keyboard-"))});
    }
    a.endArray();
    return out;
  }

  bool Activate(const QString& id) override {
    return Call(QStringLiteral("SetCurrentIM"), {id}).type() == QDBusMessage::ReplyMessage;
  }
  bool SwitchesGlobally() const override { return false; }
};

}  // namespace

std::unique_ptr<TInputFramework> ConnectFcitx5() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService).value())
    return nullptr;
  return std::make_unique<TFcitx5>();
}

}  // namespace kelp
