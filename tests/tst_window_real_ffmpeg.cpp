// The window converting real files with the real FFmpeg: a good file, a text file posing as
// media, and another good file, into a chosen output folder.

#include "encoder_window.h"
#include "ffmpeg_path.h"
#include "test_limits.h"
#include "window_test_helpers.h"

#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

class TestWindowRealFfmpeg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void batch_with_a_text_file_in_the_middle();

private:
    static QString run(const QString& program, const QStringList& arguments, int* status);
    QString ffprobe;
};

QString TestWindowRealFfmpeg::run(const QString& program, const QStringList& arguments, int* status)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(WAIT_MS))
        qFatal("%s did not finish", qPrintable(program));
    *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardError()) +
           QString::fromLocal8Bit(process.readAllStandardOutput());
}

void TestWindowRealFfmpeg::initTestCase()
{
    FFMPEG_PATH = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    if (FFMPEG_PATH.isEmpty() || ffprobe.isEmpty())
        QSKIP("ffmpeg and ffprobe are needed");
}

void TestWindowRealFfmpeg::batch_with_a_text_file_in_the_middle()
{
    QTemporaryDir inputs;
    QTemporaryDir outputs;
    const QString first = inputs.filePath(QStringLiteral("first.wav"));
    const QString fake = inputs.filePath(QStringLiteral("notes.wav"));
    const QString last = inputs.filePath(QStringLiteral("last.flac"));
    int status = 0;
    for (const QString& path : {first, last}) {
        run(FFMPEG_PATH,
            {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
             "sine=frequency=440:duration=0.3", "-y", path},
            &status);
        QCOMPARE(status, 0);
    }
    QFile text(fake);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("These are notes, not sound.\n");
    text.close();

    // FFmpeg's own last words on the text file, as it says them when run by hand.
    const QString direct = run(FFMPEG_PATH, {"-hide_banner", "-i", fake}, &status).trimmed();
    QVERIFY(status != 0);
    const QString last_error_line = direct.section(u'\n', -1);
    QVERIFY(!last_error_line.isEmpty());

    EncoderWindow w;
    w.show();
    w.file_list->addItems({first, fake, last});
    w.output_dir = outputs.path();
    MessageBoxCloser closer;
    w.encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    const QStringList lines = w.log_text->toPlainText().split(u'\n');
    QCOMPARE(lines.filter(QStringLiteral("\u2713 first_encoded.mp3: Success")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral("\u2713 last_encoded.mp3: Success")).size(), 1);
    const QString failure = lines.filter(QStringLiteral("notes_encoded.mp3")).value(0);
    QVERIFY2(failure.startsWith(QStringLiteral("\u2717 notes_encoded.mp3: FFmpeg error: ")),
             qPrintable(failure));
    QVERIFY2(w.log_text->toPlainText().contains(last_error_line),
             qPrintable(w.log_text->toPlainText()));
    QCOMPARE(lines.constLast(), QStringLiteral("Completed 3/3 files"));

    for (const QString name : {"first_encoded.mp3", "last_encoded.mp3"}) {
        const QString output = outputs.filePath(name);
        QVERIFY2(QFile::exists(output), qPrintable(output));
        const QString probe = run(ffprobe,
                                  {"-v", "error", "-show_entries", "stream=codec_name", "-of",
                                   "default=noprint_wrappers=1:nokey=1", output},
                                  &status);
        QCOMPARE(status, 0);
        QCOMPARE(probe.trimmed(), QStringLiteral("mp3"));
    }
}

QTEST_MAIN(TestWindowRealFfmpeg)
#include "tst_window_real_ffmpeg.moc"
