#pragma once

#include "desktop/sleep_inhibitor.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

// Keeps a Linux desktop awake through the desktop portal's Inhibit on the session bus, or,
// where the session has no portal, through logind's Inhibit on the system bus. Every call is
// asynchronous: a portal that never answers holds up nothing, and an answer that comes after
// the release is given back at once. With neither service there is no hold and one line on
// standard error.
class DbusSleepInhibitor : public SleepInhibitor
{
public:
    DbusSleepInhibitor(QDBusConnection session, QDBusConnection system);
    ~DbusSleepInhibitor() override;

    void hold(const QString& reason, const QString& window_id) override;
    void release() override;
    // Whether a service has granted the hold that is wanted now.
    bool granted() const { return !portal_request.isEmpty() || login1_descriptor.isValid(); }

private:
    Q_DISABLE_COPY_MOVE(DbusSleepInhibitor)

    void ask_login1(int hold, const QString& reason, const QString& portal_failure);
    void close_portal_request(const QString& handle);

    QDBusConnection session;
    QDBusConnection system;
    int last_hold = 0;
    int wanted_hold = 0;    // the hold being asked for or held; 0 while none is wanted
    QString portal_request; // the portal's handle of the hold
    QDBusUnixFileDescriptor login1_descriptor; // logind's hold lasts while this is open
    QObject calls; // the parent of the calls in flight: none outlives this object
};
