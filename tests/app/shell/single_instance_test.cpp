// Two real processes of the start-up: the first becomes the main window, the
// later ones hand their file arguments to it. The stand-in window writes down
// every string it receives (see instance_probe.cpp). Every case runs twice:
// starting the window program itself, and starting it through the launcher
// `kelp`, which hands over without loading Qt when it can.
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> root_;
  QString work_, run_;
  std::vector<std::unique_ptr<QProcess>> running_;
  std::vector<pid_t> groups_;  // process groups to end as a whole
  QString program_;            // what a user starts

  QString Root(const QString& name) const { return root_->filePath(name); }
  QString Work(const QString& name) const { return work_ + QLatin1Char('/') + name; }
  QString Socket() const { return run_ + QStringLiteral("/kelp/instance.socket"); }
  QString Lock() const { return run_ + QStringLiteral("/kelp/instance.lock"); }

  static void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x\n");
  }

  static QStringList Log(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.removeLast();  // after the last newline
    return lines;
  }
  // The strings the window received, in order.
  static QStringList Accepted(const QString& log) {
    QStringList out;
    for (const QString& line : Log(log)) {
      if (line == QStringLiteral("accept")) out << QString();
      if (line.startsWith(QStringLiteral("accept "))) out << line.mid(7);
    }
    return out;
  }

  QProcessEnvironment Env(const QString& log, const QStringList& extra = {}) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KELP_PROBE_LOG"), log);
    env.remove(QStringLiteral("KELP_PROBE_ANSWER"));
    env.remove(QStringLiteral("KELP_PROBE_MINIMIZED"));
    env.insert(QStringLiteral("KELP_WINDOW_PROGRAM"), QStringLiteral(KELP_PROBE_PATH));
    for (const QString& pair : extra)
      env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return env;
  }

  // Starts a process that is to become the main window, and waits until it
  // serves.
  // A program other than the probe (one that starts it) runs in a process
  // group of its own, ended as a whole.
  QProcess* StartWindow(const QString& log, const QStringList& args = {}, const QStringList& extraEnv = {},
                        const QString& program = {}) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(Env(log, extraEnv));
    process->setWorkingDirectory(work_);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const bool group = !program.isEmpty();
    if (group) process->setChildProcessModifier([] { ::setsid(); });
    process->start(group ? program : program_, args);
    if (group) groups_.push_back(static_cast<pid_t>(process->processId()));
    running_.push_back(std::move(process));
    QProcess* p = running_.back().get();
    [&] { QTRY_VERIFY_WITH_TIMEOUT(Log(log).contains(QStringLiteral("ready")), 20000); }();
    return p;
  }

  // Runs a later start to its end; answers its exit code. A question it asks
  // unexpectedly is cancelled (and shows in its log).
  int RunSecond(const QStringList& args, const QString& cwd, const QString& log,
                const QStringList& extraEnv = {}) {
    QProcess process;
    process.setProcessEnvironment(Env(log, QStringList{"KELP_PROBE_ANSWER=cancel"} + extraEnv));
    process.setWorkingDirectory(cwd);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program_, args);
    if (!process.waitForFinished(20000)) {
      process.kill();
      process.waitForFinished();
      return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  }

  // Connects to the running window as a client of our own making.
  std::unique_ptr<QLocalSocket> Connect() {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(Socket());
    if (!socket->waitForConnected(3000)) return nullptr;
    return socket;
  }

 private slots:
  void initTestCase_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("window program") << QStringLiteral(KELP_PROBE_PATH);
    QTest::newRow("launcher") << QStringLiteral(KELP_LAUNCHER_PATH);
  }

  void init() {
    QFETCH_GLOBAL(QString, program);
    program_ = program;
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    run_ = Root(QStringLiteral("run"));
    work_ = Root(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(work_));
    QVERIFY(QDir().mkpath(run_));
    QFile::setPermissions(run_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  void cleanup() {
    for (pid_t group : groups_) {
      ::kill(-group, SIGTERM);
      for (int i = 0; i < 100 && ::kill(-group, 0) == 0; ++i) QTest::qWait(50);
      ::kill(-group, SIGKILL);
    }
    groups_.clear();
    for (auto& p : running_) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      if (!p->waitForFinished(5000)) {
        p->kill();
        p->waitForFinished();
      }
    }
    running_.clear();
    root_.reset();
  }

  void AnOrderedSeriesArrivesAbsoluteAndTheSenderBuildsNoWindow() {
    Touch(Work("a.txt"));
    Touch(Work("b.txt"));
    Touch(Work("sub/c.txt"));
    Touch(Work("日本語 メモ.txt"));
    const QString first = Root("first.log"), second = Root("second.log");
    StartWindow(first);
    QCOMPARE(RunSecond({"/j5", "a.txt", "b.txt", "sub/c.txt", "日本語 メモ.txt"}, work_, second), 0);
    QCOMPARE(Accepted(first), QStringList({"/j5", Work("a.txt"), Work("b.txt"), Work("sub/c.txt"),
                                           Work("日本語 メモ.txt"), ""}));
    // The later start asked nothing, so it never made an application object.
    QCOMPARE(Log(second), QStringList());
  }

  void TheLineOptionTravelsWhereItWasGiven() {
    Touch(Work("a.txt"));
    const QString first = Root("first.log"), second = Root("second.log");
    StartWindow(first);
    QCOMPARE(RunSecond({"/j10", "a.txt"}, work_, second), 0);
    QCOMPARE(Accepted(first), QStringList({"/j10", Work("a.txt"), ""}));
    QCOMPARE(RunSecond({"a.txt", "/j10"}, work_, second), 0);
    QCOMPARE(Accepted(first), QStringList({"/j10", Work("a.txt"), "", Work("a.txt"), "/j10", ""}));
    QCOMPARE(RunSecond({"/je", "a.txt"}, work_, second), 0);
    QCOMPARE(Accepted(first).mid(6), QStringList({"/je", Work("a.txt"), ""}));
    // Not the option: with a hyphen it is a program option, with a capital J
    // a path.
    QCOMPARE(RunSecond({"-j10", "a.txt"}, work_, second), 0);
    QCOMPARE(RunSecond({"/J10"}, work_, second), 0);
    QCOMPARE(Accepted(first).mid(9), QStringList({Work("a.txt"), "", "/J10", ""}));
    QCOMPARE(Log(second), QStringList());
  }

  void SeveralArgumentsMayNameOneFileWithBlanks() {
    Touch(Work("a.txt"));
    Touch(Work("b.txt"));
    Touch(Work("a.txt b.txt"));
    const QString first = Root("first.log"), second = Root("second.log");
    StartWindow(first);
    QCOMPARE(RunSecond({"a.txt", "b.txt"}, work_, second), 0);
    QCOMPARE(Accepted(first), QStringList({Work("a.txt b.txt"), ""}));
    QCOMPARE(Log(second), QStringList());

    // Without such a file the later start asks whether to make it.
    QVERIFY(QFile::remove(Work("a.txt b.txt")));
    const QString question = QStringLiteral("question ファイルが見つかりません|") + Work("a.txt b.txt") +
                             QStringLiteral("\\n新しく作成しますか？|4|4195328");  // Question; Ok | Cancel
    QCOMPARE(RunSecond({"a.txt", "b.txt"}, work_, second, {"KELP_PROBE_ANSWER=cancel"}), 0);
    QCOMPARE(Log(second), QStringList({"application", question}));
    QCOMPARE(Accepted(first).mid(2), QStringList({Work("a.txt"), Work("b.txt"), ""}));
    QVERIFY(!QFile::exists(Work("a.txt b.txt")));

    QFile::remove(second);
    QCOMPARE(RunSecond({"a.txt", "b.txt"}, work_, second, {"KELP_PROBE_ANSWER=ok"}), 0);
    QCOMPARE(Log(second), QStringList({"application", question}));
    QCOMPARE(Accepted(first).mid(5), QStringList({Work("a.txt b.txt"), ""}));
    QCOMPARE(QFileInfo(Work("a.txt b.txt")).size(), qint64{0});
  }

  void ARelativeNameIsTheSendersNotTheWindows() {
    const QString other = Root("other");
    QVERIFY(QDir().mkpath(other));
    Touch(Work("sub/c.txt"));
    const QString first = Root("first.log");
    StartWindow(first);
    // One argument, a file that does not exist yet: the main window will ask
    // about it, but about the sender's folder.
    QCOMPARE(RunSecond({"notes.txt"}, other, Root("second.log")), 0);
    QCOMPARE(RunSecond({"/j2", "../work/./sub/c.txt"}, other, Root("second.log")), 0);
    QCOMPARE(Accepted(first), QStringList({other + "/notes.txt", "", "/j2", Work("sub/c.txt"), ""}));
  }

  void AfterAKillTheNextStartTakesOver() {
    const QString first = Root("first.log"), next = Root("next.log");
    QProcess* killed = StartWindow(first);
    killed->kill();
    QVERIFY(killed->waitForFinished(5000));
    // The lock and the socket are left behind.
    QVERIFY(QFileInfo::exists(Lock()));
    QVERIFY(QFileInfo::exists(Socket()));

    Touch(Work("a.txt"));
    StartWindow(next, {"a.txt"});
    QCOMPARE(Log(next).mid(1, 2), QStringList({"args a.txt", "ready"}));
    QCOMPARE(RunSecond({"/j3", "a.txt"}, work_, Root("second.log")), 0);
    QCOMPARE(Accepted(next), QStringList({"/j3", Work("a.txt"), ""}));
    QCOMPARE(Accepted(first), QStringList());
  }

  void GarbageOnTheSocketLeavesTheWindowWorking() {
    Touch(Work("a.txt"));
    const QString first = Root("first.log");
    QProcess* window = StartWindow(first);

    struct Garbage {
      const char* what;
      QByteArray bytes;
    };
    QByteArray noise("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    QRandomGenerator random(14);
    for (int i = 0; i < 4096; ++i) noise.append(static_cast<char>(random.bounded(256)));
    const Garbage garbage[] = {
        {"random bytes", noise},
        {"a length of four gigabytes", QByteArray("\xFF\xFF\xFF\xFF", 4) + QByteArray(1000, 'a')},
        {"one past the limit", QByteArray("\x00\x01\x00\x01", 4) + QByteArray(70000, 'a')},
        {"not UTF-8", QByteArray("\x00\x00\x00\x02\xC0\xAF", 6)},
        {"a NUL in the name", QByteArray("\x00\x00\x00\x03/\x00x", 7)},
    };
    for (const Garbage& g : garbage) {
      auto socket = Connect();
      QVERIFY2(socket, g.what);
      socket->write(g.bytes);
      socket->flush();
      QVERIFY2(socket->state() == QLocalSocket::UnconnectedState || socket->waitForDisconnected(1000),
               g.what);
      QVERIFY2(socket->readAll().isEmpty(), g.what);  // no acknowledgement
    }

    // Going away in the middle of a frame.
    {
      auto socket = Connect();
      QVERIFY(socket);
      socket->write(QByteArray("\x00\x00\x00\x10/tmp", 8));
      socket->flush();
      QTest::qWait(100);
      socket->abort();
    }

    // A silent client is dropped after its deadline; meanwhile others pass.
    auto silent = Connect();
    QVERIFY(silent);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(RunSecond({"a.txt"}, work_, Root("second.log")), 0);
    QVERIFY(silent->waitForDisconnected(6000));
    QVERIFY2(clock.elapsed() >= 1500, qPrintable(QString::number(clock.elapsed())));

    // A frame that announces more than comes is dropped on the same deadline.
    auto partial = Connect();
    QVERIFY(partial);
    partial->write(QByteArray("\x00\x00\x00\x08/a", 6));
    partial->flush();
    QVERIFY(partial->waitForDisconnected(6000));

    // A series broken off after a line option is closed for it, so the
    // option cannot reach a file opened later.
    {
      auto socket = Connect();
      QVERIFY(socket);
      socket->write(QByteArray("\x00\x00\x00\x03/j7", 7));
      QVERIFY(socket->waitForReadyRead(3000));
      QCOMPARE(socket->readAll(), QByteArray("\x06"));
      socket->abort();
    }
    QCOMPARE(RunSecond({"a.txt"}, work_, Root("second.log")), 0);
    QCOMPARE(window->state(), QProcess::Running);
    QCOMPARE(Accepted(first), QStringList({Work("a.txt"), "", "/j7", "", Work("a.txt"), ""}));
  }

  void SeriesFromLaterStartsAtTheSameTimeDoNotMix() {
    constexpr int kStarts = 6;
    for (int i = 0; i < kStarts; ++i) Touch(Work(QStringLiteral("f%1.txt").arg(i)));
    const QString first = Root("first.log");
    StartWindow(first);
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < kStarts; ++i) {
      auto p = std::make_unique<QProcess>();
      p->setProcessEnvironment(Env(Root("second.log")));
      p->setWorkingDirectory(work_);
      p->start(program_, {QStringLiteral("/j%1").arg(i + 1), QStringLiteral("f%1.txt").arg(i)});
      starts.push_back(std::move(p));
    }
    for (auto& p : starts) {
      QVERIFY(p->waitForFinished(20000));
      QCOMPARE(p->exitCode(), 0);
    }
    const QStringList accepted = Accepted(first);
    QCOMPARE(accepted.size(), 3 * kStarts);
    QSet<int> seen;
    for (int k = 0; k < 3 * kStarts; k += 3) {
      const int n = accepted[k].mid(2).toInt();
      QVERIFY2(n >= 1 && n <= kStarts && !seen.contains(n), qPrintable(accepted.join(' ')));
      seen.insert(n);
      QCOMPARE(accepted.mid(k, 3),
               QStringList({accepted[k], Work(QStringLiteral("f%1.txt").arg(n - 1)), ""}));
    }
  }

  void ALaterStartWithoutArgumentsOnlyBringsTheWindowForward() {
    const QString first = Root("first.log");
    StartWindow(first, {}, {"KELP_PROBE_MINIMIZED=1"});
    QCOMPARE(RunSecond({}, work_, Root("second.log")), 0);
    QStringList lines = Log(first);
    QCOMPARE(lines.mid(lines.indexOf("ready") + 1), QStringList({"accept", "front"}));
  }

  void TheMainWindowGetsItsOwnArgumentsAndCleansUpOnExit() {
    const QString first = Root("first.log");
    // A start-up measurement learns of the first paint through an existing file.
    const QString notice = Root("notice");
    Touch(notice);
    QFile::resize(notice, 0);
    QProcess* window =
        StartWindow(first, {"-x", "/j3", "x.txt", "--", "-n.txt"}, {"KELP_READY_NOTICE=" + notice});
    QTRY_COMPARE(Log(notice), QStringList({"ready"}));
    QCOMPARE(Log(first), QStringList({"application", "args /j3", "args x.txt", "args -n.txt", "ready"}));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFileInfo(run_ + "/kelp").permissions() & others, QFileDevice::Permissions());
    window->terminate();
    QVERIFY(window->waitForFinished(5000));
    QCOMPARE(window->exitCode(), 0);
    QVERIFY(!QFileInfo::exists(Lock()));
    QVERIFY(!QFileInfo::exists(Socket()));
    // The next start is a main window at once.
    const QString next = Root("next.log");
    StartWindow(next, {"y.txt"});
    QVERIFY(Log(next).contains("args y.txt"));
  }

  void UnderADebuggerAStartAlwaysOpensItsOwnWindow() {
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty()) QSKIP("strace is not installed");
    const QString first = Root("first.log"), traced = Root("traced.log");
    StartWindow(first);
    StartWindow(traced, {"-f", "-o", "/dev/null", program_, "a.txt"}, {}, strace);
    QVERIFY(Log(traced).contains("args a.txt"));
    QCOMPARE(Accepted(first), QStringList());
  }
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
