// Whole trees into the input list: what a folder brings and in which order, read on a thread
// of its own while the window goes on; where each entry's output goes below a chosen output
// folder; the "Add Folder..." button; and the window's own moments while a folder is read.

#include "app/translations.h"
#include "encoding/ffmpeg_path.h"
#include "files/folder_reader.h"
#include "files/output_path.h"
#include "support/fake_ffmpeg.h"
#include "support/files.h"
#include "support/test_limits.h"
#include "support/window_controls.h"
#include "support/window_test_helpers.h"
#include "ui/encoder_window.h"
#include "ui/file_list_feeder.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTranslator>

#include <atomic>
#include <memory>

namespace {

QStringList sources(const QListWidget* list)
{
    QStringList folders;
    for (int i = 0; i < list->count(); ++i)
        folders.append(list->item(i)->data(SOURCE_FOLDER_ROLE).toString());
    return folders;
}

// Reads a whole tree on the calling thread: its files and the folders it could not read.
struct ReadTree
{
    QStringList files;
    QStringList unreadable;
};

ReadTree read_tree(const QString& folder, FolderReader::ListFolder list = list_folder)
{
    FolderReader reader(std::move(list));
    ReadTree result;
    QObject::connect(&reader, &FolderReader::found, &reader,
                     [&](quint64, const QStringList& files) {
                         result.files += files;
                         reader.batch_taken();
                     });
    QObject::connect(
        &reader, &FolderReader::finished, &reader,
        [&](quint64, const QStringList& unreadable) { result.unreadable = unreadable; });
    reader.read(1, folder);
    return result;
}

// Lists folders as the real listing does, but holds at any folder named "gate" until the test
// lets it go or the reader's thread is asked to stop, as a disk that takes its time would.
// Records the name of every folder it lists.
class GatedListing
{
public:
    FolderReader::ListFolder function()
    {
        return [this](const QString& folder) {
            const QString name = QFileInfo(folder).fileName();
            {
                const QMutexLocker locker(&lock);
                names.append(name);
            }
            if (name == u"gate") {
                at_gate = true;
                while (!released && !QThread::currentThread()->isInterruptionRequested())
                    QThread::msleep(1);
            }
            return list_folder(folder);
        };
    }

    QStringList listed_names()
    {
        const QMutexLocker locker(&lock);
        return names;
    }

    std::atomic_bool at_gate{false};
    std::atomic_bool released{false};

private:
    QMutex lock;
    QStringList names;
};

// A feeder with a list of its own, listing folders through a GatedListing.
struct GatedFeeder
{
    GatedFeeder() { feeder.list_folder = gated.function(); }

    GatedListing gated; // declared first: it outlives the feeder's thread
    QListWidget list;
    FileListFeeder feeder{&list, nullptr};
};

} // namespace

class TestFolderTrees : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void tree_gives_media_files_in_name_order_data();
    void tree_gives_media_files_in_name_order();
    void unreadable_folders_are_counted();
    void additions_join_in_turn();
    void line_while_reading_and_after();
    void count_while_reading_in_the_texts_language_data();
    void count_while_reading_in_the_texts_language();
    void stop_abandons_the_reading();
    void output_keeps_the_tree_data();
    void output_keeps_the_tree();
    void add_folder_button();
    void start_while_reading_waits_for_the_whole_list();
    void folder_added_during_a_batch_takes_only_the_file_line();
    void start_during_a_large_reading_takes_every_entry_once();
    void reading_problems_are_told_in_the_window();
    void closing_the_window_while_reading();

private:
    std::unique_ptr<QTemporaryDir> temp;
    QString root;
};

void TestFolderTrees::init()
{
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    root = temp->path();
}

