#pragma once
// The receiving end of the hand-over: the user's one main window serves a
// local socket in the user's private instance folder. Later starts of the
// program connect and send their file arguments as a series of strings; each
// string reaches MMAcceptFile(string, fcNONE) and nothing else, and is
// acknowledged only once that returned, so the sender waits for each. After
// the empty string that ends a series, the main window comes to the front.
//
// Nothing on the socket is trusted. A frame longer than the limit, text that
// is not well-formed UTF-8, a sender that goes away mid-frame or keeps the
// connection without finishing a frame within the deadline is dropped, and
// what it sent has no effect. A series broken off after some of its strings
// were taken is closed with the empty string, so that a line option it sent
// cannot reach a file opened later by other means. One series is delivered
// at a time; other senders wait their turn.

#include <QObject>
#include <QString>
#include <list>

class QLocalServer;

namespace kelp {

class IKelpMain;

class TInstanceServer : public QObject {
  Q_OBJECT
 public:
  // The time a sender has to complete a frame, in milliseconds.
  static constexpr int kFrameDeadlineMs = 2000;
  // Senders served at once; more are turned away.
  static constexpr size_t kMaxConnections = 16;

  explicit TInstanceServer(IKelpMain& main, QObject* parent = nullptr);
  ~TInstanceServer() override;

  // Serves at `socketPath`. A socket file left there by a program that ended
  // is replaced: the caller holds the instance lock, so no live main window
  // serves there.
  bool Listen(const QString& socketPath);
  QString ErrorString() const;

 private:
  class TConnection;
  void Accept();
  void ReadFrame(TConnection* c);
  void Drop(TConnection* c);
  void Remove(TConnection* c);
  void Deliver();
  void BringToFront();

  IKelpMain& main_;
  QLocalServer* server_;
  std::list<TConnection*> connections_;  // in the order they came
  TConnection* owner_ = nullptr;         // whose series is being delivered
  bool closeBrokenSeries_ = false;       // the empty string is owed for a dropped sender
  bool delivering_ = false;
};

}  // namespace kelp
