#include "app/shell/single_instance.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <string>

#include "app/shell/kelp_main.h"
#include "shell/hand_over.h"

namespace kelp {

class TInstanceServer::TConnection : public QObject {
 public:
  explicit TConnection(QLocalSocket* socket, QObject* parent) : QObject(parent), Socket(socket) {
    socket->setParent(this);
    Deadline.setSingleShot(true);
  }
  QLocalSocket* Socket;
  QTimer Deadline;
  std::optional<std::u16string> Pending;  // a frame read, waiting for its turn
  bool Delivering = false;
  bool InSeries = false;  // a string of a series not yet closed was taken
  bool Dead = false;
};

namespace {

// The socket's folder admits only its owner; the peer's credentials are
// checked all the same.
bool PeerIsThisUser(QLocalSocket* socket) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  const auto fd = static_cast<int>(socket->socketDescriptor());
  return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

}  // namespace

TInstanceServer::TInstanceServer(IKelpMain& main, QObject* parent)
    : QObject(parent), main_(main), server_(new QLocalServer(this)) {
  connect(server_, &QLocalServer::newConnection, this, &TInstanceServer::Accept);
}

TInstanceServer::~TInstanceServer() { server_->close(); }

bool TInstanceServer::Listen(const QString& socketPath) {
  QLocalServer::removeServer(socketPath);
  // Never UserAccessOption: with it, listen() replaces the socket of a live
  // server. The folder's mode keeps other users out.
  server_->setSocketOptions(QLocalServer::NoOptions);
  return server_->listen(socketPath);
}

QString TInstanceServer::ErrorString() const { return server_->errorString(); }

void TInstanceServer::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (connections_.size() >= kMaxConnections || !PeerIsThisUser(socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto* c = new TConnection(socket, this);
    connections_.push_back(c);
    socket->setReadBufferSize(static_cast<qint64>(kHandOverHeaderSize + kHandOverFrameLimit));
    connect(socket, &QLocalSocket::readyRead, c, [this, c] { ReadFrame(c); });
    connect(socket, &QLocalSocket::disconnected, c, [this, c] { Drop(c); });
    connect(socket, &QLocalSocket::errorOccurred, c, [this, c] { Drop(c); });
    connect(&c->Deadline, &QTimer::timeout, c, [this, c] { Drop(c); });
    c->Deadline.start(kFrameDeadlineMs);
    ReadFrame(c);
  }
}

void TInstanceServer::ReadFrame(TConnection* c) {
  // One frame at a time: the next is read once this one was acknowledged.
  if (c->Dead || c->Pending || c->Delivering) return;
  const qint64 available = c->Socket->bytesAvailable();
  if (available < static_cast<qint64>(kHandOverHeaderSize)) return;
  const QByteArray head =
      c->Socket->peek(std::min<qint64>(available, kHandOverHeaderSize + kHandOverFrameLimit));
  std::u16string text;
  size_t used = 0;
  switch (
      ParseHandOverFrame(std::string_view(head.constData(), static_cast<size_t>(head.size())), text, used)) {
    case THandOverParse::hpNeedMore:
      return;
    case THandOverParse::hpBad:
      Drop(c);
      return;
    case THandOverParse::hpFrame:
      break;
  }
  c->Socket->skip(static_cast<qint64>(used));
  c->Deadline.stop();
  c->Pending = std::move(text);
  Deliver();
}

void TInstanceServer::Drop(TConnection* c) {
  if (c->Dead) return;
  c->Dead = true;
  c->Deadline.stop();
  c->Pending.reset();
  c->Socket->abort();
  if (owner_ == c) {
    owner_ = nullptr;
    closeBrokenSeries_ = c->InSeries;
  }
  // A connection whose string is being handled goes once that returns.
  if (!c->Delivering) Remove(c);
  Deliver();
}

void TInstanceServer::Remove(TConnection* c) {
  connections_.remove(c);
  c->deleteLater();
}

void TInstanceServer::Deliver() {
  // MMAcceptFile may ask the user and so run a nested event loop, in which
  // more frames arrive; they wait here until the string in hand is done.
  if (delivering_) return;
  delivering_ = true;
  while (true) {
    if (closeBrokenSeries_) {
      closeBrokenSeries_ = false;
      main_.MMAcceptFile(u"", fcNONE);
      continue;
    }
    if (owner_ == nullptr) {
      auto next = std::find_if(connections_.begin(), connections_.end(),
                               [](TConnection* c) { return !c->Dead && c->Pending; });
      if (next == connections_.end()) break;
      owner_ = *next;
    }
    TConnection* c = owner_;
    if (!c->Pending) break;  // the series goes on once its next string is here
    const std::u16string text = std::move(*c->Pending);
    c->Pending.reset();
    c->InSeries = !text.empty();
    c->Delivering = true;
    main_.MMAcceptFile(text, fcNONE);
    if (text.empty()) BringToFront();
    c->Delivering = false;
    if (c->Dead) {
      Remove(c);
      continue;
    }
    if (text.empty()) owner_ = nullptr;
    c->Socket->write(&kHandOverAck, 1);
    c->Socket->flush();
    c->Deadline.start(kFrameDeadlineMs);
    ReadFrame(c);
  }
  delivering_ = false;
}

void TInstanceServer::BringToFront() {
  QWidget* window = main_.MMGetHandle();
  if (window == nullptr) return;
  window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window->raise();
  window->activateWindow();
}

}  // namespace kelp
