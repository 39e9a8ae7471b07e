// Which files a folder brings into the input list, from the command line or a drop: media
// files only, in name order, subfolders included, nothing hidden.

#include "encoder_window.h"
#include "file_tree.h"
#include "media_files.h"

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

namespace {

QStringList below(const QString& root, const QStringList& relative)
{
    QStringList paths;
    for (const QString& path : relative)
        paths.append(root + u'/' + path);
    return paths;
}

QStringList listed(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace

class TestMediaFiles : public QObject
{
    Q_OBJECT

private slots:
    void media_extension_data();
    void media_extension();
    void folder_gives_media_files_in_name_order_data();
    void folder_gives_media_files_in_name_order();
    void linked_folder_loop_read_once();
    void expand_keeps_files_and_missing_paths();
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
    for (const char* extension : {"webm", "opus", "oga", "wma", "ts", "mts", "m2ts", "vob"})
        QTest::addRow("also: %s", extension) << QStringLiteral("clip.") + extension << true;
    QTest::newRow("upper case") << "TRACK.FLAC" << true;
    QTest::newRow("several dots") << "a.b.c.Mp3" << true;
    QTest::newRow("text") << "notes.txt" << false;
    QTest::newRow("picture") << "cover.jpg" << false;
    QTest::newRow("subtitles") << "film.srt" << false;
    QTest::newRow("partial download") << "song.mp3.part" << false;
    QTest::newRow("no extension") << "mp3" << false;
    QTest::newRow("extension inside the stem") << "mp3_notes" << false;
}

void TestMediaFiles::media_extension()
{
    QFETCH(QString, name);
    QFETCH(bool, media);
    QCOMPARE(has_media_extension(name), media);
}

void TestMediaFiles::folder_gives_media_files_in_name_order_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("flat, case-insensitive name order, media only")
        << QStringList{"b.mp3", "a.wav", "A.wav", "c.WEBM", "notes.txt", "cover.jpg", "a.opus"}
        << QStringList{"a.opus", "A.wav", "a.wav", "b.mp3", "c.WEBM"};
    QTest::newRow("subfolders in place, depth first")
        << QStringList{"z.mp3", "m/2.flac", "m/1.flac", "m/deep/x.ts", "a.mkv", "n.m4a", "B/b.ogg"}
        << QStringList{"a.mkv", "B/b.ogg", "m/1.flac", "m/2.flac", "m/deep/x.ts", "n.m4a", "z.mp3"};
    QTest::newRow("nothing hidden")
        << QStringList{".hidden/in.mp3", ".dot.mp3", "seen/.cache/deep.wav", "seen/ok.wav"}
        << QStringList{"seen/ok.wav"};
    QTest::newRow("folder named like media, empty folders")
        << QStringList{"album.mp3/track.mp3", "empty/", "album.mp3/inner/"}
        << QStringList{"album.mp3/track.mp3"};
    QTest::newRow("no media at all") << QStringList{"readme.txt", "sub/info.nfo"} << QStringList{};
}

void TestMediaFiles::folder_gives_media_files_in_name_order()
{
    QFETCH(QStringList, tree);
    QFETCH(QStringList, expected);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString root = temp.path() + QStringLiteral("/music");
    QVERIFY(QDir().mkpath(root));
    QVERIFY(make_tree(root, tree));
    QCOMPARE(media_files_in(root), below(root, expected));
}

void TestMediaFiles::linked_folder_loop_read_once()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString root = temp.path();
    QVERIFY(make_tree(root, {"a/one.mp3", "a/b/two.mp3"}));
    // A link back up the tree would otherwise be walked for ever.
    QVERIFY(QFile::link(root + QStringLiteral("/a"), root + QStringLiteral("/a/b/up")));
    QCOMPARE(media_files_in(root + QStringLiteral("/a")),
             below(root, {"a/b/two.mp3", "a/one.mp3"}));
}

void TestMediaFiles::expand_keeps_files_and_missing_paths()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString root = temp.path();
    QVERIFY(make_tree(root, {"loose.txt", "dir/x.wav", "dir/y.wav"}));
    const QStringList given = below(root, {"loose.txt", "dir", "missing.mp3"});
    QCOMPARE(expand_folders(given),
             below(root, {"loose.txt", "dir/x.wav", "dir/y.wav", "missing.mp3"}));
}

void TestMediaFiles::dropped_folder_adds_its_media_files()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString root = temp.path();
    QVERIFY(make_tree(root, {"single.mkv", "album/02.flac", "album/01.flac", "album/cover.png",
                             "album/.thumbs/t.mp4"}));

    EncoderWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* file_list = window.findChild<QListWidget*>(QStringLiteral("file_list"));
    QVERIFY(file_list);

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(root + QStringLiteral("/album")),
                  QUrl::fromLocalFile(root + QStringLiteral("/single.mkv"))});
    const QPoint at = file_list->mapTo(&window, file_list->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QVERIFY(drop.isAccepted());

    QCOMPARE(listed(file_list), below(root, {"album/01.flac", "album/02.flac", "single.mkv"}));
}

QTEST_MAIN(TestMediaFiles)
#include "tst_media_files.moc"
