/*
 * Reaches IBus over its private bus rather than the session bus. The address comes from the
 * environment or from the daemon's per-display file, and a named connection is opened by
 * ConnectIBus and closed when its TIBus is destroyed. Sources lists engines in the order
 * configured in gsettings, falling back to the current global engine, and asks the daemon for
 * their long names. Activate sets the global engine. The D-Bus calls and the gsettings run each
 * wait at most three seconds.
 */
#include "app/ime/ibus_framework.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace kelp {

namespace {

const QString kService = QStringLiteral("org.freedesktop.IBus");
const QString kPath = QStringLiteral("/org/freedesktop/IBus");
const QString kInterface = QStringLiteral("org.freedesktop.IBus");
// The name of the private connection; the TIBus destructor and a failed connect both close it by
// this name.
const QString kConnection = QStringLiteral("kelp-ibus");

// The bus address: $IBUS_ADDRESS, else the IBUS_ADDRESS= line of the file
// the daemon writes for this machine and display.
QString IBusAddress() {
  const QString env = qEnvironmentVariable("IBUS_ADDRESS");
  if (!env.isEmpty()) return env;
  QFile id(QStringLiteral("/etc/machine-id"));
  if (!id.open(QIODevice::ReadOnly)) return {};
  const QString machine = QString::fromLatin1(id.readAll()).trimmed();
  // DISPLAY ":1.0" or "host:1" names the file "<machine>-unix-1" or "<machine>-host-1".
  const QString display = qEnvironmentVariable("DISPLAY", QStringLiteral(":0"));
  const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
  // A DISPLAY without a colon (index -1) also gets host "unix", and mid(0) then takes the whole
  // string, so "1" gives number "1".
  const QString host = colon > 0 ? display.left(colon) : QStringLiteral("unix");
  const QString number = display.mid(colon + 1).section(QLatin1Char('.'), 0, 0);
  const QString config =
      qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
  QFile f(config + QStringLiteral("/ibus/bus/") + machine + QLatin1Char('-') + host + QLatin1Char('-') +
          number);
  if (!f.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("IBUS_ADDRESS=")) return QString::fromUtf8(line.mid(13)).trimmed();
  return {};
}

// The configured engines in their order: gsettings' preload-engines.
QStringList PreloadEngines() {
  QProcess p;
  p.start(QStringLiteral("gsettings"), {QStringLiteral("get"), QStringLiteral("org.freedesktop.ibus.general"),
                                        QStringLiteral("preload-engines")});
  // A missing gsettings, a timeout or a failing exit all give an empty list, which Sources answers
  // by asking for the global engine.
  if (!p.waitForFinished(3000) || p.exitCode() != 0) return {};
  QStringList out;
  // gsettings prints a string array such as "['xkb:us::eng', 'anthy']"; each single-quoted part
  // becomes one engine name.
  static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
  for (auto it = quoted.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();)
    out << it.next().captured(1);
  return out;
}

class TIBus : public TInputFramework {
 public:
  explicit TIBus(const QDBusConnection& bus) : FBus(bus) {}
  ~TIBus() override { QDBusConnection::disconnectFromBus(kConnection); }

  QString Title() const override { return QStringLiteral("IBus"); }

  QList<TInputSource> Sources() override {
    QList<TInputSource> out;
    QStringList order = PreloadEngines();
    // When gsettings gave nothing, the global engine stands in alone; an empty name from either
    // source is then dropped.
    if (order.isEmpty()) order << GlobalEngine();
    order.removeAll(QString());
    if (order.isEmpty()) return out;
    QDBusMessage m =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetEnginesByNames"));
    // The whole list goes as a single argument, marshalled as a string array.
    m.setArguments({order});
    const QDBusMessage r = FBus.call(m, QDBus::Block, 3000);
    QHash<QString, QString> names;
    // When this call fails, names stays empty and every source falls back to its id as its name.
    if (r.type() == QDBusMessage::ReplyMessage) {
      // av of IBusEngineDesc: (s type name, a{sv} attachments, s name, s long name, ...).
      const QDBusArgument a = r.arguments().value(0).value<QDBusArgument>();
      a.beginArray();
      while (!a.atEnd()) {
        QDBusVariant v;
        a >> v;
        const QDBusArgument desc = v.variant().value<QDBusArgument>();
        QString type, name, longName;
        desc.beginStructure();
        desc >> type;
        desc.beginMap();
        // The attachments map is read through and discarded only to reach the name fields after
        // it.
        while (!desc.atEnd()) {
          QString key;
          QDBusVariant value;
          desc.beginMapEntry();
          desc >> key >> value;
          desc.endMapEntry();
        }
        desc.endMap();
        desc >> name >> longName;
        desc.endStructure();
        // Keyed by engine name, so the reply's order need not match the request.
        names.insert(name, longName);
      }
      a.endArray();
    }
    for (const QString& id : order)
      out.append({id, names.value(id, id), id.startsWith(QLatin1String("xkb:"))});
    return out;
  }

  bool Activate(const QString& id) override {
    QDBusMessage m =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("SetGlobalEngine"));
    m.setArguments({id});
    return FBus.call(m, QDBus::Block, 3000).type() == QDBusMessage::ReplyMessage;
  }
  bool SwitchesGlobally() const override { return true; }

 private:
  QString GlobalEngine() {
    QDBusMessage m = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    m.setArguments({kInterface, QStringLiteral("GlobalEngine")});
    const QDBusMessage r = FBus.call(m, QDBus::Block, 3000);
    if (r.type() != QDBusMessage::ReplyMessage) return {};
    // The reply is unwrapped through two variant layers before the engine structure is reached.
    const QDBusArgument desc = r.arguments()
                                   .value(0)
                                   .value<QDBusVariant>()
                                   .variant()
                                   .value<QDBusVariant>()
                                   .variant()
                                   .value<QDBusArgument>();
    QString type, name;
    desc.beginStructure();
    desc >> type;
    desc.beginMap();
    while (!desc.atEnd()) {
      QString key;
      QDBusVariant value;
      desc.beginMapEntry();
      desc >> key >> value;
      desc.endMapEntry();
    }
    desc.endMap();
    // Only the type name, attachments and name are read; endStructure skips the later fields.
    desc >> name;
    desc.endStructure();
    return name;
  }

  QDBusConnection FBus;
};

}  // namespace

std::unique_ptr<TInputFramework> ConnectIBus() {
  const QString address = IBusAddress();
  if (address.isEmpty()) return nullptr;
  QDBusConnection bus = QDBusConnection::connectToBus(address, kConnection);
  // Besides a live connection, the service must be registered on that bus; otherwise the named
  // connection is closed again, so a later attempt starts fresh.
  if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService).value()) {
    QDBusConnection::disconnectFromBus(kConnection);
    return nullptr;
  }
  return std::make_unique<TIBus>(bus);
}

}  // namespace kelp
