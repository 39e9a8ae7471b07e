// Several files at once, measured on real conversions: 24 stereo FLAC tracks of 150 s, made
// with lavfi, converted to mp3 with the window's settings. The window (offscreen) runs them N at
// once, N the machine's processor threads, against `xargs -P N` running the same FFmpeg argument
// lists, and one at a time against a bash loop running them one after another; with 8 at once
// its event loop is sampled; and its peak memory one at a time is set against N at once. Each
// batch of the window runs in a fresh copy of this program, so that its peak is its own, with
// the record of unfinished outputs that start-up makes. Then a mixed batch, 80 tracks of 20 s
// and a mix of 600 s named last, 8 at once, against `xargs -P 8` in list order and with the
// longest first, and how near the batch's time left came to the real remainder.

#include "encoding/build_command.h"
#include "encoding/ffmpeg_path.h"
#include "files/unfinished_outputs.h"
#include "loop_sampler.h"
#include "peak_memory.h"
#include "real_clips.h"
#include "shell_batch.h"
#include "support/window_controls.h"
#include "ui/encoder_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int TRACKS = 24;
const QString TRACK_SECONDS = QStringLiteral("150");
constexpr int PARALLEL_ROUNDS = 3;
constexpr int SERIAL_ROUNDS = 3;
constexpr int GAP_AT_ONCE = 8;
constexpr double PARALLEL_TARGET = 1.05;
constexpr double SERIAL_TARGET = 1.02;
constexpr double GAP_TARGET_MS = 16;
constexpr double MEMORY_TARGET_MB = 10;
constexpr int MIXED_TRACKS = 80;
const QString MIXED_TRACK_SECONDS = QStringLiteral("20");
const QString MIX_SECONDS = QStringLiteral("600");
constexpr int MIXED_AT_ONCE = 8;
constexpr int MIXED_ROUNDS = 3;
constexpr double MIXED_LIST_ORDER_TARGET = 0.85;
constexpr double MIXED_LONGEST_FIRST_TARGET = 1.05;
constexpr double TIME_LEFT_TARGET = 0.25;
constexpr int LIBRARY_TRACKS = 19;
const QString LIBRARY_MIX_SECONDS = QStringLiteral("5400");
constexpr int LIBRARY_AT_ONCE = 4;

// The folder's tracks in name order, as a folder added to the list gives them.
QStringList track_paths(const QString& folder)
{
    QStringList paths;
    for (const QString& name :
         QDir(folder).entryList({QStringLiteral("*.flac")}, QDir::Files, QDir::Name))
        paths << QDir(folder).filePath(name);
    return paths;
}

// The folder's count tracks, each named by `name` from its number and lasting `seconds`.
bool make_tracks(const QString& folder, int count, const std::function<QString(int)>& seconds,
                 const std::function<QString(int)>& name)
{
    QStringList paths;
    for (int n = 0; n < count; ++n)
        paths << QDir(folder).filePath(name(n));
    return make_tone_tracks(paths, seconds, [](int) { return 0.4; });
}

bool make_tracks(const QString& folder)
{
    return make_tracks(
        folder, TRACKS, [](int) { return TRACK_SECONDS; },
        [](int n) { return QStringLiteral("track %1.flac").arg(n + 1, 2, 10, QChar(u'0')); });
}

// A window with the batch's settings: mp3, and as the window's defaults make it otherwise.
void prepare_window(EncoderWindow& window, const QString& folder)
{
    const WindowControls ui(window);
    ui.format_combo->setCurrentText(QStringLiteral("mp3"));
    ui.file_list->addItems(track_paths(folder));
}

void remove_outputs(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*_encoded.mp3")}, QDir::Files))
        QFile::remove(dir.filePath(name));
}

int count_outputs(const QString& folder)
{
    return static_cast<int>(
        QDir(folder).entryList({QStringLiteral("*_encoded.mp3")}, QDir::Files).size());
}

struct WindowRun
{
    double seconds = 0;
    qint64 peak_kib = 0;
    double gap_p99_ms = 0;
    double gap_longest_ms = 0;
    int converted = 0;
    int at_once = 0;            // as the window took it
    double own_cpu_seconds = 0; // the program's, in the batch, its children's not counted
    // The batch's time left against the real remainder, from a tenth of its run to nine tenths:
    // the largest difference as a share of the remainder; -1 when none was given.
    double worst_time_left = -1;
};

