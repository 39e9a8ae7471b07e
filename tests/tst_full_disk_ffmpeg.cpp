// The real FFmpeg writing onto small tmpfs disks filled to several levels, one file at a time
// and four at once: an output is called converted only when it is whole, whatever FFmpeg's
// exit status says, a cut file never keeps a name, and an older output stays byte for byte.
// Likewise when FFmpeg's file fits and the cover art kept after it does not.
// Needs to mount a tmpfs (root); skips saying so where it cannot.

#include "encoding/encoding_thread.h"
#include "encoding/ffmpeg_path.h"
#include "support/files.h"
#include "support/jobs.h"
#include "support/test_limits.h"
#include "support/tmpfs_disk.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <utility>

namespace {

struct Format
{
    QString name;
    QString codec;
};

const QList<Format> FORMATS{{QStringLiteral("mp3"), QStringLiteral("mp3")},
                            {QStringLiteral("m4a"), QStringLiteral("aac")},
                            {QStringLiteral("mkv"), QStringLiteral("aac")},
                            {QStringLiteral("flac"), QStringLiteral("flac")}};

EncodingJob job_for(const Format& format, const QString& input, const QString& output)
{
    return audio_job(input, output, format.name, format.codec);
}

} // namespace

class TestFullDiskFfmpeg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void only_whole_outputs_are_converted_data();
    void only_whole_outputs_are_converted();
    void a_kept_cover_that_does_not_fit_fails_the_file_data();
    void a_kept_cover_that_does_not_fit_fails_the_file();

private:
    // A new folder to mount a disk on; empty when it cannot be made.
    QString disk_folder();
    // Whether `file` decodes from end to end without a word from FFmpeg, and is as long as a
    // conversion onto a roomy disk (`size`, or one of the plain source's).
    bool is_whole(const QString& file, const Format& format, qint64 size = 0);

    QTemporaryDir dir;
    QString source;
    QHash<QString, qint64> whole_size; // by format: an output converted onto a roomy disk
    int disks = 0;
};

void TestFullDiskFfmpeg::initTestCase()
{
    FFMPEG_PATH = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (FFMPEG_PATH.isEmpty())
        QSKIP("ffmpeg is needed");
    QVERIFY(dir.isValid());
    // Noise, so that the source is as large as a real recording's (about 2.2 MB for 20 s).
    source = dir.filePath(QStringLiteral("source.flac"));
    QVERIFY(
        run_to_end(FFMPEG_PATH, {"-v", "error", "-f", "lavfi", "-i", "anoisesrc=d=20:c=pink:a=0.5",
                                 "-ac", "2", "-ar", "44100", "-c:a", "flac", source}) == 0);
    const QString roomy = dir.filePath(QStringLiteral("roomy"));
    QVERIFY(QDir().mkpath(roomy));
    for (const Format& format : FORMATS) {
        const QString output = roomy + QStringLiteral("/whole.") + format.name;
        EncodingThread worker({job_for(format, source, output)});
        worker.start();
        QVERIFY(worker.wait(WAIT_MS));
        whole_size.insert(format.name, QFileInfo(output).size());
        QVERIFY2(whole_size.value(format.name) > 100000, qPrintable(format.name));
    }
}

QString TestFullDiskFfmpeg::disk_folder()
{
    const QString disk = dir.filePath(QStringLiteral("disk%1").arg(disks++));
    return QDir().mkpath(disk) ? disk : QString();
}

bool TestFullDiskFfmpeg::is_whole(const QString& file, const Format& format, qint64 size)
{
    if (QFileInfo(file).size() != (size > 0 ? size : whole_size.value(format.name)))
        return false;
    QByteArray errors;
    return run_to_end(FFMPEG_PATH, {"-v", "error", "-i", file, "-f", "null", "-"}, &errors) == 0 &&
           errors.isEmpty();
}

void TestFullDiskFfmpeg::only_whole_outputs_are_converted_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<double>("room"); // free bytes, in outputs of the format
    QTest::addColumn<int>("at_once");
    struct Level
    {
        const char* name;
        double outputs;
    };
    // Room just under one output fills the disk at the trailer, half of it mid-file, a little
    // at the start; with four at once, the disk holds two and a half.
    const Level one_levels[] = {
        {"at the trailer", 0.995}, {"mid-file", 0.5}, {"at the start", 0.02}};
    for (int f = 0; f < FORMATS.size(); ++f) {
        for (const Level& level : one_levels)
            QTest::addRow("%s, %s", qPrintable(FORMATS[f].name), level.name)
                << f << level.outputs << 1;
        QTest::addRow("%s, four at once", qPrintable(FORMATS[f].name)) << f << 2.5 << 4;
    }
}

