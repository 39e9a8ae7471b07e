// Peak memory of the program while a child floods standard error, against a child that
// writes nothing. Each run happens in a fresh copy of this program so the peaks are its own.

#include "encoding/encoding_job.h"
#include "encoding/encoding_thread.h"
#include "encoding/ffmpeg_path.h"
#include "peak_memory.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr qint64 FLOOD_BYTES = 200LL * 1000 * 1000;
constexpr double TARGET_MB = 10.0;

// Child mode: run one job whose child writes the given number of bytes, print the peak and the
// number of progress notifications. "same" repeats one stats line; "moving" writes stats lines
// that each move on, after a header with the input's length, so that every line is news.
int measure(const QByteArray& kind, qint64 bytes)
{
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    const QByteArray fill = kind == "moving"
                                ? "stderr   Duration: 10:00:00.00, start: 0.000000\\n;stats-fill " +
                                      QByteArray::number(bytes) + " 10"
                                : "stderr-fill " + QByteArray::number(bytes);
    qputenv("FAKE_FFMPEG_SCRIPT", fill + ";stderr \\nthe end;exit 1");
    // The output where it can be written aside, so that the child runs.
    const QTemporaryDir outputs;
    EncodingThread worker({EncodingJob{"/nonexistent/in.wav", outputs.filePath("out.mp3"), "mp3",
                                       "mp3", std::nullopt, "192k", "44100", "16", std::nullopt,
                                       std::nullopt, std::nullopt, std::nullopt, true}});
    QString message;
    int notifications = 0;
    QObject::connect(
        &worker, &EncodingThread::job_progress, &worker, [&] { ++notifications; },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &EncodingThread::job_complete, &worker,
        [&](const QString&, bool, const QString& text, int) { message = text; },
        Qt::DirectConnection);
    worker.start();
    worker.wait();
    if (!message.endsWith(QStringLiteral("\nthe end")))
        std::fprintf(stderr, "unexpected message tail\n");
    std::printf("%lld %d\n", static_cast<long long>(peak_kib()), notifications);
    return 0;
}

struct Run
{
    qint64 peak_kib;
    int notifications;
};

Run run_copy(const QString& self, const char* kind, qint64 bytes)
{
    QProcess copy;
    copy.start(self,
               {QStringLiteral("--measure"), QString::fromLatin1(kind), QString::number(bytes)});
    copy.waitForFinished(-1);
    const QList<QByteArray> figures = copy.readAllStandardOutput().trimmed().split(' ');
    return {figures.value(0).toLongLong(), figures.value(1).toInt()};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--measure") == 0)
        return measure(argv[2], QByteArray(argv[3]).toLongLong());

    const QString self = QCoreApplication::applicationFilePath();
    const Run quiet = run_copy(self, "same", 0);
    const Run same = run_copy(self, "same", FLOOD_BYTES);
    const Run moving = run_copy(self, "moving", FLOOD_BYTES);
    std::printf("peak memory (VmHWM) while the child writes to stderr\n");
    std::printf("  nothing written                       %7lld KiB\n",
                static_cast<long long>(quiet.peak_kib));
    const auto report = [&](const char* what, const Run& run) {
        const double difference_mb = double(run.peak_kib - quiet.peak_kib) / 1024.0;
        std::printf("  %-37s %7lld KiB, %+.2f MiB (target < %.0f MB) %s; %d notifications\n", what,
                    static_cast<long long>(run.peak_kib), difference_mb, TARGET_MB,
                    difference_mb < TARGET_MB ? "met" : "MISSED", run.notifications);
    };
    report("200 MB of one repeated stats line", same);
    report("200 MB of stats lines that move on", moving);
    return 0;
}
