#pragma once

#include "batch/batch_desktop.h"
#include "batch/batch_outcome.h"
#include "batch/power_abilities.h"
#include "desktop/finished_notice.h"
#include "desktop/session_power.h"
#include "desktop/sleep_inhibitor.h"
#include "desktop/taskbar_progress.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QThread;
class DesktopThreadSide;

// The desktop's services that hear of a batch; any may be absent.
struct DesktopParts
{
    std::unique_ptr<SleepInhibitor> sleep;
    std::unique_ptr<TaskbarProgress> taskbar;
    std::unique_ptr<FinishedNotice> notice;
    std::unique_ptr<SessionPower> power;
};

// This platform's parts.
DesktopParts make_desktop_parts();

// The window's desktop: the computer stays awake from a batch's start to its end, the taskbar
// shows its progress, and an end the user did not see is announced by a notification and the
// window's taskbar entry asking for attention; after it, the computer may be suspended or
// powered off where the session may do so. The services talk to the desktop on a thread
// of their own, made at the first batch, so that a bus or service that is slow, missing or
// stuck can never hold up the window or a batch.
class DesktopServices : public BatchDesktop
{
public:
    // Past this, the program's end no longer waits for a desktop that does not answer.
    static constexpr std::chrono::milliseconds SHUTDOWN_LIMIT{5000};

    // `make_parts` runs once, on the services' thread.
    explicit DesktopServices(std::function<DesktopParts()> make_parts = make_desktop_parts);
    // Gives back whatever is still held and ends the thread.
    ~DesktopServices() override;

    // The window that batches belong to: the one a notification brings back, and that the
    // keep-awake request names.
    void set_window(QWidget* batch_window);

    void batch_started(int files) override;
    void batch_progress(double fraction) override;
    void batch_paused() override;
    void batch_resumed() override;
    void batch_ended(const BatchOutcome& outcome, bool tell_user) override;
    void ask_power_abilities(std::function<void(const PowerAbilities&)> answer) override;
    void carry_out(PowerAction action) override;

private:
    Q_DISABLE_COPY_MOVE(DesktopServices)

    // Runs `work` on the services' thread, after everything posted before it.
    void post(std::function<void(DesktopParts&)> work);

    std::function<DesktopParts()> make_parts;
    std::unique_ptr<QThread> thread;
    std::unique_ptr<DesktopThreadSide> thread_side; // lives on `thread`, holds the parts
    QPointer<QWidget> window;
    // What the keep-awake request said, to say again when a paused batch goes on.
    QString hold_reason;
    QString hold_window_id;
    // Cleared when this object goes, so that an answer on its way to the main thread is dropped
    // there instead of reaching a window that has gone with it. Read only on the main thread.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
