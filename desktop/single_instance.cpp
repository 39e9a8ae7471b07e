#include "desktop/single_instance.h"

#include "desktop/hand_over_message.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <memory>

namespace {

// A caller's bytes wait in the socket at most this many at a time. On Windows Qt reads a pipe
// on a thread of its own whatever the window is doing, so without a cap a caller could fill
// memory while the window is busy. On Unix nothing is read while the window is busy and every
// read is drained at once, so no test here can see the cap: the kernel's socket buffer bounds
// what Qt holds already.
constexpr qint64 READ_CHUNK = 64 * 1024;

int milliseconds_left(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

// Sends the message over a connected socket and waits for the receiver's confirmation.
bool deliver(QLocalSocket& socket, const QStringList& paths)
{
    const QByteArray message = encode_hand_over(paths);
    // Whoever listens where only this user can, is checked all the same: a file list is
    // nothing to give a stranger.
    if (message.isEmpty() || !peer_is_this_user(socket.socketDescriptor()))
        return false;
    const QDeadlineTimer deadline(HAND_OVER_LIMIT);
    if (socket.write(message) != message.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(milliseconds_left(deadline)))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(milliseconds_left(deadline)))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == HAND_OVER_ACK;
}

} // namespace

HandOver hand_over(const InstanceChannel& channel, const QStringList& paths)
{
    QLocalSocket socket;
    socket.connectToServer(channel.socket_name);
    if (!socket.waitForConnected(static_cast<int>(HAND_OVER_LIMIT.count())))
        return HandOver::nobody_listens;
    return deliver(socket, paths) ? HandOver::delivered : HandOver::no_answer;
}

InstanceServer::InstanceServer(QObject* parent, std::chrono::milliseconds caller_limit)
    : QObject(parent), caller_limit(caller_limit)
{
    connect(&server, &QLocalServer::newConnection, this, &InstanceServer::accept_callers);
    // Once the loop has ended nobody would answer; a start in that moment should find no one.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &InstanceServer::close);
}

InstanceServer::~InstanceServer()
{
    close();
}

InstanceServer::Claim InstanceServer::claim(const InstanceChannel& wanted, const QStringList& paths)
{
    // Two starts at one moment, or two finding a crashed program's socket, must not both
    // remove what is there and listen: the second would remove the first one's socket.
    QLockFile lock(wanted.lock_file);
    if (!lock.tryLock(static_cast<int>(HAND_OVER_LIMIT.count())))
        return Claim::unavailable;
    QLocalSocket probe;
    probe.connectToServer(wanted.socket_name);
    if (probe.waitForConnected(static_cast<int>(HAND_OVER_LIMIT.count())))
        return deliver(probe, paths) ? Claim::handed_over : Claim::unavailable;
    // Only a socket that nobody listens on is removed.
    if (probe.error() != QLocalSocket::ConnectionRefusedError &&
        probe.error() != QLocalSocket::ServerNotFoundError)
        return Claim::unavailable;
    QLocalServer::removeServer(wanted.socket_name);
    restrict_to_this_user(server);
    if (!server.listen(wanted.socket_name))
        return Claim::unavailable;
    channel = wanted;
    return Claim::serving;
}

void InstanceServer::close()
{
    if (!server.isListening())
        return;
    // Closing removes the socket file by its name. Under the lock, that is never the socket of
    // a start that has just found this one gone and taken the channel over.
    QLockFile lock(channel->lock_file);
    lock.tryLock(static_cast<int>(HAND_OVER_LIMIT.count()));
    server.close();
}

void InstanceServer::accept_callers()
{
    while (QLocalSocket* caller = server.nextPendingConnection()) {
        connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
        if (callers.size() >= MAX_CALLERS || !peer_is_this_user(caller->socketDescriptor())) {
            caller->abort();
            caller->deleteLater();
            continue;
        }
        serve(caller);
    }
}

void InstanceServer::serve(QLocalSocket* caller)
{
    callers.insert(caller);
    caller->setReadBufferSize(READ_CHUNK);
    // A caller that stalls or dribbles is cut off: the window never waits for one.
    auto* limit = new QTimer(caller);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, this, [this, caller] { drop(caller); });
    limit->start(caller_limit);
    auto reader = std::make_shared<HandOverReader>();
    connect(caller, &QLocalSocket::readyRead, this,
            [this, caller, reader] { read_caller(caller, *reader); });
    connect(caller, &QLocalSocket::disconnected, this, [this, caller] { drop(caller); });
    // Bytes that came with the connection announce no readyRead of their own.
    if (caller->bytesAvailable() > 0)
        read_caller(caller, *reader);
}

void InstanceServer::read_caller(QLocalSocket* caller, HandOverReader& reader)
{
    while (callers.contains(caller) && caller->bytesAvailable() > 0) {
        switch (reader.feed(caller->read(reader.bytes_wanted()))) {
        case HandOverReader::State::incomplete:
            break;
        case HandOverReader::State::malformed:
            drop(caller);
            return;
        case HandOverReader::State::complete:
            // Confirmed before the window takes the files, so the caller is not kept waiting
            // while it does.
            const QStringList paths = reader.paths();
            callers.remove(caller);
            caller->putChar(HAND_OVER_ACK);
            caller->flush();
            caller->disconnectFromServer();
            emit files_handed_over(paths);
            return;
        }
    }
}

void InstanceServer::drop(QLocalSocket* caller)
{
    if (!callers.remove(caller))
        return;
    caller->abort();
    caller->deleteLater();
}
