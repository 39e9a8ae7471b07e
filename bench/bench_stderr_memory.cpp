// Peak memory of the program while a child floods standard error, against a child that
// writes nothing. Each run happens in a fresh copy of this program so the peaks are its own.

#include "encoding_job.h"
#include "encoding_thread.h"
#include "ffmpeg_path.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>

namespace {

constexpr qint64 FLOOD_BYTES = 200LL * 1000 * 1000;
constexpr double TARGET_MB = 10.0;

qint64 peak_kib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression hwm(QStringLiteral("VmHWM:\\s+(\\d+)"));
    return hwm.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

// Child mode: run one job whose child writes the given number of bytes, print the peak.
int measure(qint64 bytes)
{
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    qputenv("FAKE_FFMPEG_SCRIPT",
            QByteArray("stderr-fill ") + QByteArray::number(bytes) + ";stderr \\nthe end;exit 1");
    EncodingThread worker({EncodingJob{"/nonexistent/in.wav", "/nonexistent/out.mp3", "mp3", "mp3",
                                       std::nullopt, "192k", "44100", "16", std::nullopt,
                                       std::nullopt, std::nullopt, std::nullopt, true}});
    QString message;
    QObject::connect(
        &worker, &EncodingThread::job_complete, &worker,
        [&](const QString&, bool, const QString& text, int) { message = text; },
        Qt::DirectConnection);
    worker.start();
    worker.wait();
    if (!message.endsWith(QStringLiteral("\nthe end")))
        std::fprintf(stderr, "unexpected message tail\n");
    std::printf("%lld\n", static_cast<long long>(peak_kib()));
    return 0;
}

qint64 run_copy(const QString& self, qint64 bytes)
{
    QProcess copy;
    copy.start(self, {QStringLiteral("--measure"), QString::number(bytes)});
    copy.waitForFinished(-1);
    return copy.readAllStandardOutput().trimmed().toLongLong();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--measure") == 0)
        return measure(QByteArray(argv[2]).toLongLong());

    const QString self = QCoreApplication::applicationFilePath();
    const qint64 quiet = run_copy(self, 0);
    const qint64 flood = run_copy(self, FLOOD_BYTES);
    const double difference_mb = (flood - quiet) / 1024.0;
    std::printf("peak memory (VmHWM) while the child writes to stderr\n");
    std::printf("  nothing written  %lld KiB\n", static_cast<long long>(quiet));
    std::printf("  200 MB written   %lld KiB\n", static_cast<long long>(flood));
    std::printf("  difference %.2f MiB (target < %.0f MB) %s\n", difference_mb, TARGET_MB,
                difference_mb < TARGET_MB ? "met" : "MISSED");
    return 0;
}