// This process's own processor time, user and system, its children's not counted.
double cpu_seconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Copy mode: one batch of the tracks in `folder` through the window, `at_once` files at once,
// from the click on Start to the batch's end, its event loop sampled if `sampled`; prints its
// figures on one line.
int run_window_batch(int at_once, const QString& folder, bool sampled)
{
    // As start-up makes it: each output written aside is listed in it, durably, until renamed.
    const UnfinishedOutputRecord record(QDir(folder).filePath(QStringLiteral("state")));
    EncoderWindow window;
    show_and_settle(window);
    prepare_window(window, folder);
    auto* spin = find_control<QSpinBox>(window, "files_at_once_spin");
    spin->setValue(at_once);
    QCoreApplication::processEvents();

    bool box_closed = false;
    const auto close_box = [&box_closed] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box_closed = true;
            box->button(QMessageBox::Ok)->click();
        }
    };
    // The sampler's thousand ticks a second are work of their own on the main thread, so only
    // the batch whose gaps are wanted has it; the others look for the box now and then.
    LoopSampler sampler(close_box);
    QTimer box_watch;
    box_watch.setInterval(20);
    QObject::connect(&box_watch, &QTimer::timeout, &box_watch, close_box);
    QElapsedTimer clock;
    double finished_ms = 0;
    size_t gaps_in_batch = 0;
    double cpu_in_batch = -cpu_seconds();
    if (sampled)
        sampler.start();
    else
        box_watch.start();
    clock.start();
    controls(window).encode_btn->click();
    QObject::connect(window.batch_run(), &BatchRun::finished, &window, [&] {
        finished_ms = double(clock.nsecsElapsed()) / 1e6;
        gaps_in_batch = sampler.gaps.size();
        cpu_in_batch += cpu_seconds();
    });
    std::vector<std::pair<double, qint64>> time_left; // (ms into the batch, seconds left)
    QObject::connect(window.batch_run(), &BatchRun::batch_progress_changed, &window,
                     [&](double, qint64 left) {
                         if (left >= 0)
                             time_left.emplace_back(double(clock.nsecsElapsed()) / 1e6, left);
                     });
    while (!box_closed)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    sampler.stop();

    // The gaps while the batch ran, not those of the box that ends it.
    const std::vector<double> gaps(sampler.gaps.begin(),
                                   sampler.gaps.begin() + static_cast<qsizetype>(gaps_in_batch));
    // The time left is whole seconds, rounded up: a second of it is its grain, not an error.
    double worst = -1;
    for (const auto& [at_ms, left] : time_left) {
        if (at_ms < finished_ms / 10 || at_ms > finished_ms * 9 / 10)
            continue;
        const double real = (finished_ms - at_ms) / 1000;
        const double off = std::max(std::abs(double(left) - real) - 1, 0.0) / real;
        if (off > worst && qEnvironmentVariableIsSet("BENCH_TIME_LEFT_TRACE"))
            std::fprintf(stderr, "time left at %.1f s: %lld s, really %.1f s\n", at_ms / 1000,
                         static_cast<long long>(left), real);
        worst = std::max(worst, off);
    }
    std::printf("%.6f %lld %.3f %.3f %d %d %.3f %.3f\n", finished_ms / 1000,
                static_cast<long long>(peak_kib()), percentile(gaps, 0.99), percentile(gaps, 1.0),
                window.batch_run()->outcome().converted, spin->value(), cpu_in_batch, worst);
    return 0;
}

WindowRun window_copy(int at_once, const QString& folder, bool sampled = false)
{
    remove_outputs(folder);
    QProcess copy;
    copy.setStandardInputFile(QProcess::nullDevice());
    copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    copy.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--batch"), QString::number(at_once), folder,
                sampled ? QStringLiteral("sampled") : QStringLiteral("plain")});
    copy.waitForFinished(-1);
    const QList<QByteArray> figures = copy.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 8) {
        std::fprintf(stderr, "the window's batch (%d at once) printed no figures\n", at_once);
        return {};
    }
    WindowRun run{figures[0].toDouble(), figures[1].toLongLong(), figures[2].toDouble(),
                  figures[3].toDouble(), figures[4].toInt(),      figures[5].toInt(),
                  figures[6].toDouble(), figures[7].toDouble()};
    if (const auto tracks = int(track_paths(folder).size()); run.converted != tracks)
        std::fprintf(stderr, "the window's batch (%d at once) converted %d of %d\n", at_once,
                     run.converted, tracks);
    return run;
}

