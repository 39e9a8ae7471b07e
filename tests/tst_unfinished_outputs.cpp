// The record of the temporary files a program is writing outputs into, and what a start
// clears of a dead program's record: only a file still at its path that is the very file
// recorded and has a temporary output's name.

#include "encoding/encoding_job.h"
#include "encoding/encoding_thread.h"
#include "encoding/ffmpeg_path.h"
#include "files/unfinished_outputs.h"
#include "support/files.h"
#include "support/test_limits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// lstat() describes a symbolic link itself and not its target. If it fails, the zeroed fields are
// returned.
struct stat status_of(const QString& path)
{
    struct stat status
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Hidden is needed because temporary outputs begin with a dot, and System because it also lists
// links whose target is gone.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Leaves what a program killed mid-file leaves: a record of the file, and of the folders made for
// it, copied to `name`, where no lock holds it. Returns the path the program's own record had,
// empty when a step failed.
QString leave_dead_record(const QString& state, const QString& file,
                          const QStringList& folders = {},
                          const QString& name = QStringLiteral("writing-abandoned"))
{
    UnfinishedOutputRecord record(state);
    if (!record.is_open()) {
        qWarning("the record in %s did not open", qPrintable(state));
        return {};
    }
    const struct stat status = status_of(file);
    record.add(file, quint64(status.st_dev), quint64(status.st_ino), folders);
    if (!QFile::copy(record.record_path(), state + u'/' + name)) {
        qWarning("the record could not be copied to %s", qPrintable(name));
        return {};
    }
    return record.record_path();
}

} // namespace

class TestUnfinishedOutputs : public QObject
{
    Q_OBJECT

private slots:
    void a_dead_programs_record_data();
    void a_dead_programs_record();
    void a_running_programs_record_is_left_alone();
    void only_this_machines_records_are_cleared_data();
    void only_this_machines_records_are_cleared();
    void a_dead_programs_scratch_folder_data();
    void a_dead_programs_scratch_folder();
    void a_running_programs_scratch_folder_stays();
    void the_worker_lists_its_file_while_ffmpeg_writes();
    void the_folders_made_for_a_file_go_with_it();
    void a_recorded_folder_goes_only_while_it_is_that_folder_data();
    void a_recorded_folder_goes_only_while_it_is_that_folder();
    void a_job_that_ends_leaves_nothing_listed_data();
    void a_job_that_ends_leaves_nothing_listed();
    void the_records_folder_data();
    void the_records_folder();

private:
    EncodingJob fake_job(const QString& folder, const QByteArray& script) const;
};

void TestUnfinishedOutputs::a_dead_programs_record_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("meanwhile"); // what became of the file after it was recorded
    QTest::addColumn<bool>("removed");

    const QString plain = QStringLiteral(".clip_encoded.mp3.part-Ab12Cd.mp3");
    QTest::newRow("a temporary file") << plain << "" << true;
    QTest::newRow("an odd name") << QStringLiteral(
                                        ".a b\n%20 caf\u00e9_encoded.ogg.part-zZ09aB.ogg")
                                 << "" << true;
    QTest::newRow("another file now at that path") << plain << "replaced" << false;
    QTest::newRow("a symbolic link now at that path") << plain << "link" << false;
    QTest::newRow("gone already") << plain << "removed" << false;
    QTest::newRow("not a temporary output's name")
        << QStringLiteral("clip_encoded.mp3") << "" << false;
    // A user's own file may carry the rest of the shape, but never the leading dot.
    QTest::newRow("a temporary output's name but for the leading dot")
        << QStringLiteral("clip_encoded.mp3.part-Ab12Cd.mp3") << "" << false;
}

