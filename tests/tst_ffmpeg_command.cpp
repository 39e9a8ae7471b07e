// An FFmpeg command by its parts and its argument vector, each part in its place whichever of
// them is empty.

#include "encoding/ffmpeg_command.h"

#include <QTest>

Q_DECLARE_METATYPE(FfmpegCommand)

class TestFfmpegCommand : public QObject
{
    Q_OBJECT

private slots:
    void puts_each_part_in_its_place_data();
    void puts_each_part_in_its_place();
};

void TestFfmpegCommand::puts_each_part_in_its_place_data()
{
    QTest::addColumn<FfmpegCommand>("command");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("every part")
        << FfmpegCommand{"/bin/ffmpeg", {"-f", "lavfi"}, "anullsrc", {"-y", "-t", "0.2"}, "/o.ogg"}
        << QStringList{"/bin/ffmpeg", "-f", "lavfi", "-i", "anullsrc", "-y", "-t", "0.2", "/o.ogg"};
    QTest::newRow("no input options")
        << FfmpegCommand{"ffmpeg", {}, "/in/a b.flac", {"-y", "-vn"}, "/out/a b.mp3"}
        << QStringList{"ffmpeg", "-i", "/in/a b.flac", "-y", "-vn", "/out/a b.mp3"};
    QTest::newRow("no output options") << FfmpegCommand{"ffmpeg", {"-nostdin"}, "in", {}, "out"}
                                       << QStringList{"ffmpeg", "-nostdin", "-i", "in", "out"};
    // A path that looks like an option stays a path, in its place.
    QTest::newRow("parts named as options") << FfmpegCommand{"ffmpeg", {"-i"}, "-y", {"-i"}, "-i"}
                                            << QStringList{"ffmpeg", "-i", "-i", "-y", "-i", "-i"};
}

void TestFfmpegCommand::puts_each_part_in_its_place()
{
    QFETCH(FfmpegCommand, command);
    QFETCH(QStringList, arguments);
    QCOMPARE(command.arguments(), arguments);
}

QTEST_APPLESS_MAIN(TestFfmpegCommand)
#include "tst_ffmpeg_command.moc"