double shell_copy(const QString& program, const QStringList& arguments, const QString& folder)
{
    remove_outputs(folder);
    const double seconds = double(timed_run(program, arguments)) / 1e9;
    if (const int made = count_outputs(folder), tracks = int(track_paths(folder).size());
        made != tracks)
        std::fprintf(stderr, "%s made %d of %d outputs\n", qPrintable(program), made, tracks);
    return seconds;
}

struct Comparison
{
    std::vector<double> program;
    std::vector<double> shell;
    std::vector<WindowRun> runs;
};

// In turns, each side first every other round, so that a change in the machine's load and
// what the other side left in the caches fall on both alike.
Comparison compare(int rounds, int at_once, const QString& folder, const QString& shell,
                   const QStringList& shell_arguments)
{
    Comparison result;
    for (int round = 0; round < rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            if ((round + side) % 2 == 0) {
                result.shell.push_back(shell_copy(shell, shell_arguments, folder));
            } else {
                result.runs.push_back(window_copy(at_once, folder));
                result.program.push_back(result.runs.back().seconds);
            }
        }
    }
    return result;
}

void print_comparison(const char* what, const char* shell, const Comparison& figures, double target)
{
    const double ratio = median(figures.program) / median(figures.shell);
    std::printf("  %-18s %8.3f s %8.3f s  %-11s %6.3f  <= %.2f %s\n", what, median(figures.program),
                median(figures.shell), shell, ratio, target, ratio <= target ? "met" : "MISSED");
    QStringList rounds;
    for (size_t n = 0; n < figures.program.size(); ++n)
        rounds << QStringLiteral("%1/%2")
                      .arg(figures.program[n], 0, 'f', 3)
                      .arg(figures.shell[n], 0, 'f', 3);
    std::vector<double> cpu;
    for (const WindowRun& run : figures.runs)
        cpu.push_back(run.own_cpu_seconds);
    std::printf("  %-18s each round, window/shell: %s; the window's own processor time %.3f s\n",
                "", qPrintable(rounds.join(u' ')), median(cpu));
}

qint64 highest_peak(const Comparison& figures)
{
    qint64 peak = 0;
    for (const WindowRun& run : figures.runs)
        peak = std::max(peak, run.peak_kib);
    return peak;
}

// The arguments of an `xargs -P at_once` that runs the jobs' FFmpeg lists in their order, from a
// list file it writes at `list_path`; empty when the lists do not share their program and
// length, as xargs needs.
QStringList xargs_for(const QList<EncodingJob>& jobs, const QString& list_path, int at_once)
{
    QByteArray list;
    const QStringList first = build_command(jobs.first());
    for (const EncodingJob& job : jobs) {
        const QStringList command = build_command(job);
        if (command.first() != first.first() || command.size() != first.size()) {
            std::fprintf(stderr, "the argument lists differ in program or length\n");
            return {};
        }
        for (const QString& argument : command.mid(1)) {
            list += argument.toUtf8();
            list += '\0';
        }
    }
    QFile list_file(list_path);
    if (!list_file.open(QIODevice::WriteOnly) || list_file.write(list) < 0)
        return {};
    return {QStringLiteral("-0"),
            QStringLiteral("-a"),
            list_path,
            QStringLiteral("-n"),
            QString::number(first.size() - 1),
            QStringLiteral("-P"),
            QString::number(at_once),
            first.first()};
}

// The window's jobs for the tracks in `folder`, as a user lists them.
QList<EncodingJob> window_jobs(const QString& folder)
{
    EncoderWindow window;
    prepare_window(window, folder);
    return window.build_jobs();
}

// Tracks and one long mix named last, and xargs's arguments for them in list order and with the
// mix first.
struct MixedBatch
{
    QTemporaryDir folder;
    QStringList in_order;
    QStringList mix_first;
};