// The record as a program killed mid-file leaves it: written by a record, no longer locked.
void TestUnfinishedOutputs::a_dead_programs_record()
{
    QFETCH(QString, name);
    QFETCH(QString, meanwhile);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString state = dir.filePath(QStringLiteral("state"));
    const QString file = dir.filePath(name);
    QVERIFY(write_file(file, "half a conversion"));
    QVERIFY(!leave_dead_record(state, file).isEmpty());
    QCOMPARE(entries(state), QStringList{"writing-abandoned"});
    if (meanwhile == u"replaced") {
        // Made while the recorded file still holds its inode, so the two never share one.
        QVERIFY(write_file(dir.filePath(QStringLiteral("theirs")), "another file"));
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::rename(dir.filePath(QStringLiteral("theirs")), file));
    } else if (meanwhile == u"link") {
        QVERIFY(write_file(dir.filePath(QStringLiteral("target")), "a target"));
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("target")), file));
    } else if (meanwhile == u"removed") {
        QVERIFY(QFile::remove(file));
    }

    const QStringList cleared = clear_abandoned_records(state);

    QCOMPARE(cleared, removed ? QStringList{file} : QStringList{});
    const QFileInfo left(file);
    QCOMPARE(left.exists() || left.isSymLink(), !removed && meanwhile != u"removed");
    if (meanwhile == u"link")
        QCOMPARE(read_file(dir.filePath(QStringLiteral("target"))), QByteArray("a target"));
    QCOMPARE(entries(state), QStringList());
}

void TestUnfinishedOutputs::only_this_machines_records_are_cleared_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("this machine's") << QStringLiteral("writing-%1-abcdefgh") << true;
    QTest::newRow("an older program's, named for none")
        << QStringLiteral("writing-abcdefgh") << true;
    QTest::newRow("another machine's") << QStringLiteral("writing-other%1-abcdefgh") << false;
    QTest::newRow("a machine whose name this one's begins")
        << QStringLiteral("writing-%1-2-abcdefgh") << false;
}

void TestUnfinishedOutputs::only_this_machines_records_are_cleared()
{
    QFETCH(QString, record);
    QFETCH(bool, cleared);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString state = dir.filePath(QStringLiteral("state"));
    const QString file = dir.filePath(QStringLiteral(".clip_encoded.mp3.part-Ab12Cd.mp3"));
    QVERIFY(write_file(file, "half a conversion"));
    const QString name = record.arg(host_for_file_names());
    const QString own = leave_dead_record(state, file, {}, name);
    QVERIFY(!own.isEmpty());
    // The running program's own record is named for this machine.
    QVERIFY2(QFileInfo(own).fileName().startsWith(QStringLiteral("writing-") +
                                                  host_for_file_names() + u'-'),
             qPrintable(own));

    const QStringList removed = clear_abandoned_records(state);

    QCOMPARE(removed, cleared ? QStringList{file} : QStringList{});
    QCOMPARE(QFileInfo::exists(file), !cleared);
    QCOMPARE(entries(state), cleared ? QStringList{} : QStringList{name});
}

void TestUnfinishedOutputs::a_running_programs_record_is_left_alone()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString state = dir.filePath(QStringLiteral("state"));
    const QString file = dir.filePath(QStringLiteral(".clip_encoded.mp3.part-Ab12Cd.mp3"));
    QVERIFY(write_file(file, "being written"));
    // Stays in scope to the end of the test, so it is still held while the records are cleared.
    // Holder and clearer are the same process here.
    UnfinishedOutputRecord record(state);
    QVERIFY(record.is_open());
    const struct stat status = status_of(file);
    record.add(file, quint64(status.st_dev), quint64(status.st_ino));
    const QByteArray listed = read_file(record.record_path());

    QCOMPARE(clear_abandoned_records(state), QStringList());
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(read_file(record.record_path()), listed);
}

void TestUnfinishedOutputs::a_dead_programs_scratch_folder_data()
{
    QTest::addColumn<QString>("inside");    // a file written in the folder, if any
    QTest::addColumn<QString>("meanwhile"); // what became of the folder after it was recorded
    QTest::addColumn<bool>("removed");

    QTest::newRow("empty") << ""
                           << "" << true;
    QTest::newRow("a probe's file") << "probe.ogg"
                                    << "" << true;
    QTest::newRow("a link inside: the link goes, not what it names") << "probe.ogg"
                                                                     << "link" << true;
    QTest::newRow("another folder now at that path") << ""
                                                     << "replaced" << false;
    QTest::newRow("a folder inside: the files go, the folders stay") << "probe.ogg"
                                                                     << "subfolder" << false;
}

