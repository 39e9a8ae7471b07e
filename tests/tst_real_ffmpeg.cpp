// End-to-end conversions through the worker with the system's real FFmpeg, one per output
// format, with the codecs the window picks for that format.

#include "encoding_job.h"
#include "encoding_thread.h"
#include "ffmpeg_path.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestRealFfmpeg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void converts_every_format_data();
    void converts_every_format();
    void refused_combination_reports_ffmpegs_own_words();
    void reports_progress_while_converting();

private:
    EncodingJob make_job(const QString& format, const QString& audio_codec,
                         const QString& video_codec) const;
    JobResult run(const EncodingJob& job);
    QStringList probe_codecs(const QString& file);

    QTemporaryDir dir;
    QString input;
};

void TestRealFfmpeg::initTestCase()
{
    FFMPEG_PATH = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (FFMPEG_PATH.isEmpty() || QStandardPaths::findExecutable("ffprobe").isEmpty())
        QSKIP("ffmpeg and ffprobe are not installed");
    QVERIFY(dir.isValid());
    input = dir.filePath(QStringLiteral("source clip.mkv"));
    QProcess make;
    make.start(FFMPEG_PATH,
               {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=0.5",
                "-f", "lavfi", "-i", "sine=frequency=440:duration=0.5", "-c:v", "mpeg4", "-c:a",
                "flac", input});
    QVERIFY(make.waitForFinished(30000));
    QVERIFY2(make.exitCode() == 0, make.readAllStandardError().constData());
}

EncodingJob TestRealFfmpeg::make_job(const QString& format, const QString& audio_codec,
                                     const QString& video_codec) const
{
    const bool audio_only = video_codec.isEmpty();
    return EncodingJob{input,
                       dir.filePath(QStringLiteral("source clip_encoded.") + format),
                       format,
                       audio_codec,
                       audio_only ? std::nullopt : std::optional(video_codec),
                       QStringLiteral("192k"),
                       QStringLiteral("44100"),
                       QStringLiteral("16"),
                       audio_only ? std::nullopt : std::optional(QStringLiteral("2000k")),
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       audio_only};
}

JobResult TestRealFfmpeg::run(const EncodingJob& job)
{
    EncodingThread worker({job});
    QSignalSpy completed(&worker, &EncodingThread::job_complete);
    QSignalSpy finished(&worker, &QThread::finished);
    worker.start();
    if (!finished.wait(60000) || completed.size() != 1)
        return {false, QStringLiteral("the worker did not finish")};
    return {completed.at(0).at(1).toBool(), completed.at(0).at(2).toString()};
}

QStringList TestRealFfmpeg::probe_codecs(const QString& file)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_name",
                                            "-of", "default=noprint_wrappers=1:nokey=1", file});
    if (!probe.waitForFinished(30000))
        return {};
    QStringList codecs =
        QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    codecs.sort();
    return codecs;
}

void TestRealFfmpeg::converts_every_format_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("audio_codec");
    QTest::addColumn<QString>("video_codec"); // empty: audio only
    QTest::addColumn<QStringList>("expected_codecs");

    const auto row = [](const char* format, const char* audio, const char* video,
                        QStringList codecs) {
        codecs.sort();
        QTest::newRow(format) << QString(format) << QString(audio) << QString(video) << codecs;
    };
    row("mp3", "mp3", "", {"mp3"});
    row("wav", "pcm_s16le", "", {"pcm_s16le"});
    row("flac", "flac", "", {"flac"});
    row("aiff", "pcm_s16le", "", {"pcm_s16be"});
    row("aac", "aac", "", {"aac"});
    row("m4a", "aac", "", {"aac"});
    row("ogg", "libvorbis", "", {"vorbis"});
    row("mp4", "aac", "libx264", {"aac", "h264"});
    row("mkv", "aac", "libx264", {"aac", "h264"});
    row("avi", "mp3", "libx264", {"mp3", "h264"});
    row("mov", "aac", "libx264", {"aac", "h264"});
    row("webm", "libvorbis", "libvpx-vp9", {"vorbis", "vp9"});
    row("flv", "aac", "libx264", {"aac", "h264"});
    row("wmv", "mp3", "libx264", {"mp3", "h264"});
    row("mpeg", "mp2", "mpeg2video", {"mp2", "mpeg2video"});
    row("mpg", "mp2", "mpeg2video", {"mp2", "mpeg2video"});
    row("m4v", "aac", "libx264", {"aac", "h264"});
    row("3gp", "aac", "libx264", {"aac", "h264"});
}

void TestRealFfmpeg::converts_every_format()
{
    QFETCH(QString, format);
    QFETCH(QString, audio_codec);
    QFETCH(QString, video_codec);
    QFETCH(QStringList, expected_codecs);

    const EncodingJob job = make_job(format, audio_codec, video_codec);
    const JobResult result = run(job);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, QStringLiteral("Success"));
    QVERIFY(QFileInfo(job.output_file).size() > 0);
    QCOMPARE(probe_codecs(job.output_file), expected_codecs);
}

void TestRealFfmpeg::refused_combination_reports_ffmpegs_own_words()
{
    const EncodingJob job =
        make_job(QStringLiteral("3gp"), QStringLiteral("mp3"), QStringLiteral("libx264"));
    const JobResult result = run(job);
    QVERIFY(!result.success);
    QVERIFY2(result.message.startsWith(QStringLiteral("FFmpeg error: ")),
             qPrintable(result.message));
    QVERIFY2(result.message.contains(QStringLiteral("codec not currently supported in container")),
             qPrintable(result.message));
    QVERIFY(result.message.size() <= 14 + 500);
}

// Long enough for FFmpeg to write several stats lines, twice a second.
void TestRealFfmpeg::reports_progress_while_converting()
{
    const QString clip = dir.filePath(QStringLiteral("twenty seconds.mkv"));
    QProcess make;
    make.start(FFMPEG_PATH,
               {"-v", "error", "-y", "-f", "lavfi", "-i",
                "testsrc=size=640x480:rate=25:duration=20", "-c:v", "mpeg4", "-q:v", "5", clip});
    QVERIFY(make.waitForFinished(60000));
    QVERIFY2(make.exitCode() == 0, make.readAllStandardError().constData());

    EncodingJob job =
        make_job(QStringLiteral("mp4"), QStringLiteral("aac"), QStringLiteral("libx264"));
    job.input_file = clip;
    job.output_file = dir.filePath(QStringLiteral("twenty seconds_encoded.mp4"));
    EncodingThread worker({job});
    QSignalSpy progress(&worker, &EncodingThread::job_progress);
    QSignalSpy completed(&worker, &EncodingThread::job_complete);
    QSignalSpy finished(&worker, &QThread::finished);
    worker.start();
    QVERIFY(finished.wait(180000));
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.at(0).at(2).toString(), QStringLiteral("Success"));

    QVERIFY2(progress.size() >= 2, qPrintable(QString::number(progress.size())));
    double last = 0;
    for (const QList<QVariant>& notice : std::as_const(progress)) {
        const double fraction = notice.at(1).toDouble();
        QCOMPARE(notice.at(0).toInt(), 1);
        QVERIFY2(fraction >= last && fraction <= 1, qPrintable(QString::number(fraction)));
        last = fraction;
    }
    QVERIFY2(last >= 0.95, qPrintable(QString::number(last)));
}

QTEST_GUILESS_MAIN(TestRealFfmpeg)
#include "tst_real_ffmpeg.moc"
