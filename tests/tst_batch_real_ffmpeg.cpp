// A batch run by the real FFmpeg, without a window: what no fake can stand for, such as the disk
// filling while FFmpeg writes. The batch's other behaviour is tst_batch_run's, with the fake.

#include "batch/batch_run.h"
#include "encoding/ffmpeg_path.h"
#include "support/batch_recorder.h"
#include "support/fake_batch_desktop.h"
#include "support/jobs.h"
#include "support/test_limits.h"
#include "support/tmpfs_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestBatchRealFfmpeg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void a_real_full_disk_pauses_until_there_is_room();

private:
    // A batch of the files into output_dir that records what the worker and the batch told.
    void make_batch(const QStringList& files);

    std::unique_ptr<QTemporaryDir> dir;
    QString output_dir;
    FakeDesktop desktop; // outlives the batch, as start-up's does
    std::unique_ptr<BatchRun> batch;
    BatchRecorder heard;
};

void TestBatchRealFfmpeg::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    desktop = FakeDesktop();
    heard.clear();
}

void TestBatchRealFfmpeg::cleanup()
{
    batch.reset();
    dir.reset();
}

void TestBatchRealFfmpeg::make_batch(const QStringList& files)
{
    BatchRun::Pace pace;
    // Lengths read at once and without pauses, so that a slow machine does not stretch the test.
    pace.duration_pace = {DurationReader::PROBE_LIMIT, 1.0, std::chrono::milliseconds(0), false};
    batch = std::make_unique<BatchRun>(
        mp3_jobs(files, output_dir), BatchChoices{}, &desktop, [] { return true; }, pace);
    heard.watch(*batch);
}

// The real FFmpeg writing onto a disk of 2 MB, each output about 1.4 MB: the second file meets
// the full disk and fails, the batch pauses before the third, and once the first output is
// moved away, Resume converts the third. Needs to mount a tmpfs (root).
void TestBatchRealFfmpeg::a_real_full_disk_pauses_until_there_is_room()
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is needed");
    const QString disk = dir->filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    const TmpfsDisk tmpfs(disk, 2 * 1024 * 1024);
    if (!tmpfs.mounted())
        QSKIP("a tmpfs cannot be mounted here (root is needed)");
    QStringList files;
    for (const char* name : {"one", "two", "three"}) {
        const QString wav = dir->filePath(QLatin1String(name) + QStringLiteral(".wav"));
        QCOMPARE(make_minute_wav(ffmpeg, wav), 0);
        files << wav;
    }
    FFMPEG_PATH = ffmpeg;
    output_dir = disk;
    make_batch(files);
    QList<int> room_for;
    connect(batch.get(), &BatchRun::out_of_room, this,
            [&](int index, const QString&, const QString&) { room_for << index; });
    QString cause;
    connect(batch.get(), &BatchRun::file_state_changed, this,
            [&](int index, FileState state, const QString&, const QString& why) {
                if (index == 1 && state == FileState::Failed)
                    cause = why;
            });
    QVERIFY(batch->start(heard.receiver));
    QVERIFY2(QTest::qWaitFor([&] { return !room_for.isEmpty() || heard.finished; }, WAIT_MS),
             qPrintable(heard.said.join(u'\n')));
    QCOMPARE(room_for, QList<int>{1});
    QVERIFY(batch->is_paused());
    QVERIFY2(cause.endsWith(QStringLiteral("No space left on device")), qPrintable(cause));
    QVERIFY(heard.said.filter(QStringLiteral("started 3/3")).isEmpty());

    // Room made: the first output moved off the disk.
    QVERIFY(QFile::rename(disk + QStringLiteral("/one_encoded.mp3"),
                          dir->filePath(QStringLiteral("one_encoded.mp3"))));
    batch->resume();
    QVERIFY2(QTest::qWaitFor([this] { return heard.finished; }, WAIT_MS),
             qPrintable(heard.said.join(u'\n')));
    QCOMPARE(batch->outcome().converted, 2);
    QCOMPARE(batch->outcome().failed, 1);
    QVERIFY(QFileInfo(disk + QStringLiteral("/three_encoded.mp3")).size() > 1000000);
    QVERIFY(!QFileInfo::exists(disk + QStringLiteral("/two_encoded.mp3")));
}

QTEST_GUILESS_MAIN(TestBatchRealFfmpeg)
#include "tst_batch_real_ffmpeg.moc"