// The settings check's folder as a program killed mid-probe leaves it: the next start takes it
// away with what it holds, but only that very folder.
void TestUnfinishedOutputs::a_dead_programs_scratch_folder()
{
    QFETCH(QString, inside);
    QFETCH(QString, meanwhile);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString state = dir.filePath(QStringLiteral("state"));
    const QString scratch = dir.filePath(QStringLiteral(".quillmoth-settings-Ab12Cd"));
    QVERIFY(QDir().mkpath(scratch));
    if (!inside.isEmpty())
        QVERIFY(write_file(scratch + u'/' + inside, "a moment of silence"));
    {
        UnfinishedOutputRecord record(state);
        QVERIFY(record.is_open());
        record.add_scratch_folder(scratch);
        QVERIFY(QFile::copy(record.record_path(), state + QStringLiteral("/writing-abandoned")));
    }
    const QString target = dir.filePath(QStringLiteral("target"));
    if (meanwhile == u"link") {
        QVERIFY(write_file(target, "a target"));
        QVERIFY(QFile::link(target, scratch + QStringLiteral("/probe.link")));
    } else if (meanwhile == u"replaced") {
        // Made while the recorded folder still holds its inode, so the two never share one.
        QVERIFY(QDir().rename(scratch, scratch + QStringLiteral(".old")));
        QVERIFY(QDir().mkdir(scratch));
    } else if (meanwhile == u"subfolder") {
        QVERIFY(QDir().mkdir(scratch + QStringLiteral("/inner")));
    }

    // No output of the user's was cut short: nothing to report.
    QCOMPARE(clear_abandoned_records(state), QStringList());
    QCOMPARE(QFileInfo::exists(scratch), !removed);
    if (meanwhile == u"link")
        QCOMPARE(read_file(target), QByteArray("a target"));
    if (meanwhile == u"subfolder")
        QCOMPARE(entries(scratch), QStringList{"inner"});
    QCOMPARE(entries(state), QStringList());
}

void TestUnfinishedOutputs::a_running_programs_scratch_folder_stays()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString state = dir.filePath(QStringLiteral("state"));
    const QString scratch = dir.filePath(QStringLiteral(".quillmoth-settings-Ab12Cd"));
    QVERIFY(QDir().mkpath(scratch));
    QVERIFY(write_file(scratch + QStringLiteral("/probe.ogg"), "being written"));
    UnfinishedOutputRecord record(state);
    QVERIFY(record.is_open());
    record.add_scratch_folder(scratch);
    const QByteArray listed = read_file(record.record_path());
    QVERIFY(listed.startsWith("S "));

    QCOMPARE(clear_abandoned_records(state), QStringList());
    QCOMPARE(entries(scratch), QStringList{"probe.ogg"});
    QCOMPARE(read_file(record.record_path()), listed);

    record.drop(scratch);
    QCOMPARE(read_file(record.record_path()), QByteArray());
}

// A job for the fake ffmpeg, whose output goes to the folder's "out".
EncodingJob TestUnfinishedOutputs::fake_job(const QString& folder, const QByteArray& script) const
{
    const QString input = QDir(folder).filePath(QStringLiteral("in.fake"));
    if (!write_file(input, "#fake-ffmpeg\n" + script + '\n') ||
        !QDir(folder).mkpath(QStringLiteral("out")))
        qFatal("cannot write in %s", qPrintable(folder));
    EncodingJob job{};
    job.input_file = input;
    job.output_file = QDir(folder).filePath(QStringLiteral("out/in_encoded.mp3"));
    job.format = job.audio_codec = QStringLiteral("mp3");
    job.audio_bitrate = QStringLiteral("192k");
    job.sample_rate = QStringLiteral("44100");
    job.bit_depth = QStringLiteral("16");
    job.audio_only = true;
    return job;
}

