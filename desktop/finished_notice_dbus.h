#pragma once

#include "desktop/finished_notice.h"

#include <QDBusConnection>
#include <QObject>

// A notification through the desktop's notification server (org.freedesktop.Notifications),
// named after the program's desktop entry so that it shows the program's icon and name. A
// click on it ("default" action) runs the given function. A batch's notification replaces
// the previous batch's.
class DbusFinishedNotice : public QObject, public FinishedNotice
{
    Q_OBJECT

public:
    explicit DbusFinishedNotice(QDBusConnection session);

    void show(const QString& summary, const QString& body,
              std::function<void()> activated) override;

private slots:
    void on_action_invoked(uint id, const QString& action);
    void on_notification_closed(uint id, uint reason);

private:
    Q_DISABLE_COPY_MOVE(DbusFinishedNotice)

    QDBusConnection session;
    uint shown_id = 0; // the server's id of the notification on show, 0 for none
    std::function<void()> on_click;
};
