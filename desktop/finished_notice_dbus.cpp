/*
 * Sends a notification over D-Bus without waiting for the answer, and keeps the id from the
 * server's reply together with the function to run on a click. The two signal slots compare each
 * incoming id with that stored one, because the subscriptions name no sender and can also deliver
 * signals about other notifications. Replies and signals arrive through the event loop of this
 * object's thread, so that loop must be running.
 */
#include "desktop/finished_notice_dbus.h"

#include "common/product_names.h"
#include "common/translated_text.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString NOTIFICATIONS_SERVICE = QStringLiteral("org.freedesktop.Notifications");
const QString NOTIFICATIONS_PATH = QStringLiteral("/org/freedesktop/Notifications");
const QString NOTIFICATIONS_INTERFACE = QStringLiteral("org.freedesktop.Notifications");
const QString DEFAULT_ACTION = QStringLiteral("default");
// The notification's button that brings the window back.
constexpr TranslatedText SHOW_ACTION_LABEL =
    QT_TRANSLATE_NOOP3("Quillmoth", "Show", "the finished notification's button");
constexpr int SERVER_DEFAULT_TIMEOUT = -1;

} // namespace

DbusFinishedNotice::DbusFinishedNotice(QDBusConnection session) : session(std::move(session))
{
    // Qt D-Bus subscribes to a bus signal only by a slot's signature. No sender is named:
    // naming the service would make Qt ask the bus for its owner and wait for the answer.
    this->session.connect(QString(), NOTIFICATIONS_PATH, NOTIFICATIONS_INTERFACE,
                          QStringLiteral("ActionInvoked"), this,
                          SLOT(on_action_invoked(uint, QString)));
    this->session.connect(QString(), NOTIFICATIONS_PATH, NOTIFICATIONS_INTERFACE,
                          QStringLiteral("NotificationClosed"), this,
                          SLOT(on_notification_closed(uint, uint)));
}

void DbusFinishedNotice::show(const QString& summary, const QString& body,
                              std::function<void()> activated)
{
    if (!session.isConnected())
        return;
    QDBusMessage notify =
        QDBusMessage::createMethodCall(NOTIFICATIONS_SERVICE, NOTIFICATIONS_PATH,
                                       NOTIFICATIONS_INTERFACE, QStringLiteral("Notify"));
    const QString desktop_entry = QString::fromLatin1(DESKTOP_FILE_NAME);
    // The arguments follow the order of the Notify call. Passing shown_id asks the server to
    // replace that notification: 7 replaces number 7, and 0 asks for a new one. Actions go as
    // pairs of key and label.
    notify << QString::fromLatin1(APP_NAME) << shown_id << desktop_entry << summary << body
           << QStringList{DEFAULT_ACTION, SHOW_ACTION_LABEL.text()}
           << QVariantMap{{QStringLiteral("desktop-entry"), desktop_entry}}
           << SERVER_DEFAULT_TIMEOUT;
    // The watcher is a child of this object, so if the object goes first, the reply is dropped and
    // the lambda never touches a dead `this`.
    auto* watcher = new QDBusPendingCallWatcher(session.asyncCall(notify), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, activated = std::move(activated)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                // After an error the earlier id and click function stay as they were, still
                // matching each other.
                if (reply.isError())
                    return;
                shown_id = reply.value();
                on_click = activated;
            });
}

void DbusFinishedNotice::on_action_invoked(uint id, const QString& action)
{
    // Zero stands for no notification on show, so it must not match a shown_id that is also zero.
    if (id != 0 && id == shown_id && action == DEFAULT_ACTION && on_click)
        on_click();
}

void DbusFinishedNotice::on_notification_closed(uint id, uint /*reason*/)
{
    if (id != shown_id)
        return;
    // With the id back at zero, the next show() asks for a new notification instead of replacing a
    // closed one.
    shown_id = 0;
    on_click = nullptr;
}

std::unique_ptr<FinishedNotice> make_finished_notice()
{
    return std::make_unique<DbusFinishedNotice>(QDBusConnection::sessionBus());
}