// Listed from before FFmpeg starts until the file is gone: a program that died while FFmpeg
// writes leaves a record from which the next start removes that very file.
void TestUnfinishedOutputs::the_worker_lists_its_file_while_ffmpeg_writes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    const QString marker = dir.filePath(QStringLiteral("marker"));
    const EncodingJob job =
        fake_job(dir.path(), "output\nstdin-report " + QFile::encodeName(marker) + "\nhang");
    const QString state = dir.filePath(QStringLiteral("state"));

    UnfinishedOutputRecord record(state);
    QVERIFY(record.is_open());
    EncodingThread worker({job});
    QSignalSpy finished(&worker, &QThread::finished);
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), WAIT_MS);

    const QStringList written = entries(dir.filePath(QStringLiteral("out")));
    QCOMPARE(written.size(), 1);
    const QString file = dir.filePath(QStringLiteral("out/") + written.first());
    QCOMPARE(read_file(file), QByteArray("fake ffmpeg output\n"));
    // The record as it stands, taken for a dead program's; the live one stays locked.
    QVERIFY(QFile::copy(record.record_path(), state + QStringLiteral("/writing-abandoned")));
    QCOMPARE(clear_abandoned_records(state), QStringList{file});

    worker.cancel();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, WAIT_MS);
    QCOMPARE(entries(dir.filePath(QStringLiteral("out"))), QStringList());
    QCOMPARE(read_file(record.record_path()), QByteArray());
}

// A program killed while FFmpeg writes into folders its batch made: the next start takes them
// away with the file once they are empty, and leaves a folder that was there before.
void TestUnfinishedOutputs::the_folders_made_for_a_file_go_with_it()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    const QString marker = dir.filePath(QStringLiteral("marker"));
    EncodingJob job =
        fake_job(dir.path(), "output\nstdin-report " + QFile::encodeName(marker) + "\nhang");
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir(out).mkdir(QStringLiteral("there before")));
    job.output_file = out + QStringLiteral("/there before/made/too/in_encoded.mp3");
    const QString state = dir.filePath(QStringLiteral("state"));

    UnfinishedOutputRecord record(state);
    QVERIFY(record.is_open());
    EncodingThread worker({job});
    worker.set_output_folder(out);
    QSignalSpy finished(&worker, &QThread::finished);
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), WAIT_MS);

    const QString too = out + QStringLiteral("/there before/made/too");
    const QStringList written = entries(too);
    QCOMPARE(written.size(), 1);
    QVERIFY(QFile::copy(record.record_path(), state + QStringLiteral("/writing-abandoned")));
    QCOMPARE(clear_abandoned_records(state), QStringList{too + u'/' + written.first()});
    QVERIFY(!QFileInfo::exists(out + QStringLiteral("/there before/made")));
    QVERIFY(QFileInfo(out + QStringLiteral("/there before")).isDir());

    worker.cancel();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, WAIT_MS);
}

void TestUnfinishedOutputs::a_recorded_folder_goes_only_while_it_is_that_folder_data()
{
    QTest::addColumn<QString>("meanwhile"); // what became of the folder after it was recorded
    QTest::addColumn<bool>("removed");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("another folder of the same name") << "replaced" << false;
    QTest::newRow("a symbolic link to a folder") << "link" << false;
    QTest::newRow("holding a file of the user's") << "filled" << false;
}

