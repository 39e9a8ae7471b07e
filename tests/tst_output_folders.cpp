// Output folders below the chosen one: made just before the job that needs them, taken away
// again when a failed job leaves them empty, never the chosen folder itself nor one that was
// there before; and in a batch, a folder that cannot be made fails only its own job.

#include "encoding/encoding_job.h"
#include "encoding/encoding_thread.h"
#include "encoding/ffmpeg_path.h"
#include "files/output_folders.h"
#include "support/fake_ffmpeg.h"
#include "support/files.h"
#include "support/jobs.h"
#include "support/test_limits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

const QString LONG_NAME = QString(300, u'n'); // longer than any file system takes

} // namespace

// The first two tests call OutputFolders directly, step by step. The last two run it through
// EncodingThread with a fake ffmpeg, to see that the worker prepares and clears folders at the
// right moments.
class TestOutputFolders : public QObject
{
    Q_OBJECT

private slots:
    void prepare_data();
    void prepare();
    void failed_job_takes_away_only_what_it_made_data();
    void failed_job_takes_away_only_what_it_made();
    void batch_makes_folders_as_jobs_need_them();
    void cancelled_job_leaves_no_empty_folder();
};

void TestOutputFolders::prepare_data()
{
    // In these lists a name ending in "/" is a folder and any other a file, so "out/Music" below
    // is a file standing where a folder is wanted.
    QTest::addColumn<QStringList>("before"); // below the scratch folder; "out/" is the root
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("output");        // below the scratch folder
    QTest::addColumn<QString>("failed_folder"); // named in the message; empty when none
    QTest::addColumn<QStringList>("after");

    // Three levels are made below the root, but not the output file, which is left to the job.
    QTest::newRow("all missing, made in turn")
        << QStringList{"out/"} << "out"
        << "out/Music/Alpha Band/First Album/01 Intro_encoded.mp3" << QString()
        << QStringList{"out/", "out/Music/", "out/Music/Alpha Band/",
                       "out/Music/Alpha Band/First Album/"};
    // Only "Live" is new; the folders already there and the picture in them stay as they were.
    QTest::newRow("some there already")
        << QStringList{"out/Music/Alpha Band/cover.jpg"} << "out"
        << "out/Music/Alpha Band/Live/x_encoded.mp3" << QString()
        << QStringList{"out/", "out/Music/", "out/Music/Alpha Band/", "out/Music/Alpha Band/Live/",
                       "out/Music/Alpha Band/cover.jpg"};
    QTest::newRow("output in the root itself")
        << QStringList{"out/"} << "out"
        << "out/x_encoded.mp3" << QString() << QStringList{"out/"};
    // A root that is gone is neither made nor reported here: the message is empty and the tree
    // unchanged.
    QTest::newRow("missing root is never made")
        << QStringList{"elsewhere/"} << "out"
        << "out/Music/x_encoded.mp3" << QString() << QStringList{"elsewhere/"};
    // Folders are made only below the root, so nothing appears under "beside", and this is not an
    // error either.
    QTest::newRow("output outside the root")
        << QStringList{"out/"} << "out"
        << "beside/Music/x_encoded.mp3" << QString() << QStringList{"out/"};
    // The message names the first folder that could not be made, not the deeper "Alpha Band", and
    // the file in the way is left alone.
    QTest::newRow("a file in the way") << QStringList{"out/Music"} << "out"
                                       << "out/Music/Alpha Band/x_encoded.mp3"
                                       << "out/Music" << QStringList{"out/", "out/Music"};
    QTest::newRow("a file in the way further down")
        << QStringList{"out/Music/Alpha Band"} << "out"
        << "out/Music/Alpha Band/First Album/x_encoded.mp3"
        << "out/Music/Alpha Band" << QStringList{"out/", "out/Music/", "out/Music/Alpha Band"};
    // "Music" is made before the long name is refused, and prepare() leaves it there. Taking it
    // away is the work of remove_empty(), as the last row of the next test shows.
    QTest::newRow("a name the system refuses")
        << QStringList{"out/"} << "out"
        << "out/Music/" + LONG_NAME + "/x_encoded.mp3"
        << "out/Music/" + LONG_NAME << QStringList{"out/", "out/Music/"};
}

