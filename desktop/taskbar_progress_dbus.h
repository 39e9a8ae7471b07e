#pragma once

#include "desktop/taskbar_progress.h"

#include <QDBusConnection>
#include <QVariantMap>

// The progress on the program's launcher entry, as docks and task managers that follow Unity's
// LauncherEntry signals show it (KDE Plasma's task manager, Ubuntu's and GNOME's docks). It is
// broadcast: with no dock listening it costs one signal per step.
class DbusTaskbarProgress : public TaskbarProgress
{
public:
    explicit DbusTaskbarProgress(QDBusConnection session);

    void show(double fraction) override;
    void hide() override;

private:
    void update(const QVariantMap& properties);

    QDBusConnection session;
    int shown_percent = -1; // -1 while hidden
};