void TestFolderTrees::tree_gives_media_files_in_name_order_data()
{
    QTest::addColumn<QStringList>("tree");  // below music/
    QTest::addColumn<QStringList>("links"); // "link=target", both below the scratch folder
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("flat, case-insensitive name order, media only")
        << QStringList{"b.mp3", "a.wav", "A.wav", "c.WEBM", "notes.txt", "cover.jpg", "a.opus"}
        << QStringList{} << QStringList{"a.opus", "A.wav", "a.wav", "b.mp3", "c.WEBM"};
    QTest::newRow("subfolders in place, depth first")
        << QStringList{"z.mp3", "m/2.flac", "m/1.flac", "m/deep/x.ts", "a.mkv", "n.m4a", "B/b.ogg"}
        << QStringList{}
        << QStringList{"a.mkv", "B/b.ogg", "m/1.flac", "m/2.flac", "m/deep/x.ts", "n.m4a", "z.mp3"};
    QTest::newRow("nothing hidden")
        << QStringList{".hidden/in.mp3", ".dot.mp3", "seen/.cache/deep.wav", "seen/ok.wav"}
        << QStringList{} << QStringList{"seen/ok.wav"};
    QTest::newRow("folder named like media, empty folders")
        << QStringList{"album.mp3/track.mp3", "empty/", "album.mp3/inner/"} << QStringList{}
        << QStringList{"album.mp3/track.mp3"};
    QTest::newRow("no media at all")
        << QStringList{"readme.txt", "sub/info.nfo"} << QStringList{} << QStringList{};
    QTest::newRow("a link to a folder out of the tree is not followed")
        << QStringList{"a.mp3"} << QStringList{"music/usr=outside", "music/b.mp3=outside/x.mp3"}
        << QStringList{"a.mp3", "b.mp3"};
    QTest::newRow("a link back up the tree is not followed")
        << QStringList{"a/one.mp3", "a/b/two.mp3"} << QStringList{"music/a/b/up=music/a"}
        << QStringList{"a/b/two.mp3", "a/one.mp3"};
    QTest::newRow("links to files are read as files, broken ones not")
        << QStringList{"z.mp3"}
        << QStringList{"music/linked.flac=outside/x.mp3", "music/broken.mp3=outside/gone.mp3"}
        << QStringList{"linked.flac", "z.mp3"};
}

void TestFolderTrees::tree_gives_media_files_in_name_order()
{
    QFETCH(QStringList, tree);
    QFETCH(QStringList, links);
    QFETCH(QStringList, expected);

    const QString music = root + QStringLiteral("/music");
    QVERIFY(QDir().mkpath(music));
    QVERIFY(make_tree(music, tree));
    QVERIFY(make_tree(root, {"outside/x.mp3", "outside/deep/y.wav"}));
    for (const QString& link : links)
        QVERIFY(QFile::link(root + u'/' + link.section(u'=', 1),
                            root + u'/' + link.section(u'=', 0, 0)));

    const ReadTree read = read_tree(music);
    QCOMPARE(read.files, below(music, expected));
    QCOMPARE(read.unreadable, QStringList{});
}

void TestFolderTrees::unreadable_folders_are_counted()
{
    // As root every folder can be read, so these two vanish just before they are listed: the
    // listing itself is the real one and must notice.
    QVERIFY(make_tree(root, {"music/a/1.mp3", "music/gone/2.mp3", "music/m/lost/3.mp3",
                             "music/m/4.mp3", "music/z/5.mp3"}));
    const auto vanishing = [](const QString& folder) {
        const QString name = QFileInfo(folder).fileName();
        if (name == u"gone" || name == u"lost")
            QDir(folder).removeRecursively();
        return list_folder(folder);
    };
    const QString music = root + QStringLiteral("/music");
    const ReadTree read = read_tree(music, vanishing);
    QCOMPARE(read.files, below(music, {"a/1.mp3", "m/4.mp3", "z/5.mp3"}));
    QCOMPARE(read.unreadable, below(music, {"gone", "m/lost"}));
    QCOMPARE(read_tree(root + QStringLiteral("/nowhere")).unreadable,
             QStringList{root + QStringLiteral("/nowhere")});

    // The window's line counts them once the folder has been read.
    QListWidget list;
    FileListFeeder feeder(&list, nullptr);
    feeder.list_folder = vanishing;
    QVERIFY(make_tree(root, {"music/gone/2.mp3", "music/m/lost/3.mp3"}));
    QSignalSpy lines(&feeder, &FileListFeeder::line_changed);
    feeder.add_paths({music});
    QTRY_VERIFY_WITH_TIMEOUT(!feeder.is_busy(), WAIT_MS);
    QCOMPARE(lines.constLast().constFirst().toString(),
             QStringLiteral("2 folders could not be read"));
    QCOMPARE(listed(&list), below(music, {"a/1.mp3", "m/4.mp3", "z/5.mp3"}));
}

