// End-to-end conversions through the worker with the system's real FFmpeg, one per output
// format, with the codecs the window picks for that format.

#include "encoding/encoding_job.h"
#include "encoding/encoding_thread.h"
#include "encoding/ffmpeg_path.h"
#include "support/processes.h"
#include "support/test_limits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <sys/stat.h>

namespace {

// The hidden file that an output is written into before it takes its name, if there is one.
QString temporary_file(const QString& folder)
{
    // QDir::Hidden is needed because the name begins with a dot, and the listing would otherwise
    // leave such files out. The first match is returned, so a caller that wants one particular
    // job's file must look in a folder where only that job is writing.
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (file.fileName().startsWith(u'.') && file.fileName().contains(QStringLiteral(".part-")))
            return file.filePath();
    }
    // An empty path means there is none. QFileInfo gives such a path the size 0, so a caller
    // polling for a minimum size simply keeps waiting.
    return {};
}

// A missing or unreadable file gives the same empty array as an empty one, so comparing two
// results proves something only if one of them is known to hold bytes.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Drives EncodingThread with hand-made jobs and judges it by its signals, by the files on disk and
// by what ffprobe reads back. The source clip and the stalling WAV are made once and shared by the
// tests, which only read them.
class TestRealFfmpeg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Qt Test pairs a test with the slot of the same name plus "_data" and runs it once for each
    // row added there.
    void converts_every_format_data();
    void converts_every_format();
    void refused_combination_reports_ffmpegs_own_words();
    void unfinished_output_leaves_the_name_as_it_was_data();
    void unfinished_output_leaves_the_name_as_it_was();
    void reports_progress_while_converting();

private:
    EncodingJob make_job(const QString& format, const QString& audio_codec,
                         const QString& video_codec) const;
    JobResult run(const EncodingJob& job);
    QStringList probe_codecs(const QString& file);

    QTemporaryDir dir;
    // The file name has a space in it, so the conversions also show that such a path reaches
    // FFmpeg as one argument.
    QString input;
    // A WAV header that announces no length, and more sound than FFmpeg looks at before it starts
    // to encode.
    QString stalling_wav;
};

void TestRealFfmpeg::initTestCase()
{
    // Set before anything is started, since the clips below are made with this same FFmpeg.
    FFMPEG_PATH = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (FFMPEG_PATH.isEmpty() || QStandardPaths::findExecutable("ffprobe").isEmpty())
        QSKIP("ffmpeg and ffprobe are not installed");
    QVERIFY(dir.isValid());
    input = dir.filePath(QStringLiteral("source clip.mkv"));
    QProcess make;
    // Half a second of picture and tone. No expected list further down contains mpeg4, so a
    // picture stream that was copied instead of encoded would fail the codec comparison.
    make.start(FFMPEG_PATH,
               {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=0.5",
                "-f", "lavfi", "-i", "sine=frequency=440:duration=0.5", "-c:v", "mpeg4", "-c:a",
                "flac", input});
    QVERIFY(make.waitForFinished(WAIT_MS));
    QVERIFY2(make.exitCode() == 0, make.readAllStandardError().constData());

    // Written to a pipe, the header cannot be finished, so a reader expects more to come.
    stalling_wav = dir.filePath(QStringLiteral("stalling.wav"));
    QProcess stalling;
    // Has to be set before start(). Although descriptor 1 is a regular file here, FFmpeg's pipe
    // protocol does not seek, so the header stays as it was first written.
    stalling.setStandardOutputFile(stalling_wav);
    stalling.start(FFMPEG_PATH,
                   {"-v", "error", "-f", "lavfi", "-i", "sine=duration=20", "-f", "wav", "pipe:1"});
    QVERIFY(stalling.waitForFinished(WAIT_MS));
    QVERIFY2(stalling.exitCode() == 0, stalling.readAllStandardError().constData());
}

// An empty video_codec makes the job audio only and leaves both the video codec and its bitrate
// unset. The output name depends on the format alone: "mp4" gives "source clip_encoded.mp4", so
// two jobs of one format share an output unless the caller changes it.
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