// Fills `batch` with `tracks` tracks of `seconds_of` each and a mix of `mix_seconds`, for
// `at_once` at once; false when that failed.
bool make_mixed(MixedBatch& batch, int tracks, const std::function<QString(int)>& seconds_of,
                const QString& mix_seconds, int at_once)
{
    const QString folder = batch.folder.path();
    if (!batch.folder.isValid() ||
        !make_tracks(
            folder, tracks, seconds_of,
            [](int n) { return QStringLiteral("track %1.flac").arg(n + 1, 2, 10, QChar(u'0')); }) ||
        !make_tracks(
            folder, 1, [&mix_seconds](int) { return mix_seconds; },
            [](int) { return QStringLiteral("zz mix.flac"); })) {
        std::fprintf(stderr, "could not make the tracks\n");
        return false;
    }
    const QList<EncodingJob> jobs = window_jobs(folder);
    QList<EncodingJob> longest_first = jobs;
    longest_first.move(longest_first.size() - 1, 0);
    batch.in_order =
        xargs_for(jobs, batch.folder.filePath(QStringLiteral("in order.list")), at_once);
    batch.mix_first =
        xargs_for(longest_first, batch.folder.filePath(QStringLiteral("mix first.list")), at_once);
    return !batch.in_order.isEmpty() && !batch.mix_first.isEmpty();
}

// The mixed batch: short tracks and one long mix named last, the window N at once against xargs
// in list order and with the longest first.
int measure_mixed()
{
    MixedBatch batch;
    if (!make_mixed(
            batch, MIXED_TRACKS, [](int) { return MIXED_TRACK_SECONDS; }, MIX_SECONDS,
            MIXED_AT_ONCE))
        return 1;
    const QString folder = batch.folder.path();
    std::printf("mixed batch: %d tracks of %s s and a mix of %s s named last, %d at once, load "
                "average %s\n",
                MIXED_TRACKS, qPrintable(MIXED_TRACK_SECONDS), qPrintable(MIX_SECONDS),
                MIXED_AT_ONCE, qPrintable(load_average()));
    std::fflush(stdout);
    const QString xargs = QStringLiteral("xargs");
    shell_copy(xargs, batch.in_order, folder);
    const Comparison against_order =
        compare(MIXED_ROUNDS, MIXED_AT_ONCE, folder, xargs, batch.in_order);
    const Comparison against_longest =
        compare(MIXED_ROUNDS, MIXED_AT_ONCE, folder, xargs, batch.mix_first);
    print_comparison("8 at once", "list order", against_order, MIXED_LIST_ORDER_TARGET);
    print_comparison("8 at once", "mix first", against_longest, MIXED_LONGEST_FIRST_TARGET);
    return 0;
}

// A library's evening: 19 tracks of 2 to 5 min and a mix of 90 min named last, 4 at once, once
// through the window and once through xargs each way, and how near the batch's time left came
// to the real remainder from a tenth of the run to nine tenths (its first seconds show none).
int measure_time_left()
{
    MixedBatch batch;
    if (!make_mixed(
            batch, LIBRARY_TRACKS, [](int n) { return QString::number(120 + (n * 47) % 181); },
            LIBRARY_MIX_SECONDS, LIBRARY_AT_ONCE))
        return 1;
    const QString folder = batch.folder.path();
    std::printf("library: %d tracks of 2 to 5 min and a mix of %s s named last, %d at once, load "
                "average %s\n",
                LIBRARY_TRACKS, qPrintable(LIBRARY_MIX_SECONDS), LIBRARY_AT_ONCE,
                qPrintable(load_average()));
    std::fflush(stdout);
    const QString xargs = QStringLiteral("xargs");
    const double order_s = shell_copy(xargs, batch.in_order, folder);
    const double first_s = shell_copy(xargs, batch.mix_first, folder);
    const WindowRun run = window_copy(LIBRARY_AT_ONCE, folder);
    std::printf("  window %.3f s; xargs list order %.3f s (ratio %.3f); xargs mix first %.3f s "
                "(ratio %.3f)\n",
                run.seconds, order_s, run.seconds / order_s, first_s, run.seconds / first_s);
    if (run.worst_time_left < 0)
        std::printf("  time left: none was given within the batch MISSED\n");
    else
        std::printf("  time left, from a tenth of the batch to nine tenths: at most %.1f%% off the "
                    "real remainder beyond its one-second grain (target within %.0f%%) %s\n",
                    run.worst_time_left * 100, TIME_LEFT_TARGET * 100,
                    run.worst_time_left <= TIME_LEFT_TARGET ? "met" : "MISSED");
    std::printf("  load average at the end %s\n", qPrintable(load_average()));
    return 0;
}

