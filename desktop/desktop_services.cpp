#include "desktop/desktop_services.h"

#include "desktop/batch_desktop_texts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>

// The parts and the object through which work reaches their thread.
class DesktopThreadSide : public QObject
{
public:
    DesktopParts parts;
};

namespace {

// What a click on the notification does: the window comes to the front, as if chosen from the
// taskbar. Runs on the main thread, which owns the window.
void bring_to_front(const QPointer<QWidget>& window)
{
    if (window.isNull())
        return;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

DesktopParts make_desktop_parts()
{
    return {make_sleep_inhibitor(), make_taskbar_progress(), make_finished_notice(),
            make_session_power()};
}

DesktopServices::DesktopServices(std::function<DesktopParts()> make_parts)
    : make_parts(std::move(make_parts))
{}

DesktopServices::~DesktopServices()
{
    *alive = false;
    if (!thread)
        return;
    post([](DesktopParts& parts) {
        parts = {};
        QThread::currentThread()->quit();
    });
    if (!thread->wait(QDeadlineTimer(SHUTDOWN_LIMIT))) {
        // The thread is stuck inside a bus that does not answer. Destroying it running would
        // abort the program; the process is ending, so it is left to end with it.
        (void)thread.release();
        (void)thread_side.release();
    }
}

void DesktopServices::post(std::function<void(DesktopParts&)> work)
{
    if (!thread) {
        thread = std::make_unique<QThread>();
        thread->setObjectName(QStringLiteral("desktop services"));
        thread_side = std::make_unique<DesktopThreadSide>();
        thread_side->moveToThread(thread.get());
        thread->start(QThread::LowPriority);
        // Connecting to a bus blocks until the bus answers, so that happens there too.
        QMetaObject::invokeMethod(
            thread_side.get(),
            [side = thread_side.get(), make = make_parts] { side->parts = make(); },
            Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(
        thread_side.get(),
        [side = thread_side.get(), work = std::move(work)] { work(side->parts); },
        Qt::QueuedConnection);
}

void DesktopServices::set_window(QWidget* batch_window)
{
    window = batch_window;
}

void DesktopServices::batch_started(int files)
{
    const quintptr x11_window = !window.isNull() && QGuiApplication::platformName() == u"xcb"
                                    ? static_cast<quintptr>(window->winId())
                                    : 0;
    hold_reason = inhibit_reason(files);
    hold_window_id = portal_window_id(x11_window);
    post([reason = hold_reason, id = hold_window_id](DesktopParts& parts) {
        if (parts.sleep)
            parts.sleep->hold(reason, id);
        if (parts.taskbar)
            parts.taskbar->show(0);
    });
}

void DesktopServices::batch_progress(double fraction)
{
    post([fraction](DesktopParts& parts) {
        if (parts.taskbar)
            parts.taskbar->show(fraction);
    });
}

void DesktopServices::batch_paused()
{
    post([](DesktopParts& parts) {
        if (parts.sleep)
            parts.sleep->release();
    });
}

void DesktopServices::batch_resumed()
{
    post([reason = hold_reason, id = hold_window_id](DesktopParts& parts) {
        if (parts.sleep)
            parts.sleep->hold(reason, id);
    });
}

void DesktopServices::batch_ended(const BatchOutcome& outcome, bool tell_user)
{
    if (tell_user && !window.isNull())
        QApplication::alert(window);
    post([tell_user, body = finished_body(outcome), target = window](DesktopParts& parts) {
        if (parts.sleep)
            parts.sleep->release();
        if (parts.taskbar)
            parts.taskbar->hide();
        if (tell_user && parts.notice) {
            parts.notice->show(FINISHED_SUMMARY, body, [target] {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [target] { bring_to_front(target); },
                    Qt::QueuedConnection);
            });
        }
    });
}

void DesktopServices::ask_power_abilities(std::function<void(const PowerAbilities&)> answer)
{
    post([answer = std::move(answer), alive = alive](DesktopParts& parts) {
        const auto to_main_thread = [answer, alive](const PowerAbilities& abilities) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [answer, alive, abilities] {
                    if (*alive)
                        answer(abilities);
                },
                Qt::QueuedConnection);
        };
        // Where this platform has no way to do either, that is the answer.
        if (parts.power)
            parts.power->ask(to_main_thread);
        else
            to_main_thread(PowerAbilities());
    });
}

void DesktopServices::carry_out(PowerAction action)
{
    post([action](DesktopParts& parts) {
        if (parts.power)
            parts.power->carry_out(action);
    });
}
