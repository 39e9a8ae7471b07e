// Why a job must fail before FFmpeg runs: an input that is no regular file once its links are
// followed, and an output name longer than the disk that takes it allows, asked of the nearest
// folder that exists, however many folders below it are still to be made.

#include "files/input_checks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class TestInputChecks : public QObject
{
    Q_OBJECT

private slots:
    void unusable_job_data();
    void unusable_job();
};

void TestInputChecks::unusable_job_data()
{
    // The input as found in the test's folder, and the output's path below it.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("expected");

    // 244 characters and "_encoded.mp3" make 256 bytes, one more than common disks take.
    const QString too_long = QString(244, u'n') + QStringLiteral("_encoded.mp3");
    const QString longest = QString(243, u'n') + QStringLiteral("_encoded.mp3");
    const QString refused = QStringLiteral("The output's name is too long for the disk it goes on: "
                                           "256 bytes, where the disk allows 255");

    QTest::newRow("a file") << "file.flac"
                            << "out/file_encoded.mp3" << QString();
    QTest::newRow("a link to a file, which FFmpeg reads through")
        << "link to file.flac"
        << "out/file_encoded.mp3" << QString();
    QTest::newRow("a missing input, which FFmpeg names itself")
        << "gone.flac"
        << "out/gone_encoded.mp3" << QString();
    QTest::newRow("a folder") << "album.flac"
                              << "out/album_encoded.mp3"
                              << QStringLiteral("The input is a folder, not a file");
    QTest::newRow("a link to a folder")
        << "link to album.flac"
        << "out/album_encoded.mp3" << QStringLiteral("The input is a folder, not a file");
    QTest::newRow("a named pipe") << "pipe.flac"
                                  << "out/pipe_encoded.mp3"
                                  << QStringLiteral("The input is a named pipe, which would hold "
                                                    "the batch until something writes to it");
    QTest::newRow("the longest name in a folder that exists") << "file.flac"
                                                              << "out/" + longest << QString();
    QTest::newRow("a name too long in a folder that exists") << "file.flac"
                                                             << "out/" + too_long << refused;
    QTest::newRow("a name too long one folder below a folder not yet made")
        << "file.flac"
        << "out/new/" + too_long << refused;
    QTest::newRow("a name too long two folders below folders not yet made")
        << "file.flac"
        << "out/new/newer/" + too_long << refused;
    QTest::newRow("the longest name two folders below folders not yet made")
        << "file.flac"
        << "out/new/newer/" + longest << QString();
}

void TestInputChecks::unusable_job()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("file.flac")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("fLaC") == 4);
    file.close();
    QVERIFY(QFile::link(file.fileName(), dir.filePath(QStringLiteral("link to file.flac"))));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("album.flac")));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("album.flac")),
                        dir.filePath(QStringLiteral("link to album.flac"))));
    QCOMPARE(
        ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.flac"))).constData(), 0600),
        0);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
    const long limit = ::pathconf(
        QFile::encodeName(dir.filePath(QStringLiteral("out"))).constData(), _PC_NAME_MAX);
    if (limit != 255)
        QSKIP(qPrintable(QStringLiteral("the temporary folder's disk takes names of %1 bytes, "
                                        "not 255")
                             .arg(limit)));

    QCOMPARE(::unusable_job(dir.filePath(input), dir.filePath(output)), expected);
    // Asking makes nothing: the folders below the output folder are the job's to make.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("out/new"))));
}

QTEST_GUILESS_MAIN(TestInputChecks)
#include "tst_input_checks.moc"
