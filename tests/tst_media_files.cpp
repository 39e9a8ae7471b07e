// Which files count as media inside a folder, and a dropped folder bringing them into the list.

#include "files/media_files.h"
#include "support/files.h"
#include "support/test_limits.h"
#include "support/window_test_helpers.h"
#include "ui/encoder_window.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// The extension rule is tested on bare names, with no file on disk; the drop test then takes real
// files through the window to its list.
class TestMediaFiles : public QObject
{
    Q_OBJECT

private slots:
    void media_extension_data();
    void media_extension();
    void dropped_folder_adds_its_media_files();
};

void TestMediaFiles::media_extension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("media");

    // Every pattern of the "Add Files" filter must also count inside a folder.
    for (const char* extension : {"mp4", "mkv", "avi", "mov", "flv", "wmv", "mpeg", "mpg", "m4v",
                                  "3gp", "mp3", "wav", "flac", "aac", "m4a", "ogg", "aiff", "aif"})
        QTest::addRow("filter: %s", extension) << QStringLiteral("clip.") + extension << true;
    // These count inside a folder as well, beyond the extensions in the filter rows above.
    for (const char* extension : {"webm", "opus", "oga", "wma", "ts", "mts", "m2ts", "vob"})
        QTest::addRow("also: %s", extension) << QStringLiteral("clip.") + extension << true;
    // QTest stores a plain C string in a row as a QString, so it fits the "name" column.
    QTest::newRow("upper case") << "TRACK.FLAC" << true;
    QTest::newRow("several dots") << "a.b.c.Mp3" << true;
    QTest::newRow("text") << "notes.txt" << false;
    QTest::newRow("picture") << "cover.jpg" << false;
    QTest::newRow("subtitles") << "film.srt" << false;
    // Only the last extension decides: this one is "part", while "a.b.c.Mp3" above ends in "Mp3"
    // and counts.
    QTest::newRow("partial download") << "song.mp3.part" << false;
    // Without a dot the whole name is a stem, even when it spells an extension.
    QTest::newRow("no extension") << "mp3" << false;
    QTest::newRow("extension inside the stem") << "mp3_notes" << false;
}

void TestMediaFiles::media_extension()
{
    QFETCH(QString, name);
    QFETCH(bool, media);
    QCOMPARE(has_media_extension(name), media);
}

void TestMediaFiles::dropped_folder_adds_its_media_files()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString root = temp.path();
    // 02 is made before 01, yet the list must show 01 first. The picture and the file in the
    // hidden .thumbs folder must stay out of it.
    QVERIFY(make_tree(root, {"single.mkv", "album/02.flac", "album/01.flac", "album/cover.png",
                             "album/.thumbs/t.mp4"}));

    EncoderWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* file_list = window.findChild<QListWidget*>(QStringLiteral("file_list"));
    QVERIFY(file_list);

    // The events below keep only a pointer to this data, so it has to outlive both of them.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(root + QStringLiteral("/album")),
                  QUrl::fromLocalFile(root + QStringLiteral("/single.mkv"))});
    // The events go to the window, not to the list, so the point has to be in the window's
    // coordinates.
    const QPoint at = file_list->mapTo(&window, file_list->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns after the window has handled the event, so its answer can be read on the
    // next line.
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QVERIFY(drop.isAccepted());

    // The folder is read on a thread of its own; the file dropped with it waits its turn.
    QTRY_COMPARE_WITH_TIMEOUT(
        listed(file_list), below(root, {"album/01.flac", "album/02.flac", "single.mkv"}), WAIT_MS);
}

// The window is a widget and needs a QApplication, which this macro creates.
QTEST_MAIN(TestMediaFiles)
#include "tst_media_files.moc"