void TestFolderTrees::additions_join_in_turn()
{
    QVERIFY(make_tree(
        root, {"one/b.mp3", "one/a/x.wav", "two/z.flac", "loose.mkv", "later.mp3", "three/d.ogg"}));
    GatedFeeder fixture;
    auto& [gated, list, feeder] = fixture;
    // The gate sorts before the second folder's file, which is still to come while it holds.
    QVERIFY(QDir().mkpath(root + QStringLiteral("/two/gate")));

    // A folder, a file and a folder at once (a drop), then more while the second is read.
    feeder.add_paths(below(root, {"one/", "loose.mkv", "two"}));
    QTRY_VERIFY_WITH_TIMEOUT(gated.at_gate, WAIT_MS);
    feeder.add_files(below(root, {"later.mp3"}));
    feeder.add_paths(below(root, {"three"}));
    QVERIFY(feeder.is_busy());
    gated.released = true;
    QTRY_VERIFY_WITH_TIMEOUT(!feeder.is_busy(), WAIT_MS);

    QCOMPARE(listed(&list), below(root, {"one/a/x.wav", "one/b.mp3", "loose.mkv", "two/z.flac",
                                         "later.mp3", "three/d.ogg"}));
    // Each entry remembers the folder it came from, as that folder was added but cleaned.
    QCOMPARE(sources(&list),
             QStringList({root + "/one", root + "/one", "", root + "/two", "", root + "/three"}));
    // Nothing waits: files added while idle join at once, as "Add Files" always did.
    feeder.add_files({QStringLiteral("/x/now.mp3")});
    QCOMPARE(list.count(), 7);
}

void TestFolderTrees::line_while_reading_and_after()
{
    QVERIFY(make_tree(root, {"Music/a/1.mp3", "Music/a/2.mp3", "Music/gate/3.mp3", "Empty/x.txt"}));
    GatedFeeder fixture;
    auto& [gated, list, feeder] = fixture;
    QString line;
    connect(&feeder, &FileListFeeder::line_changed, this,
            [&line](const QString& text) { line = text; });

    feeder.add_paths(below(root, {"Music"}));
    // What was found before a folder that takes long is in the list already.
    QTRY_COMPARE_WITH_TIMEOUT(list.count(), 2, WAIT_MS);
    QVERIFY(gated.at_gate);
    QTRY_COMPARE_WITH_TIMEOUT(line, QStringLiteral("Adding files from Music\u2026 2 found"),
                              WAIT_MS);
    gated.released = true;
    QTRY_VERIFY_WITH_TIMEOUT(!feeder.is_busy(), WAIT_MS);
    QCOMPARE(line, QString());
    QCOMPARE(list.count(), 3);

    feeder.add_paths(below(root, {"Empty"}));
    QTRY_VERIFY_WITH_TIMEOUT(!feeder.is_busy(), WAIT_MS);
    QCOMPARE(line, QStringLiteral("No media files found in Empty"));
}

void TestFolderTrees::count_while_reading_in_the_texts_language_data()
{
    QTest::addColumn<QString>("language"); // empty: no translation
    QTest::addColumn<QString>("line");
    QTest::newRow("English keeps its grouping")
        << QString() << QStringLiteral("Adding files from Music\u2026 1,234 found");
    QTest::newRow("German takes the user's") << QStringLiteral("de") << QStringLiteral("1.234");
}