// Runs one job to its end and rebuilds its result from the job_complete signal. The spies are
// attached before start() so that no signal is missed. The fate follows from the success flag
// alone, so whatever did not convert comes back as Failed.
JobResult TestRealFfmpeg::run(const EncodingJob& job)
{
    EncodingThread worker({job});
    QSignalSpy completed(&worker, &EncodingThread::job_complete);
    QSignalSpy finished(&worker, &QThread::finished);
    worker.start();
    if (!finished.wait(WAIT_MS) || completed.size() != 1)
        return {false, QStringLiteral("the worker did not finish"), JobFate::Failed};
    const bool converted = completed.at(0).at(1).toBool();
    return {converted, completed.at(0).at(2).toString(),
            converted ? JobFate::Converted : JobFate::Failed};
}

// ffprobe prints one codec name per stream and line. Sorting makes the result independent of
// stream order. A probe that does not finish gives an empty list, which matches no row.
QStringList TestRealFfmpeg::probe_codecs(const QString& file)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_name",
                                            "-of", "default=noprint_wrappers=1:nokey=1", file});
    if (!probe.waitForFinished(WAIT_MS))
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

    // Sorts the expected names as probe_codecs() sorts the found ones: {"mp3", "h264"} becomes
    // {"h264", "mp3"}. The format doubles as the row's name.
    const auto row = [](const char* format, const char* audio, const char* video,
                        QStringList codecs) {
        codecs.sort();
        QTest::newRow(format) << QString(format) << QString(audio) << QString(video) << codecs;
    };
    row("mp3", "mp3", "", {"mp3"});
    row("wav", "pcm_s16le", "", {"pcm_s16le"});
    row("flac", "flac", "", {"flac"});
    // AIFF holds big-endian samples, so this row expects pcm_s16be although the job names the
    // little-endian codec.
    row("aiff", "pcm_s16le", "", {"pcm_s16be"});
    row("aac", "aac", "", {"aac"});
    row("m4a", "aac", "", {"aac"});
    // The job names an encoder while ffprobe reports the codec, hence libvorbis against vorbis
    // here, and libx264 against h264 below.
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
    // The whole list is compared, so a surplus stream fails too, such as the source's picture
    // carried into an audio-only format.
    QCOMPARE(probe_codecs(job.output_file), expected_codecs);
}

void TestRealFfmpeg::refused_combination_reports_ffmpegs_own_words()
{
    // The table above converts 3gp with aac and the same video codec, so the mp3 sound is what
    // gets refused here.
    const EncodingJob job =
        make_job(QStringLiteral("3gp"), QStringLiteral("mp3"), QStringLiteral("libx264"));
    const JobResult result = run(job);
    QVERIFY(!result.success);
    QVERIFY2(result.message.startsWith(QStringLiteral("FFmpeg error: ")),
             qPrintable(result.message));
    QVERIFY2(result.message.contains(QStringLiteral("codec not currently supported in container")),
             qPrintable(result.message));
    // 14 is the length of "FFmpeg error: ", which leaves at most 500 characters for FFmpeg's own
    // text.
    QVERIFY(result.message.size() <= 14 + 500);
}

void TestRealFfmpeg::unfinished_output_leaves_the_name_as_it_was_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("before"); // what the output's name held: "nothing", "a user's
                                         // file" or "the batch's own" (an earlier job's output)
    QTest::addColumn<QString>("message");

    const auto row = [](const char* name, const char* end, const char* before,
                        const char* message) {
        QTest::newRow(name) << QString(end) << QString(before) << QString(message);
    };
    // These are compared as beginnings, because FFmpeg's own words follow the error prefix.
    const char* const error = "FFmpeg error: ";
    const char* const cancelled = "Cancelled by user";
    // The wording is expected to name one hour even though the time-out rows run under
    // SHORT_JOB_LIMIT.
    const char* const timed_out = "Encoding timed out (over 1 hour)";
    row("failure", "failure", "nothing", error);
    row("failure over a user's file", "failure", "a user's file", error);
    // An FFmpeg killed from outside must be reported as an error, not as a cancel.
    row("killed mid-file over a user's file", "kill", "a user's file", error);
    row("cancel mid-file", "cancel", "nothing", cancelled);
    row("cancel mid-file over a user's file", "cancel", "a user's file", cancelled);
    // The same file listed twice: the first run converts it, the second is cancelled.
    row("cancel mid-file over the batch's own", "cancel", "the batch's own", cancelled);
    row("time-out", "time-out", "nothing", timed_out);
    row("time-out over a user's file", "time-out", "a user's file", timed_out);
}