void TestOutputFolders::prepare()
{
    QFETCH(QStringList, before);
    QFETCH(QString, root);
    QFETCH(QString, output);
    QFETCH(QString, failed_folder);
    QFETCH(QStringList, after);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QVERIFY(make_tree(temp.path(), before));
    OutputFolders folders(temp.filePath(root));
    const QString message = folders.prepare(temp.filePath(output));

    if (failed_folder.isEmpty()) {
        QCOMPARE(message, QString());
    } else {
        // The folder's path, then the system's own reason.
        const QString start = QStringLiteral("Could not create folder %1: ")
                                  .arg(QDir::toNativeSeparators(temp.filePath(failed_folder)));
        // The length check makes sure that some reason follows the colon, whose wording is the
        // system's and so is not compared.
        QVERIFY2(message.startsWith(start) && message.size() > start.size(), qPrintable(message));
    }
    // The tree is checked after a failure too, to show what was made before it and that nothing
    // else changed.
    QCOMPARE(tree_of(temp.path()), after);
}

void TestOutputFolders::failed_job_takes_away_only_what_it_made_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("written"); // by other jobs after prepare
    QTest::addColumn<QStringList>("after");

    QTest::newRow("all it made") << QStringList{} << "Music/A/B/x_encoded.mp3" << QStringList{}
                                 << QStringList{};
    // "Music" ends up empty as well, but it was there first, so only "A" and "B" go.
    QTest::newRow("never a folder that was there before")
        << QStringList{"Music/"} << "Music/A/B/x_encoded.mp3" << QStringList{}
        << QStringList{"Music/"};
    // "B" is empty and goes; "A" holds the other job's file, so it stays, and "Music" with it.
    QTest::newRow("a folder another job wrote into stays, with its parents")
        << QStringList{} << "Music/A/B/x_encoded.mp3" << QStringList{"Music/A/y_encoded.mp3"}
        << QStringList{"Music/", "Music/A/", "Music/A/y_encoded.mp3"};
    // prepare() fails here after making "Music" and "Music/A", and both must still be cleared
    // away.
    QTest::newRow("parents made before a refused name")
        << QStringList{} << "Music/A/" + LONG_NAME + "/x_encoded.mp3" << QStringList{}
        << QStringList{};
}

void TestOutputFolders::failed_job_takes_away_only_what_it_made()
{
    QFETCH(QStringList, before);
    QFETCH(QString, output);
    QFETCH(QStringList, written);
    QFETCH(QStringList, after);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QVERIFY(make_tree(temp.path(), before));
    // The same object has to serve both calls: once prepare() is done, the disk no longer tells
    // which folders it made and which were there before.
    OutputFolders folders(temp.path());
    // The message is not checked, since in the row with the refused name this call is meant to
    // fail.
    folders.prepare(temp.filePath(output));
    // Another job's file has to arrive between the two calls, when the folders exist and have not
    // yet been cleared.
    QVERIFY(make_tree(temp.path(), written));
    folders.remove_empty(temp.filePath(output));
    QCOMPARE(tree_of(temp.path()), after);
}

namespace {

// A job whose input is a script for the fake ffmpeg, writing into output below out.
EncodingJob fake_job(const QTemporaryDir& temp, const QString& name, const QString& directives,
                     const QString& output)
{
    // The script is passed as the job's input file, and its directives are separated by newlines:
    // "output\nexit 1" writes the output and then fails.
    return mp3_job(write_fake_ffmpeg_script(temp.filePath(name), directives),
                   temp.filePath(QStringLiteral("out/") + output));
}

// Makes one line per finished job from the signal's arguments: the count, "ok" or "failed", and
// the message, as in "1 ok Success".
QStringList results(const QSignalSpy& completed)
{
    QStringList lines;
    for (const QList<QVariant>& signal : completed)
        lines.append(QStringLiteral("%1 %2 %3")
                         .arg(signal.at(3).toInt())
                         .arg(signal.at(1).toBool() ? "ok" : "failed", signal.at(2).toString()));
    return lines;
}

} // namespace

