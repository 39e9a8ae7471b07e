#pragma once

// What the D-Bus services share: logind's address on the system bus, and the wait for a reply
// that never blocks.

#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <QString>

inline const QString LOGIN1_SERVICE = QStringLiteral("org.freedesktop.login1");
inline const QString LOGIN1_PATH = QStringLiteral("/org/freedesktop/login1");
inline const QString LOGIN1_MANAGER = QStringLiteral("org.freedesktop.login1.Manager");

// Runs `done` with the call's reply once it comes; never if `parent` goes first.
template <typename Reply, typename Done>
void on_reply(QObject& parent, const QDBusPendingCall& call, Done done)
{
    auto* watcher = new QDBusPendingCallWatcher(call, &parent);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &parent,
                     [done](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         done(Reply(*finished));
                     });
}