// FFmpeg writes aside: after a failure, a cancel or a time-out the output's name holds what it
// held before, byte for byte, or nothing, and what FFmpeg wrote is gone.
void TestRealFfmpeg::unfinished_output_leaves_the_name_as_it_was()
{
    QFETCH(QString, end);
    QFETCH(QString, before);
    QFETCH(QString, message);

    // A folder of its own for each row: the output's name starts out free, and the only part file
    // to be found there is this worker's.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    EncodingJob job = make_job(QStringLiteral("mp3"), QStringLiteral("mp3"), QString());
    job.output_file = work.filePath(QStringLiteral("out_encoded.mp3"));
    QList<EncodingJob> jobs;
    // The copy is taken before the job is altered below. The first run therefore keeps the good
    // source clip and succeeds, while the second has the same output file but the stalling input.
    if (before == u"the batch's own")
        jobs << job;
    QTcpServer feeder; // its connections are its children
    if (end == u"failure") {
        // Refused when the encoder opens, after FFmpeg has created the output.
        job.sample_rate = QStringLiteral("192000");
    } else {
        // FFmpeg encodes what the connection gives, then waits mid-file for the rest. (A named
        // pipe would too, but one is refused before FFmpeg runs.)
        QFile wav(stalling_wav);
        QVERIFY(wav.open(QIODevice::ReadOnly));
        const QByteArray bytes = wav.readAll();
        // No port is given, so the system picks a free one; serverPort() knows it only after this
        // call.
        QVERIFY(feeder.listen(QHostAddress::LocalHost));
        // The bytes are captured by value because the handler runs after this block has ended. It
        // runs only while this thread's event loop turns, which the QTRY waits below see to. The
        // connection is left open after the write, since closing it would tell FFmpeg that the
        // input is complete.
        connect(&feeder, &QTcpServer::newConnection, &feeder, [&feeder, bytes] {
            while (QTcpSocket* connection = feeder.nextPendingConnection())
                connection->write(bytes);
        });
        job.input_file = QStringLiteral("tcp://127.0.0.1:%1").arg(feeder.serverPort());
    }
    jobs << job;
    // The file is closed at the end of this block, so its bytes are on disk before the worker
    // starts.
    if (before == u"a user's file") {
        QFile earlier(job.output_file);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier conversion");
    }

    // SHORT_JOB_LIMIT must still leave FFmpeg time to write more than 64 KiB, because the wait
    // below has to see the part file before the limit ends the job.
    EncodingThread worker(jobs, end == u"time-out" ? SHORT_JOB_LIMIT
                                                   : EncodingThread::DEFAULT_TIME_LIMIT);
    QSignalSpy completed(&worker, &EncodingThread::job_complete);
    QSignalSpy finished(&worker, &QThread::finished);
    // Giving the connection a receiver in this thread queues the worker's notices to it, so the
    // counter is changed and read in one thread and needs no lock.
    QObject receiver;
    int started = 0;
    connect(&worker, &EncodingThread::job_started, &receiver, [&started] { ++started; });
    worker.start();
    QByteArray held_before;
    // A failing job ends by itself and may be gone before anyone looks, so only the other endings
    // wait for the middle of the file.
    if (end != u"failure") {
        // Past the size of the first job's whole output, when there is one.
        QString written;
        // The count of started jobs ensures that the part file is the last job's. At 192k, half a
        // second of sound is about 12,000 bytes, well below the 65,536 asked for here, so the
        // second run has by then written more than the first one's whole output.
        QTRY_VERIFY_WITH_TIMEOUT(started == jobs.size() &&
                                     QFileInfo((written = temporary_file(work.path()))).size() >
                                         64 * 1024,
                                 WAIT_MS);
        held_before = contents(job.output_file);
        if (end == u"cancel")
            worker.cancel();
        if (end == u"kill") {
            // Exactly one process may match; otherwise the test returns here, before a signal
            // could go to the wrong one.
            const QList<qint64> ffmpeg = processes_naming(written);
            QCOMPARE(ffmpeg.size(), 1);
            // SIGKILL cannot be caught, so FFmpeg has no chance to finish or remove its file, and
            // the clearing up falls to the worker.
            QCOMPARE(::kill(static_cast<pid_t>(ffmpeg.first()), SIGKILL), 0);
        }
    }
    // Looks at the recorded count instead of calling wait(), which returns true only for a signal
    // that arrives during the call; the worker may have finished already.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, WAIT_MS);

    // Each job must report exactly once, however it ended.
    QCOMPARE(completed.size(), jobs.size());
    // Without a successful first run there would be no output of the batch's own to protect.
    if (jobs.size() == 2)
        QCOMPARE(completed.at(0).at(2).toString(), QStringLiteral("Success"));
    const QString result = completed.constLast().at(2).toString();
    QVERIFY2(!completed.constLast().at(1).toBool() && result.startsWith(message),
             qPrintable(result));
    if (before == u"nothing") {
        QVERIFY(!QFileInfo::exists(job.output_file));
    } else if (before == u"a user's file") {
        QCOMPARE(contents(job.output_file), QByteArray("an earlier conversion"));
    } else {
        // The first run's complete output, as it was while the second run wrote.
        QVERIFY(contents(job.output_file).startsWith("ID3"));
        // Two failed reads would compare equal as well; the check for "ID3" before this rules that
        // out.
        QCOMPARE(contents(job.output_file), held_before);
    }
    QCOMPARE(temporary_file(work.path()), QString());
}

