// Start-up timings, run offscreen in this process through the program's own start-up routine.

#include "app/ffmpeg_location.h"
#include "app/splash.h"
#include "app/startup.h"
#include "ui/encoder_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Sees the splash and the window come and go, and closes the window once it is shown.
class Stopwatch : public QObject
{
public:
    QElapsedTimer clock;
    qint64 splash_shown_at = -1;
    qint64 splash_hidden_at = -1;
    qint64 window_seen_at = -1; // first event for the window, right after its construction
    qint64 window_shown_at = -1;

    void restart()
    {
        splash_shown_at = splash_hidden_at = window_seen_at = window_shown_at = -1;
        clock.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (qobject_cast<QSplashScreen*>(watched)) {
            if (event->type() == QEvent::Show)
                splash_shown_at = clock.nsecsElapsed();
            else if (event->type() == QEvent::Hide)
                splash_hidden_at = clock.nsecsElapsed();
        } else if (auto* window = qobject_cast<EncoderWindow*>(watched)) {
            if (window_seen_at < 0)
                window_seen_at = clock.nsecsElapsed();
            if (event->type() == QEvent::Show && window_shown_at < 0) {
                window_shown_at = clock.nsecsElapsed();
                // Closed as the user would, and again until it sticks: a close that lands before
                // the event loop runs would leave the loop waiting for ever.
                auto* closer = new QTimer(window);
                connect(closer, &QTimer::timeout, window, [window] {
                    window->close();
                    QCoreApplication::quit();
                });
                closer->start(50);
            }
        }
        return false;
    }
};

Stopwatch* stopwatch = nullptr;

void install_stopwatch()
{
    if (stopwatch)
        QCoreApplication::instance()->installEventFilter(stopwatch);
}
Q_COREAPP_STARTUP_FUNCTION(install_stopwatch)

double ms(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Start-up overwrites the log in the home folder; keep the real one out of it.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    if (!resolve_ffmpeg()) {
        std::printf("bench_startup: no ffmpeg on PATH; start-up would stop at its dialog\n");
        return 1;
    }

    Stopwatch watch;
    stopwatch = &watch;

    constexpr int RUNS = 7;
    std::vector<double> to_created;
    std::vector<double> to_shown;
    for (int run = 0; run < RUNS; ++run) {
        watch.restart();
        run_startup(argc, argv, 0ms);
        to_created.push_back(ms(watch.window_seen_at));
        to_shown.push_back(ms(watch.window_shown_at));
    }
    const auto report = [](const char* what, std::vector<double> figures, const char* target) {
        const double first = figures.front();
        std::sort(figures.begin(), figures.end());
        std::printf("%s first %.1f ms, median %.1f ms of %zu runs%s\n", what, first,
                    figures[figures.size() / 2], figures.size(), target);
    };
    report("start-up to window created, hold 0:", to_created, "");
    // QSplashScreen::finish waits up to a second for the window to be exposed, and the window
    // is only shown after it.
    report("start-up to window shown, hold 0:  ", to_shown, " (target < 200 ms)");

    watch.restart();
    run_startup(argc, argv, SPLASH_HOLD);
    std::printf("splash on screen, real hold:       %.3f s (hold plus window creation and "
                "QSplashScreen::finish)\n",
                ms(watch.splash_hidden_at - watch.splash_shown_at) / 1000);
    std::printf("start-up to window shown, real hold: %.3f s\n", ms(watch.window_shown_at) / 1000);
    stopwatch = nullptr;

    // The hold alone, with a splash up as in the real start.
    QApplication app(argc, argv);
    const std::unique_ptr<QSplashScreen> splash = create_splash();
    if (splash)
        splash->show();
    QElapsedTimer hold_clock;
    hold_clock.start();
    hold_splash(SPLASH_HOLD);
    std::printf("hold length:                       %.3f s (target 5.40 to 5.50 s)\n",
                ms(hold_clock.nsecsElapsed()) / 1000);
    return 0;
}
