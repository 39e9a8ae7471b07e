#pragma once

#include "desktop/instance_channel.h"

#include <QLocalServer>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <optional>

class HandOverReader;
class QLocalSocket;

// How long a start waits for the running program to take its files before it starts on its own.
inline constexpr std::chrono::milliseconds HAND_OVER_LIMIT{5000};
// How long the running program gives one caller to deliver its message.
inline constexpr std::chrono::milliseconds CALLER_LIMIT{5000};
// Callers served at once; more are turned away, so a flood costs the window nothing.
inline constexpr int MAX_CALLERS = 8;

enum class HandOver {
    delivered,      // the running program has confirmed the paths
    nobody_listens, // found out at once
    no_answer,      // someone listens but did not take the paths within HAND_OVER_LIMIT
};

// Hands paths (an empty list only asks for the window) to the program listening on channel.
// Needs no application object.
HandOver hand_over(const InstanceChannel& channel, const QStringList& paths);

// The running program's end of the channel: takes the files that later starts hand over.
class InstanceServer : public QObject
{
    Q_OBJECT

public:
    enum class Claim { serving, handed_over, unavailable };

    // caller_limit: how long one caller may take to deliver its message.
    explicit InstanceServer(QObject* parent = nullptr,
                            std::chrono::milliseconds caller_limit = CALLER_LIMIT);
    ~InstanceServer() override;

    // Listens on channel, taking over a socket that a crashed program left behind, unless
    // another start got there first: then paths go to that one. Unavailable when the channel
    // is held by a program that does not answer, or cannot be had; start alone then.
    Claim claim(const InstanceChannel& channel, const QStringList& paths);
    // Stops listening; the next start then takes the channel. Done when the event loop ends.
    void close();

signals:
    // Paths handed over by a later start, in its order; empty when it only asks for the window.
    void files_handed_over(const QStringList& paths);

private:
    Q_DISABLE_COPY_MOVE(InstanceServer)

    void accept_callers();
    void serve(QLocalSocket* caller);
    void read_caller(QLocalSocket* caller, HandOverReader& reader);
    void drop(QLocalSocket* caller);

    const std::chrono::milliseconds caller_limit;
    QSet<QLocalSocket*> callers;
    std::optional<InstanceChannel> channel;
    // Last, so it goes first: its callers, its children, may still report their end.
    QLocalServer server;
};
