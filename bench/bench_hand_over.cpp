// How long a later start takes to hand its files to the running program and end: the real
// program, twice, on an X server of its own (Xvfb). The later start should be gone long before
// a splash of its own could even have ended.

#include "support/xvfb_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int RUNS = 30;
constexpr double TARGET_MS = 200;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Xvfb xvfb(QStringLiteral("1280x1024x24"));
    QTemporaryDir temp;
    if (xvfb.display.isEmpty() || !temp.isValid()) {
        std::puts("bench_hand_over: needs Xvfb and a temporary folder");
        return 1;
    }
    const QString runtime = temp.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(temp.filePath(QStringLiteral("home")));
    const QString input = temp.filePath(QStringLiteral("clip.mp3"));
    QFile(input).open(QIODevice::WriteOnly);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), xvfb.display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("HOME"), temp.filePath(QStringLiteral("home")));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(QUILLMOTH_BINARY), QStringList{});
    const QDir channels(runtime + QStringLiteral("/quillmoth"));
    if (!QTest::qWaitFor(
            [&] {
                return !channels.entryList({QStringLiteral("instance-*")}, QDir::System).isEmpty();
            },
            WAIT_MS)) {
        std::puts("bench_hand_over: the first program never listened");
        return 1;
    }

    // Launch to exit of the program with arguments, RUNS times; sorted, in milliseconds.
    const auto time_runs = [&](const QStringList& arguments) {
        std::vector<double> times;
        for (int run = 0; run < RUNS; ++run) {
            QProcess later;
            later.setProcessEnvironment(environment);
            QElapsedTimer clock;
            clock.start();
            later.start(QStringLiteral(QUILLMOTH_BINARY), arguments);
            if (!later.waitForFinished(WAIT_MS) || later.exitCode() != 0)
                return std::vector<double>{};
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        return times;
    };
    const auto report = [](const char* what, const std::vector<double>& times) {
        if (times.empty())
            std::printf("%s: a start did not end with 0\n", what);
        else
            std::printf("%s: median %.1f ms, slowest %.1f ms\n", what, times[times.size() / 2],
                        times.back());
    };
    std::printf("launch to exit, %d runs each (target for a hand-over: median under %.0f ms; "
                "the splash alone holds 5400 ms)\n",
                RUNS, TARGET_MS);
    // During the splash the first program answers between the hold's 50 ms naps; once its
    // window is up, at once.
    report("  hand-over during the first's splash", time_runs({input}));
    QTest::qWait(6000);
    report("  hand-over to the first's window", time_runs({input}));
    report("  --version, for the bare cost of starting", time_runs({"--version"}));
    first.kill();
    first.waitForFinished(WAIT_MS);
    return 0;
}