// The user's locale is German in both cases: a line left in English writes its count the
// English way, a translated one the user's way ("1.234 gefunden").
void TestFolderTrees::count_while_reading_in_the_texts_language()
{
    QFETCH(QString, language);
    QFETCH(QString, line);
    QStringList paths;
    for (int i = 0; i < 1234; ++i)
        paths << QStringLiteral("Music/a/%1.mp3").arg(i);
    paths << QStringLiteral("Music/gate/x.mp3");
    QVERIFY(make_tree(root, paths));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([] {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>())
            delete translator;
        QLocale::setDefault(QLocale::system());
    });
    if (!language.isEmpty())
        QVERIFY(!install_translations(*qApp, QLocale(language)).isEmpty());

    GatedFeeder fixture;
    auto& [gated, list, feeder] = fixture;
    QString shown;
    connect(&feeder, &FileListFeeder::line_changed, this,
            [&shown](const QString& text) { shown = text; });
    feeder.add_paths(below(root, {"Music"}));
    QTRY_VERIFY_WITH_TIMEOUT(gated.at_gate && list.count() == 1234, WAIT_MS);
    if (language.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(shown, line, WAIT_MS);
    else
        QTRY_VERIFY2_WITH_TIMEOUT(shown.contains(line) && !shown.startsWith(u"Adding"),
                                  qPrintable(shown), WAIT_MS);
    gated.released = true;
    QTRY_VERIFY_WITH_TIMEOUT(!feeder.is_busy(), WAIT_MS);
}

void TestFolderTrees::stop_abandons_the_reading()
{
    QVERIFY(make_tree(root, {"music/a/1.mp3", "music/gate/2.mp3", "music/z/3.mp3", "next/4.mp3"}));
    GatedFeeder fixture;
    auto& [gated, list, feeder] = fixture;
    feeder.add_paths(below(root, {"music", "queued.mp3"}));
    QTRY_VERIFY_WITH_TIMEOUT(gated.at_gate && list.count() == 1, WAIT_MS);

    feeder.stop();
    QVERIFY(!feeder.is_busy());
    gated.released = true;
    // Readings run one after another, so once the next folder is in, the stopped one is over.
    feeder.add_paths(below(root, {"next"}));
    QTRY_VERIFY_WITH_TIMEOUT(!feeder.is_busy(), WAIT_MS);
    QCOMPARE(listed(&list), below(root, {"music/a/1.mp3", "next/4.mp3"}));
    QVERIFY2(!gated.listed_names().contains(QStringLiteral("z")),
             qPrintable(gated.listed_names().join(u' ')));
}

void TestFolderTrees::output_keeps_the_tree_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("source"); // the folder it was read from; empty: added alone
    QTest::addColumn<QString>("folder"); // the output folder; empty: none chosen
    QTest::addColumn<QString>("output");

    QTest::newRow("nested") << "/home/u/Music/Alpha Band/First Album/01 Intro.flac"
                            << "/home/u/Music"
                            << "/home/u/Phone"
                            << "/home/u/Phone/Music/Alpha Band/First Album/01 Intro_encoded.mp3";
    QTest::newRow("directly in the folder") << "/home/u/Music/a.wav"
                                            << "/home/u/Music"
                                            << "/out/"
                                            << "/out/Music/a_encoded.mp3";
    QTest::newRow("the folder is a root") << "/Alpha/a.wav"
                                          << "/"
                                          << "/out"
                                          << "/out/Alpha/a_encoded.mp3";
    QTest::newRow("the output folder is a root") << "/card/DCIM/100CANON/MVI_0001.MOV"
                                                 << "/card/DCIM"
                                                 << "/"
                                                 << "/DCIM/100CANON/MVI_0001_encoded.mp3";
    QTest::newRow("no output folder: beside the input")
        << "/home/u/Music/Alpha Band/01.flac"
        << "/home/u/Music"
        << ""
        << "/home/u/Music/Alpha Band/01_encoded.mp3";
    QTest::newRow("added alone: flat in the output folder") << "/home/u/Music/Alpha Band/01.flac"
                                                            << ""
                                                            << "/out"
                                                            << "/out/01_encoded.mp3";
}

