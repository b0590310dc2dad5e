// Faults from outside the program: kill -9 in the middle of saves, kill -9
// while typing, and a disk that fills up. Each runs the driver program
// (fault_driver.cpp), a main window of the application library, in a
// process of its own.
//
// KELP_SAVE_KILLS and KELP_SAVE_KILL_MB change the number of kills and the
// document's size of the first case (by default 200 kills of a 50 MB
// document as the program would see them; the test suite sets fewer
// megabytes to stay quick); KELP_TYPE_KILLS the rounds of the second.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <chrono>

namespace {

int EnvInt(const char* name, int def) {
  bool ok = false;
  const int v = qEnvironmentVariable(name).toInt(&ok);
  return ok && v > 0 ? v : def;
}

int64_t MonotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

QByteArray VersionLine(int v) {
  return QStringLiteral("version %1\n").arg(v, 6, 10, QLatin1Char('0')).toLatin1();
}

// The lines a driver printed so far.
QList<QByteArray> Lines(QProcess& p, QByteArray& pending) {
  pending += p.readAllStandardOutput();
  QList<QByteArray> lines = pending.split('\n');
  pending = lines.takeLast();
  return lines;
}

// Waits until the driver prints a line starting with `prefix`.
bool WaitFor(QProcess& p, QByteArray& pending, QList<QByteArray>& seen, const QByteArray& prefix, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    const QList<QByteArray> lines = Lines(p, pending);
    seen += lines;
    for (const QByteArray& l : lines)
      if (l.startsWith(prefix)) return true;
    if (p.state() == QProcess::NotRunning) return false;
    p.waitForReadyRead(50);
  }
  return false;
}

}  // namespace

class FaultInjectionTest : public QObject {
  Q_OBJECT
  QTemporaryDir data;