void TestFullDiskFfmpeg::only_whole_outputs_are_converted()
{
    QFETCH(int, format);
    QFETCH(double, room);
    QFETCH(int, at_once);
    const Format& chosen = FORMATS.at(format);
    const QByteArray older(8192, 'o');
    // The disk holds an older output of the first file, and `room` beside it.
    const qint64 free_bytes = qint64(room * double(whole_size.value(chosen.name)));
    const QString disk = disk_folder();
    const TmpfsDisk tmpfs(disk, older.size() + free_bytes);
    if (!tmpfs.mounted())
        QSKIP("a tmpfs cannot be mounted here (root is needed)");
    QList<EncodingJob> jobs;
    for (int n = 1; n <= (at_once > 1 ? 6 : 2); ++n)
        jobs << job_for(chosen, source, disk + QStringLiteral("/out%1.").arg(n) + chosen.name);
    QVERIFY(write_file(jobs.first().output_file, older));

    EncodingThread worker(jobs);
    worker.set_files_at_once(at_once);
    QHash<QString, bool> converted;
    connect(&worker, &EncodingThread::job_complete, this,
            [&](const QString& output, bool success, const QString&, int) {
                converted.insert(output, success);
            });
    // Goes on past each full-disk hold: the files after it meet the same full disk.
    connect(&worker, &EncodingThread::held_for_room, this, [&worker] { worker.resume(); });
    worker.start();
    WAIT_UNTIL(worker.isFinished());
    QCoreApplication::processEvents();
    QCOMPARE(converted.size(), jobs.size());

    int failed = 0;
    for (const EncodingJob& job : std::as_const(jobs)) {
        const QString& output = job.output_file;
        if (converted.value(output)) {
            QVERIFY2(is_whole(output, chosen), qPrintable(output + " is called converted but is "
                                                                   "cut short"));
            continue;
        }
        ++failed;
        if (output == jobs.first().output_file)
            QCOMPARE(read_file(output), older);
        else
            QVERIFY2(!QFileInfo::exists(output), qPrintable(output + " was left cut short"));
    }
    QVERIFY2(failed > 0, "the disk never filled");
    QCOMPARE(temporary_files(disk), QStringList());
}

void TestFullDiskFfmpeg::a_kept_cover_that_does_not_fit_fails_the_file_data()
{
    QTest::addColumn<int>("format");
    // The formats whose cover TagLib writes after FFmpeg: at the start of an mp3 or a FLAC,
    // after the audio of an m4a.
    for (int f = 0; f < FORMATS.size(); ++f) {
        if (FORMATS[f].name != u"mkv")
            QTest::newRow(qPrintable(FORMATS[f].name)) << f;
    }
}

void TestFullDiskFfmpeg::a_kept_cover_that_does_not_fit_fails_the_file()
{
    QFETCH(int, format);
    const Format& chosen = FORMATS.at(format);
    // The source again, with a cover of about 100 kB.
    const QString covered = dir.filePath(QStringLiteral("covered.flac"));
    if (!QFileInfo::exists(covered)) {
        const QString cover = dir.filePath(QStringLiteral("cover.jpg"));
        QVERIFY(
            run_to_end(FFMPEG_PATH, {"-v", "error", "-f", "lavfi", "-i", "testsrc=s=1200x1200:d=1",
                                     "-frames:v", "1", "-q:v", "1", cover}) == 0);
        QVERIFY(run_to_end(FFMPEG_PATH, {"-v", "error", "-i", source, "-i", cover, "-map", "0",
                                         "-map", "1", "-c", "copy", "-disposition:v",
                                         "attached_pic", "-metadata", "title=Covered", covered}) ==
                0);
    }
    const auto convert = [&](const QList<EncodingJob>& jobs, auto&& hear) {
        EncodingThread worker(jobs);
        worker.set_keep_metadata(true);
        connect(&worker, &EncodingThread::job_complete, this, hear);
        connect(&worker, &EncodingThread::held_for_room, this, [&worker] { worker.resume(); });
        worker.start();
        const bool ended = QTest::qWaitFor([&worker] { return worker.isFinished(); }, WAIT_MS);
        QCoreApplication::processEvents();
        return ended;
    };
    const QString roomy = dir.filePath(QStringLiteral("roomy/covered.") + chosen.name);
    QVERIFY2(convert({job_for(chosen, covered, roomy)},
                     [](const QString&, bool, const QString&, int) {}),
             "the conversion onto a roomy disk never ended");
    const qint64 kept_size = QFileInfo(roomy).size();
    const qint64 ffmpegs_size = whole_size.value(chosen.name);
    QVERIFY2(kept_size - ffmpegs_size > 80000, "the cover was not kept");

    // Room for FFmpeg's file and half the cover, beside an older output of the first file.
    const QByteArray older(8192, 'o');
    const QString disk = disk_folder();
    const TmpfsDisk tmpfs(disk, older.size() + ffmpegs_size + (kept_size - ffmpegs_size) / 2);
    if (!tmpfs.mounted())
        QSKIP("a tmpfs cannot be mounted here (root is needed)");
    QList<EncodingJob> jobs;
    for (int n = 1; n <= 2; ++n)
        jobs << job_for(chosen, covered, disk + QStringLiteral("/out%1.").arg(n) + chosen.name);
    QVERIFY(write_file(jobs.first().output_file, older));
    QHash<QString, std::pair<bool, QString>> ended;
    QVERIFY2(convert(jobs,
                     [&](const QString& output, bool success, const QString& message, int) {
                         ended.insert(output, {success, message});
                     }),
             "the conversion onto the small disk never ended");
    QCOMPARE(ended.size(), jobs.size());
    for (const EncodingJob& job : std::as_const(jobs)) {
        const auto [converted, message] = ended.value(job.output_file);
        if (converted) {
            QVERIFY2(is_whole(job.output_file, chosen, kept_size),
                     qPrintable(job.output_file + " is called converted but is cut short"));
        } else {
            QVERIFY2(message.endsWith(qt_error_string(ENOSPC)), qPrintable(message));
        }
    }
    const auto [first_converted, first_message] = ended.value(jobs.first().output_file);
    QVERIFY2(!first_converted, "the cover fitted");
    QCOMPARE(read_file(jobs.first().output_file), older);
    QCOMPARE(temporary_files(disk), QStringList());
}

QTEST_GUILESS_MAIN(TestFullDiskFfmpeg)
#include "tst_full_disk_ffmpeg.moc"