void TestFolderTrees::output_keeps_the_tree()
{
    QFETCH(QString, input);
    QFETCH(QString, source);
    QFETCH(QString, folder);
    QFETCH(QString, output);

    const std::optional<QString> output_dir =
        folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
    QCOMPARE(output_path_for(input, QStringLiteral("mp3"), output_dir, source),
             QDir::toNativeSeparators(output));

    // The window takes the source folder from the entry.
    EncoderWindow w;
    if (output_dir.has_value())
        w.set_output_folder(*output_dir);
    auto* item = new QListWidgetItem(input);
    if (!source.isEmpty())
        item->setData(SOURCE_FOLDER_ROLE, source);
    controls(w).file_list->addItem(item);
    QCOMPARE(w.build_jobs().constFirst().output_file, QDir::toNativeSeparators(output));
}

void TestFolderTrees::add_folder_button()
{
    QVERIFY(make_tree(root, {"Music/b.mp3", "Music/A/a.flac", "Music/notes.txt"}));
    EncoderWindow w;
    controls(w).file_list->addItem(QStringLiteral("/x/first.mp3"));
    auto* add_folder_btn = w.findChild<QPushButton*>(QStringLiteral("add_folder_btn"));
    QVERIFY(add_folder_btn);
    QCOMPARE(add_folder_btn->text(), QStringLiteral("Add Folder..."));

    QVERIFY(act_on_modal<QFileDialog>([&] { add_folder_btn->click(); },
                                      [](QFileDialog* dialog) { dialog->reject(); }));
    QCOMPARE(controls(w).file_list->count(), 1);

    QString title;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QVERIFY(
        act_on_modal<QFileDialog>([&] { add_folder_btn->click(); },
                                  [&](QFileDialog* dialog) {
                                      title = dialog->windowTitle();
                                      mode = dialog->fileMode();
                                      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                                          ->setText(root + QStringLiteral("/Music"));
                                      static_cast<QDialog*>(dialog)->accept();
                                  }));
    QCOMPARE(title, QStringLiteral("Select a Folder to Add"));
    QCOMPARE(mode, QFileDialog::Directory);
    // As a drop adds it: its media files in name order, each remembering the folder.
    QTRY_COMPARE_WITH_TIMEOUT(
        listed(controls(w).file_list),
        QStringList({"/x/first.mp3", root + "/Music/A/a.flac", root + "/Music/b.mp3"}), WAIT_MS);
    QCOMPARE(sources(controls(w).file_list), QStringList({"", root + "/Music", root + "/Music"}));
}

void TestFolderTrees::start_while_reading_waits_for_the_whole_list()
{
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    qputenv("FAKE_FFMPEG_SCRIPT", "output");
    QVERIFY(make_tree(root, {"Music/A/1.mp3", "Music/A/2.mp3", "Music/gate/3.mp3", "out/"}));
    GatedListing gated;
    EncoderWindow w;
    const WindowControls ui(w);
    w.findChild<FileListFeeder*>()->list_folder = gated.function();
    w.set_output_folder(root + QStringLiteral("/out"));
    w.add_input_files({root + QStringLiteral("/Music")});
    QTRY_VERIFY_WITH_TIMEOUT(gated.at_gate && ui.file_list->count() == 2, WAIT_MS);

    // Start waits, and says so; Cancel meanwhile abandons the start.
    MessageBoxCloser closer;
    ui.encode_btn->click();
    QVERIFY(w.batch_run() == nullptr);
    QCOMPARE(ui.status_label->text(),
             QStringLiteral("Waiting for the files being added to the list\u2026"));
    QVERIFY(!ui.encode_btn->isEnabled());
    QVERIFY(ui.cancel_btn->isEnabled());
    ui.cancel_btn->click();
    QCOMPARE(ui.status_label->text(), QStringLiteral("Ready"));
    QVERIFY(ui.encode_btn->isEnabled());
    QVERIFY(!ui.cancel_btn->isEnabled());
    QVERIFY(ui.log_text->toPlainText().isEmpty());

    // Started again, the batch takes the whole tree once it is read, each entry once.
    ui.encode_btn->click();
    gated.released = true;
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
    QVERIFY(w.batch_run() != nullptr);
    QStringList inputs;
    for (const EncodingJob& job : w.batch_run()->jobs())
        inputs << job.input_file;
    QCOMPARE(inputs, listed(ui.file_list));
    QCOMPARE(inputs.size(), 3);
    QCOMPARE(log_lines(ui.log_text).filter(QStringLiteral("\u2713")).size(), 3);
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/out/Music/gate/3_encoded.mp3")));
    qunsetenv("FAKE_FFMPEG_SCRIPT");
}