int measure()
{
    const int at_once = std::max(QThread::idealThreadCount(), 2);
    QTemporaryDir folder;
    QElapsedTimer making;
    making.start();
    if (!folder.isValid() || !make_tracks(folder.path())) {
        std::fprintf(stderr, "could not make the tracks\n");
        return 1;
    }
    const double making_s = double(making.elapsed()) / 1000;

    // The argument lists as the window builds them, for the shell to run.
    const QList<EncodingJob> jobs = window_jobs(folder.path());
    const QString loop_path = folder.filePath(QStringLiteral("loop.sh"));
    QString loop;
    for (const EncodingJob& job : std::as_const(jobs))
        loop += shell_line(build_command(job));
    QFile loop_file(loop_path);
    if (!loop_file.open(QIODevice::WriteOnly) || loop_file.write(loop.toUtf8()) < 0)
        return 1;
    loop_file.close();
    const QString xargs = QStringLiteral("xargs");
    const QStringList xargs_arguments =
        xargs_for(jobs, folder.filePath(QStringLiteral("commands.list")), at_once);
    if (xargs_arguments.isEmpty())
        return 1;
    const QStringList first = build_command(jobs.first());

    std::printf("parallel batch: %d real conversions (%s s stereo 44100 Hz FLAC to mp3, the "
                "window's settings), %d processor threads, load average %s\n",
                TRACKS, qPrintable(TRACK_SECONDS), QThread::idealThreadCount(),
                qPrintable(load_average()));
    std::printf("  tracks made in %.1f s; command: %s\n", making_s, qPrintable(first.join(u' ')));
    std::fflush(stdout);

    // Once before, for the disk cache and FFmpeg's libraries.
    shell_copy(xargs, xargs_arguments, folder.path());
    const Comparison several =
        compare(PARALLEL_ROUNDS, at_once, folder.path(), xargs, xargs_arguments);
    const Comparison single =
        compare(SERIAL_ROUNDS, 1, folder.path(), QStringLiteral("bash"), {loop_path});
    const WindowRun gap_run = window_copy(GAP_AT_ONCE, folder.path(), true);

    std::printf("  %-18s %10s %10s  %-11s %6s  target\n", "", "window", "shell", "", "ratio");
    const QByteArray several_what = QByteArray::number(at_once) + " at once";
    const QByteArray xargs_what = "xargs -P " + QByteArray::number(at_once);
    print_comparison(several_what.constData(), xargs_what.constData(), several, PARALLEL_TARGET);
    print_comparison("1 at a time", "bash loop", single, SERIAL_TARGET);
    std::printf("  %d at once against 1 at a time: %.2f times as fast\n", at_once,
                median(single.program) / median(several.program));
    std::printf("  event-loop gap, %d at once (%.3f s): p99 %.2f ms (target < %.0f ms) %s, "
                "longest %.2f ms\n",
                gap_run.at_once, gap_run.seconds, gap_run.gap_p99_ms, GAP_TARGET_MS,
                gap_run.gap_p99_ms < GAP_TARGET_MS ? "met" : "MISSED", gap_run.gap_longest_ms);
    const qint64 single_peak = highest_peak(single);
    const qint64 several_peak = highest_peak(several);
    const double difference_mb = double(several_peak - single_peak) / 1024;
    std::printf("  peak memory of the program (VmHWM, highest of its runs): 1 at a time %lld KiB, "
                "%d at once %lld KiB, %d at once %lld KiB: %+.2f MiB (target within %.0f MB) "
                "%s\n",
                static_cast<long long>(single_peak), at_once, static_cast<long long>(several_peak),
                gap_run.at_once, static_cast<long long>(gap_run.peak_kib), difference_mb,
                MEMORY_TARGET_MB, std::abs(difference_mb) <= MEMORY_TARGET_MB ? "met" : "MISSED");
    std::printf("  load average at the end %s\n", qPrintable(load_average()));
    std::fflush(stdout);
    if (const int failed = measure_mixed())
        return failed;
    return measure_time_left();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FFMPEG_PATH = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (FFMPEG_PATH.isEmpty()) {
        std::printf("parallel batch: ffmpeg not found, skipped\n");
        return 0;
    }
    if (argc == 5 && qstrcmp(argv[1], "--batch") == 0)
        return run_window_batch(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]),
                                qstrcmp(argv[4], "sampled") == 0);
    // The phases on their own: "--mixed", "--time-left".
    if (argc == 2 && qstrcmp(argv[1], "--mixed") == 0)
        return measure_mixed();
    if (argc == 2 && qstrcmp(argv[1], "--time-left") == 0)
        return measure_time_left();
    return measure();
}