// Long enough for FFmpeg to write several stats lines, twice a second.
void TestRealFfmpeg::reports_progress_while_converting()
{
    const QString clip = dir.filePath(QStringLiteral("twenty seconds.mkv"));
    QProcess make;
    // 500 frames of picture and no sound. The job below still names aac, and must succeed without
    // an audio stream.
    make.start(FFMPEG_PATH,
               {"-v", "error", "-y", "-f", "lavfi", "-i",
                "testsrc=size=640x480:rate=25:duration=20", "-c:v", "mpeg4", "-q:v", "5", clip});
    QVERIFY(make.waitForFinished(WAIT_MS));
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
    // A libx264 encode of 20 s of picture on a loaded machine, the longest wait here: half the
    // test's limit, so that a failure is still named within it.
    QVERIFY(finished.wait(TEST_TIMEOUT_MS / 2));
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.at(0).at(2).toString(), QStringLiteral("Success"));

    // A single notice could come at the very end and would not show progress during the run.
    QVERIFY2(progress.size() >= 2, qPrintable(QString::number(progress.size())));
    double last = 0;
    // Fractions may repeat but not fall, and must stay between 0 and 1: 0.4, 0.4, 0.9 passes, 0.9,
    // 0.4 does not. Jobs are numbered from 1, so the only job is 1.
    for (const QList<QVariant>& notice : std::as_const(progress)) {
        const double fraction = notice.at(1).toDouble();
        QCOMPARE(notice.at(0).toInt(), 1);
        QVERIFY2(fraction >= last && fraction <= 1, qPrintable(QString::number(fraction)));
        last = fraction;
    }
    // The final notice need not land exactly on the end, so anything from 0.95 up is accepted.
    QVERIFY2(last >= 0.95, qPrintable(QString::number(last)));
}

// No window is needed, but the processes, sockets and signal waits need an application object, and
// this macro supplies a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestRealFfmpeg)
#include "tst_real_ffmpeg.moc"