  QProcessEnvironment Env(const QString& state) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    env.insert(QStringLiteral("XDG_STATE_HOME"), state);
    return env;
  }

 private slots:
  // The file on disk after each kill is the version before the save or the
  // version being saved, byte for byte, never a mixture.
  void killDuringSavesLeavesTheOldOrTheNewFile() {
    const int kills = EnvInt("KELP_SAVE_KILLS", 200);
    const int megabytes = EnvInt("KELP_SAVE_KILL_MB", 50);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QByteArray body;
    body.reserve(megabytes * 1024 * 1024);
    for (int i = 0; body.size() < megabytes * 1024 * 1024; ++i)
      body += QStringLiteral("%1 の行: The quick brown fox jumps over the lazy dog.\n").arg(i, 9).toUtf8();
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(VersionLine(0) + body);
    }
    auto* rng = QRandomGenerator::global();
    const quint32 seed = rng->generate();
    qInfo("seed %u, %d kills, %d MB", seed, kills, megabytes);
    QRandomGenerator random(seed);
    int onDisk = 0;  // the version the file holds
    int oldCount = 0, newCount = 0, duringSave = 0;
    int64_t saveMs = 300;  // measured as the run goes
    bool saveTimed = false;
    QElapsedTimer wall;
    wall.start();
    for (int round = 0; round < kills; ++round) {
      QProcess driver;
      driver.setProcessEnvironment(Env(dir.path()));
      driver.start(QStringLiteral(KELP_FAULT_DRIVER), {QStringLiteral("save"), path, dir.path()});
      QByteArray pending;
      QList<QByteArray> seen;
      QVERIFY2(WaitFor(driver, pending, seen, "saving", 120000), "the driver never started saving");
      if (!saveTimed) {
        // The first save is watched to its end: the kills aim at the length of one.
        QVERIFY2(WaitFor(driver, pending, seen, "saved", 120000), "the driver never finished a save");
        QVERIFY(WaitFor(driver, pending, seen, "saving", 120000));
      }
      // A moment within the next two saves or so.
      const int64_t wait = static_cast<int64_t>(random.bounded(static_cast<quint32>(2 * saveMs + 1)));
      QElapsedTimer clock;
      clock.start();
      while (clock.elapsed() < wait) {
        seen += Lines(driver, pending);
        driver.waitForReadyRead(static_cast<int>(std::max<int64_t>(1, wait - clock.elapsed())));
      }
      driver.kill();  // SIGKILL
      QVERIFY(driver.waitForFinished(10000));
      QCOMPARE(driver.exitStatus(), QProcess::CrashExit);
      seen += Lines(driver, pending);

      // "saving N MS" and "saved N MS", MS on the monotonic clock.
      int saving = -1, saved = onDisk;
      int64_t savingAt = 0;
      for (const QByteArray& l : seen) {
        const QList<QByteArray> parts = l.split(' ');
        if (parts.size() != 3) continue;
        if (parts[0] == "saving") {
          saving = parts[1].toInt();
          savingAt = parts[2].toLongLong();
        } else if (parts[0] == "saved") {
          saved = parts[1].toInt();
          // The kills aim at the length of a save.
          saveMs = std::clamp<int64_t>(parts[2].toLongLong() - savingAt, 20, 20000);
          saveTimed = true;
        }
      }
      QVERIFY(saving > 0);
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QByteArray bytes = f.readAll();
      const int version = bytes.left(14).mid(8).toInt();
      const bool inSave = saved != saving;
      if (inSave) ++duringSave;
      // The previous version is the last one saved; the new one the one being saved.
      if (version == saved && bytes == VersionLine(saved) + body) {
        if (inSave)
          ++oldCount;
        else
          ++newCount;
      } else if (inSave && version == saving && bytes == VersionLine(saving) + body) {
        ++newCount;
      } else {
        QFAIL(qPrintable(
            QStringLiteral("round %1: the file is neither version %2 nor %3 (first line %4, %5 bytes)")
                .arg(round)
                .arg(saved)
                .arg(saving)
                .arg(QString::fromLatin1(bytes.left(14)))
                .arg(bytes.size())));
      }
      onDisk = version;
    }
    qInfo(
        "%d kills in %.1f s, %d of them during a save: the file was the previous version %d times and the "
        "new "
        "version %d times",
        kills, wall.elapsed() / 1000.0, duringSave, oldCount, newCount);
    QCOMPARE(oldCount + newCount, kills);
    QVERIFY2(duringSave > 0, "no kill landed in a save");
  }

  // Typing through key events and input-method commits, killed at a random
  // moment: the next start offers the text as of the last journal write, and
  // nothing older than the journal's longest interval is lost.
  void killWhileTypingRecoversTheText() {
    constexpr int kIdleMs = 200;
    constexpr int kLongestMs = 1000;
    // Scheduling on a busy machine: a write may start this much late.
    constexpr int kSlackMs = 700;
    const int rounds = EnvInt("KELP_TYPE_KILLS", 4);
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u, %d rounds", seed, rounds);
    QRandomGenerator random(seed);
    for (int round = 0; round < rounds; ++round) {
      QTemporaryDir state;
      QTemporaryDir settings;
      QProcess typist;
      typist.setProcessEnvironment(Env(state.path()));
      typist.start(QStringLiteral(KELP_FAULT_DRIVER),
                   {QStringLiteral("type"), settings.path(), QString::number(random.generate()),
                    QString::number(kIdleMs), QString::number(kLongestMs)});
      QByteArray pending;
      QList<QByteArray> seen;
      QVERIFY2(WaitFor(typist, pending, seen, "typed", 60000), "the driver never typed");
      const int wait = 1500 + static_cast<int>(random.bounded(2500u));
      QElapsedTimer clock;
      clock.start();
      while (clock.elapsed() < wait) {
        seen += Lines(typist, pending);
        typist.waitForReadyRead(20);
      }
      const int64_t killedAt = MonotonicMs();
      typist.kill();
      QVERIFY(typist.waitForFinished(10000));
      seen += Lines(typist, pending);

      // What was typed, and when.
      QString typed;
      std::vector<int64_t> when;
      for (const QByteArray& l : seen) {
        const QList<QByteArray> parts = l.split(' ');
        if (parts.size() != 4 || parts[0] != "typed") continue;
        typed += QChar(static_cast<char16_t>(parts[3].toUInt(nullptr, 16)));
        when.push_back(parts[2].toLongLong());
      }
      QVERIFY(!typed.isEmpty());

      QProcess restart;
      restart.setProcessEnvironment(Env(state.path()));
      const QString out = settings.filePath(QStringLiteral("restored.txt"));
      restart.start(QStringLiteral(KELP_FAULT_DRIVER), {QStringLiteral("recover"), settings.path(), out});
      QVERIFY(restart.waitForFinished(60000));
      const QByteArray said = restart.readAllStandardOutput();
      QVERIFY2(said.contains("restored 1\n"), said.constData());
      QVERIFY2(said.contains("asked "), said.constData());
      QFile f(out);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QByteArray bytes = f.readAll();
      QVERIFY(bytes.endsWith('\f'));
      const QString restored = QString::fromUtf8(bytes.chopped(1));

      // The text of one moment: what was typed up to some key.
      QVERIFY2(typed.startsWith(restored),
               qPrintable(QStringLiteral("round %1: the restored text is not what was typed").arg(round)));
      // Everything typed longer ago than the longest interval is there.
      int mustHave = 0;
      for (int64_t t : when)
        if (t <= killedAt - kLongestMs - kSlackMs) ++mustHave;
      const int64_t lostMs =
          restored.size() < typed.size() ? killedAt - when[static_cast<size_t>(restored.size())] : 0;
      qInfo(
          "round %d: killed after %d ms, %lld keys typed, %lld restored, the oldest key lost was typed %lld "
          "ms "
          "before the kill",
          round, wait, static_cast<long long>(typed.size()), static_cast<long long>(restored.size()),
          static_cast<long long>(lostMs));
      QVERIFY2(restored.size() >= mustHave,
               qPrintable(
                   QStringLiteral("round %1: %2 keys restored, %3 were typed more than %4 ms before the kill")
                       .arg(round)
                       .arg(restored.size())
                       .arg(mustHave)
                       .arg(kLongestMs + kSlackMs)));
    }
  }

  // A save onto a full disk: the write-failure message, the document still
  // modified, the old file and the settings file as they were, no temporary
  // file left behind. Once with nothing writable at all, once with the disk
  // filling up in the middle of the file.
  void aFullDiskFailsTheSaveAndTearsNothing() {
    const struct {
      const char* what;
      const char* after;
    } cases[] = {{"nothing fits", "0"}, {"full in the middle", "40000"}};
    for (const auto& c : cases) {
      QTemporaryDir dir;
      const QString path = dir.filePath(QStringLiteral("doc.txt"));
      QByteArray original;
      for (int i = 0; i < 4000; ++i) original += QByteArray("original line ") + QByteArray::number(i) + "\n";
      const QByteArray ini = "[SAVE]\r\nADDTXT=0\r\n[RECT]\r\nTOP=33\r\n";
      {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(original);
        QFile s(dir.filePath(QStringLiteral("kelp.ini")));
        QVERIFY(s.open(QIODevice::WriteOnly));
        s.write(ini);
      }
      const QStringList before = QDir(dir.path()).entryList(QDir::Files);
      QProcess driver;
      QProcessEnvironment env = Env(dir.path());
      env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KELP_FULL_DISK_SHIM));
      // In the sanitizer build the shim comes before the sanitizer's runtime,
      // which the runtime allows only when told so.
      const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
      env.insert(QStringLiteral("ASAN_OPTIONS"),
                 (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("verify_asan_link_order=0"));
      env.insert(QStringLiteral("KELP_FULL_DISK_AFTER"), QString::fromLatin1(c.after));
      driver.setProcessEnvironment(env);
      driver.start(QStringLiteral(KELP_FAULT_DRIVER), {QStringLiteral("full"), path, dir.path()});
      QVERIFY(driver.waitForFinished(60000));
      const QString said = QString::fromUtf8(driver.readAllStandardOutput());
      qInfo("%s: %s", c.what, qPrintable(said.trimmed()));
      QVERIFY2(
          said.contains(QStringLiteral(
              "box "
              "Kelp[けるぷ]|書き込み失敗！\\n考えられる原因:\\n○このファイルまたは保存先が保護されている。\\n"
              "○ディスクが満タン。\n")),
          qPrintable(said));
      QVERIFY2(said.contains(QStringLiteral("saved 0 modified 1\n")), qPrintable(said));
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QVERIFY2(f.readAll() == original, c.what);
      // The settings file is whole: as it was before the save (and, when
      // nothing ever fitted, as the test wrote it).
      QFile s(dir.filePath(QStringLiteral("kelp.ini")));
      QVERIFY(s.open(QIODevice::ReadOnly));
      const QByteArray settingsNow = s.readAll();
      QVERIFY2(said.contains(QStringLiteral("ini %1\n").arg(QString::fromLatin1(settingsNow.toHex()))),
               c.what);
      if (QByteArray(c.after) == "0") QVERIFY2(settingsNow == ini, c.what);
      QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
    }
  }
};

QTEST_GUILESS_MAIN(FaultInjectionTest)
#include "fault_injection_test.moc"