// A dead program's record names a folder its batch made; the next start removes it only while
// it is that very folder and empty.
void TestUnfinishedOutputs::a_recorded_folder_goes_only_while_it_is_that_folder()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString state = dir.filePath(QStringLiteral("state"));
    const QString made = dir.filePath(QStringLiteral("made"));
    QVERIFY(QDir().mkdir(made));
    const QString file = made + QStringLiteral("/.in_encoded.mp3.part-Ab12Cd.mp3");
    QVERIFY(write_file(file, "half a conversion"));
    QVERIFY(!leave_dead_record(state, file, {made}).isEmpty());
    if (meanwhile == u"replaced" || meanwhile == u"link") {
        // The recorded folder is moved aside before the new one is made, so the two never
        // share an inode.
        const QString aside = dir.filePath(QStringLiteral("aside"));
        QVERIFY(QFile::rename(made, aside));
        if (meanwhile == u"replaced")
            QVERIFY(QDir().mkdir(made));
        else
            QVERIFY(QFile::link(aside, made));
        QVERIFY(QFile::remove(aside + QStringLiteral("/.in_encoded.mp3.part-Ab12Cd.mp3")));
    } else if (meanwhile == u"filled") {
        QVERIFY(write_file(made + QStringLiteral("/notes.txt"), "mine"));
    }
    const struct stat before = status_of(made);

    QCOMPARE(clear_abandoned_records(state),
             meanwhile.isEmpty() || meanwhile == u"filled" ? QStringList{file} : QStringList{});

    QCOMPARE(QFileInfo::exists(made) || QFileInfo(made).isSymLink(), !removed);
    if (!removed) {
        const struct stat after = status_of(made);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(S_ISLNK(after.st_mode), meanwhile == u"link");
    }
    if (meanwhile == u"filled")
        QCOMPARE(entries(made), QStringList{"notes.txt"});
    QCOMPARE(entries(state), QStringList());
}

void TestUnfinishedOutputs::a_job_that_ends_leaves_nothing_listed_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QStringList>("left"); // in the output folder
    QTest::newRow("converted") << QByteArray("output\nexit 0") << QStringList{"in_encoded.mp3"};
    QTest::newRow("failed") << QByteArray("output\nexit 1") << QStringList{};
}

// However its file went, renamed into place or removed, a job that has ended leaves no line:
// the record of a long batch does not grow with every file done.
void TestUnfinishedOutputs::a_job_that_ends_leaves_nothing_listed()
{
    QFETCH(QByteArray, script);
    QFETCH(QStringList, left);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    const EncodingJob job = fake_job(dir.path(), script);

    UnfinishedOutputRecord record(dir.filePath(QStringLiteral("state")));
    QVERIFY(record.is_open());
    EncodingThread worker({job});
    QSignalSpy finished(&worker, &QThread::finished);
    worker.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, WAIT_MS);

    QCOMPARE(entries(dir.filePath(QStringLiteral("out"))), left);
    QCOMPARE(read_file(record.record_path()), QByteArray());
}

void TestUnfinishedOutputs::the_records_folder_data()
{
    QTest::addColumn<QByteArray>("state_home"); // XDG_STATE_HOME; null: not set
    QTest::addColumn<QString>("folder");
    const QString fallback = QStringLiteral("/home/someone/.local/state/quillmoth");
    QTest::newRow("set") << QByteArray("/var/state") << QStringLiteral("/var/state/quillmoth");
    QTest::newRow("not set") << QByteArray() << fallback;
    QTest::newRow("empty") << QByteArray("") << fallback;
    // The base-directory rules have relative paths ignored.
    QTest::newRow("relative") << QByteArray("state") << fallback;
    QTest::newRow("relative with a dot") << QByteArray("./state") << fallback;
}

void TestUnfinishedOutputs::the_records_folder()
{
    QFETCH(QByteArray, state_home);
    QFETCH(QString, folder);
    const QByteArray home = qgetenv("HOME");
    const bool had_state_home = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    const QByteArray old_state_home = qgetenv("XDG_STATE_HOME");
    qputenv("HOME", "/home/someone");
    if (state_home.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", state_home);

    const QString found = unfinished_outputs_folder();

    qputenv("HOME", home);
    if (had_state_home)
        qputenv("XDG_STATE_HOME", old_state_home);
    else
        qunsetenv("XDG_STATE_HOME");
    QCOMPARE(found, folder);
}

QTEST_GUILESS_MAIN(TestUnfinishedOutputs)
#include "tst_unfinished_outputs.moc"
