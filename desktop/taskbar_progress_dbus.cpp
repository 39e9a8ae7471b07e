/*
 * Broadcasts the progress as launcher entry signals on the session bus, sending one only when the
 * whole percent or the visibility changes. show and hide keep the last state in shown_percent and
 * both send through update.
 */
#include "desktop/taskbar_progress_dbus.h"

#include "common/product_names.h"

#include <QDBusMessage>

#include <algorithm>
#include <cmath>

namespace {

const QString LAUNCHER_PATH = QStringLiteral("/com/tarnwick/quillmoth/LauncherEntry");
const QString LAUNCHER_INTERFACE = QStringLiteral("com.canonical.Unity.LauncherEntry");
const QString PROGRESS = QStringLiteral("progress");
const QString PROGRESS_VISIBLE = QStringLiteral("progress-visible");

} // namespace

DbusTaskbarProgress::DbusTaskbarProgress(QDBusConnection session) : session(std::move(session)) {}

void DbusTaskbarProgress::show(double fraction)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    // A dock draws whole percents at best; finer steps would only keep the bus busy.
    const int percent = static_cast<int>(std::floor(fraction * 100));
    // 0.424 and 0.428 both give 42, so the second sends nothing, while 0.431 gives 43 and goes
    // out. Hidden is -1, so even a first 0 is sent.
    if (percent == shown_percent)
        return;
    shown_percent = percent;
    update({{PROGRESS, fraction}, {PROGRESS_VISIBLE, true}});
}

void DbusTaskbarProgress::hide()
{
    if (shown_percent < 0)
        return;
    shown_percent = -1;
    // Only the visibility goes out; the next show sends a fraction along with it again.
    update({{PROGRESS_VISIBLE, false}});
}

void DbusTaskbarProgress::update(const QVariantMap& properties)
{
    QDBusMessage signal =
        QDBusMessage::createSignal(LAUNCHER_PATH, LAUNCHER_INTERFACE, QStringLiteral("Update"));
    signal << QStringLiteral("application://%1.desktop").arg(QLatin1String(DESKTOP_FILE_NAME))
           << properties;
    session.send(signal);
}

std::unique_ptr<TaskbarProgress> make_taskbar_progress()
{
    return std::make_unique<DbusTaskbarProgress>(QDBusConnection::sessionBus());
}