void TestOutputFolders::batch_makes_folders_as_jobs_need_them()
{
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // "Blocked" is a file, so the third job cannot have a folder of that name.
    QVERIFY(make_tree(temp.path(), {"out/Music/Blocked"}));
    const QString out = temp.filePath(QStringLiteral("out"));
    const QString runs = temp.filePath(QStringLiteral("runs"));
    // The children inherit this variable, and each run of the fake adds a line to the file it
    // names.
    qputenv("FAKE_FFMPEG_RECORD", runs.toLocal8Bit());

    // Each job's folder must be there when its child runs: the fake writes its output there.
    EncodingThread worker({fake_job(temp, "a.fake", "output", "Music/A/a_encoded.mp3"),
                           fake_job(temp, "b.fake", "output\nexit 1", "Music/B/b_encoded.mp3"),
                           fake_job(temp, "c.fake", "output", "Music/Blocked/c_encoded.mp3"),
                           fake_job(temp, "d.fake", "output", "Music/A/Deep/d_encoded.mp3")});
    worker.set_output_folder(out);
    // The spies are connected before the worker starts, so no signal can be missed.
    QSignalSpy started(&worker, &EncodingThread::job_started);
    QSignalSpy completed(&worker, &EncodingThread::job_complete);
    QSignalSpy finished(&worker, &QThread::finished);
    worker.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, WAIT_MS);
    // Unset before the checks below, as a failing check leaves the function at once and later
    // tests would inherit the variable.
    qunsetenv("FAKE_FFMPEG_RECORD");

    // The blocked job is announced as started too, although no child is run for it.
    QCOMPARE(started.size(), 4);
    const QString blocked = QDir::toNativeSeparators(out + QStringLiteral("/Music/Blocked"));
    const QStringList lines = results(completed);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("1 ok Success"));
    QCOMPARE(lines.at(1), QStringLiteral("2 failed FFmpeg error: Unknown error"));
    // Only the start is compared, because the system's own reason follows it.
    QVERIFY2(lines.at(2).startsWith(
                 QStringLiteral("3 failed Could not create folder %1: ").arg(blocked)),
             qPrintable(lines.at(2)));
    QCOMPARE(lines.at(3), QStringLiteral("4 ok Success"));
    // The job that could not have its folder never ran.
    QFile record(runs);
    QVERIFY(record.open(QIODevice::ReadOnly));
    // Three lines for four jobs: a, b and d ran.
    QCOMPARE(record.readAll().count('\n'), 3);
    // "Music/B" is missing because its job failed, taking its output and the emptied folder with
    // it. "Music" stays, as other jobs' files are in it.
    QCOMPARE(tree_of(out),
             QStringList({"Music/", "Music/A/", "Music/A/Deep/", "Music/A/Deep/d_encoded.mp3",
                          "Music/A/a_encoded.mp3", "Music/Blocked"}));
}

void TestOutputFolders::cancelled_job_leaves_no_empty_folder()
{
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QVERIFY(make_tree(temp.path(), {"out/"}));
    const QString out = temp.filePath(QStringLiteral("out"));
    const QString folder = temp.filePath(QStringLiteral("out/Card/DCIM/100"));

    // "hang" keeps the child running after it has written, so the cancel below meets a job that is
    // still at work.
    EncodingThread worker({fake_job(temp, "clip.fake", "output\nhang",
                                    QStringLiteral("Card/DCIM/100/clip_encoded.mp4"))});
    worker.set_output_folder(out);
    QSignalSpy completed(&worker, &EncodingThread::job_complete);
    QSignalSpy finished(&worker, &QThread::finished);
    worker.start();
    // Cancelled once the child has written into the folders made for it (the hidden file that
    // its output is written into first).
    const auto written = [&folder] {
        // The folder is read afresh at each call. Until the job has made it the list is empty, and
        // the answer is simply false.
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
        return std::any_of(files.begin(), files.end(),
                           [](const QFileInfo& file) { return file.size() > 0; });
    };
    // Cancelling any earlier could come before the folders exist, and the test would pass without
    // anything having been cleared.
    QTRY_VERIFY_WITH_TIMEOUT(written(), WAIT_MS);
    worker.cancel();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, WAIT_MS);
    QCOMPARE(results(completed), QStringList{"1 failed Cancelled by user"});
    // All three levels, "Card", "DCIM" and "100", must be gone, and so must the partly written
    // hidden file, which would have kept them from being empty.
    QCOMPARE(tree_of(out), QStringList{});
}

QTEST_MAIN(TestOutputFolders)
#include "tst_output_folders.moc"