// A library of 50,000 files, Start pressed while it is still being read: the batch holds each
// entry once, none of them twice and none left for a later start.
void TestFolderTrees::start_during_a_large_reading_takes_every_entry_once()
{
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    qputenv("FAKE_FFMPEG_SCRIPT", "hang"); // the first file holds the batch until it is cancelled
    QStringList paths;
    // Read last: the reading holds there, with part of the library listed.
    for (int folder = 0; folder < 50; ++folder) {
        const QString name =
            folder == 49 ? QStringLiteral("gate") : QStringLiteral("f%1").arg(folder);
        for (int file = 0; file < 1000; ++file)
            paths << QStringLiteral("Library/%1/%2.mp3").arg(name).arg(file);
    }
    QVERIFY(make_tree(root, paths));
    GatedListing gated;
    EncoderWindow w;
    const WindowControls ui(w);
    w.findChild<FileListFeeder*>()->list_folder = gated.function();
    w.add_input_files({root + QStringLiteral("/Library")});
    QTRY_VERIFY_WITH_TIMEOUT(gated.at_gate && ui.file_list->count() > 0, WAIT_MS);
    MessageBoxCloser closer;
    ui.encode_btn->click();
    QVERIFY(w.batch_run() == nullptr);
    gated.released = true;
    QTRY_VERIFY_WITH_TIMEOUT(w.batch_run() != nullptr, WAIT_MS);
    QStringList inputs;
    for (const EncodingJob& job : w.batch_run()->jobs())
        inputs << job.input_file;
    QCOMPARE(inputs.size(), 50000);
    inputs.removeDuplicates();
    QCOMPARE(inputs.size(), 50000);
    QCOMPARE(ui.file_list->count(), 50000);
    ui.cancel_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
    qunsetenv("FAKE_FFMPEG_SCRIPT");
}

void TestFolderTrees::folder_added_during_a_batch_takes_only_the_file_line()
{
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
    QVERIFY(make_tree(root, {"Music/A/1.mp3", "Music/A/2.mp3", "Music/gate/3.mp3", "Other/4.mp3"}));
    GatedListing gated;
    EncoderWindow w;
    const WindowControls ui(w);
    w.findChild<FileListFeeder*>()->list_folder = gated.function();
    // The file reports its progress, which must not take the reading's line, and waits for the
    // folder's reading to be under way.
    const QString go = root + QStringLiteral("/go");
    ui.file_list->addItem(fake_ffmpeg_input(
        root, QStringLiteral("first.mp3"),
        QStringLiteral("stderr   Duration: 00:00:10.00, start: 0.000000\\n\nstats 1 0 1000\n"
                       "wait-for %1\nstats 1 0 1000\nexit 0")
            .arg(go)));
    QString batch_line_at_first_end;
    connect(ui.log_text, &QTextEdit::textChanged, this, [&] {
        if (batch_line_at_first_end.isNull() &&
            ui.log_text->document()->lastBlock().text().startsWith(u'\u2713'))
            batch_line_at_first_end = ui.batch_progress_label->text();
    });
    MessageBoxCloser closer;
    ui.encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(ui.status_label->text(),
                              QStringLiteral("Encoding file 1/1: first.mp3"), WAIT_MS);
    w.add_input_files({root + QStringLiteral("/Music")});
    QTRY_VERIFY_WITH_TIMEOUT(gated.at_gate && ui.file_list->count() == 3, WAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(ui.file_progress_label->text(),
                              QStringLiteral("Adding files from Music\u2026 2 found"), WAIT_MS);
    QVERIFY(QFile(go).open(QIODevice::WriteOnly));
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    // The batch line as the file ends: its progress counted, though not shown on the file line.
    QVERIFY2(QRegularExpression(QStringLiteral("^File 1 of 1 \u00b7 [1-9]\\d*% of the batch"))
                 .match(batch_line_at_first_end)
                 .hasMatch(),
             qPrintable(batch_line_at_first_end));
    QCOMPARE(w.batch_run()->jobs().size(), 1);
    QCOMPARE(ui.file_progress_label->text(),
             QStringLiteral("Adding files from Music\u2026 2 found"));

    // "Clear All" ends the reading too: nothing of it comes after, only what is added next.
    w.clear_files();
    QCOMPARE(ui.file_progress_label->text(), QString());
    gated.released = true;
    w.add_input_files({root + QStringLiteral("/Other")});
    QTRY_VERIFY_WITH_TIMEOUT(!w.findChild<FileListFeeder*>()->is_busy(), WAIT_MS);
    QCOMPARE(listed(ui.file_list), QStringList{root + QStringLiteral("/Other/4.mp3")});
}

void TestFolderTrees::reading_problems_are_told_in_the_window()
{
    QVERIFY(make_tree(root, {"Music/ok.mp3", "Music/locked/x.mp3"}));
    QVERIFY(make_raw(root, QByteArray("Music/b\xe9.mp3")));
    EncoderWindow w;
    w.show();
    // Root may read any folder; this one the listing calls unreadable.
    w.findChild<FileListFeeder*>()->list_folder = [](const QString& folder) {
        return QFileInfo(folder).fileName() == u"locked" ? std::nullopt : list_folder(folder);
    };
    QString seen;
    act_on_next_modal<QMessageBox>([&](QMessageBox* box) {
        seen = box->windowTitle() + u'|' + box->text();
        box->accept();
    });
    w.add_input_files({root + QStringLiteral("/Music")});
    QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty(), WAIT_MS);
    const QString music = QDir::toNativeSeparators(root + QStringLiteral("/Music/"));
    QCOMPARE(seen, QStringLiteral("Some Files Were Left Out|These folders could not be read:\n") +
                       music +
                       QStringLiteral("locked\n\nThese names are not valid in the system's "
                                      "encoding (rename them to add them):\n") +
                       music + QStringLiteral("b\ufffd.mp3"));
    QCOMPARE(listed(controls(w).file_list), QStringList{root + QStringLiteral("/Music/ok.mp3")});
    // Qt cannot remove what it cannot name.
    QCOMPARE(QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), QStringLiteral("--"),
                                                      root + QStringLiteral("/Music")}),
             0);
}

void TestFolderTrees::closing_the_window_while_reading()
{
    QVERIFY(make_tree(root, {"Music/a/1.mp3", "Music/gate/2.mp3", "Music/z/3.mp3"}));
    GatedListing gated; // outlives the window and the reader's thread
    auto window = std::make_unique<EncoderWindow>();
    window->show();
    window->findChild<FileListFeeder*>()->list_folder = gated.function();
    window->add_input_files({root + QStringLiteral("/Music")});
    QTRY_VERIFY_WITH_TIMEOUT(gated.at_gate, WAIT_MS);

    // The gate holds until the window's going stops the reader; the reader then reads nothing
    // more.
    window.reset();
    QVERIFY2(!gated.listed_names().contains(QStringLiteral("z")),
             qPrintable(gated.listed_names().join(u' ')));
}

QTEST_MAIN(TestFolderTrees)
#include "tst_folder_trees.moc"
