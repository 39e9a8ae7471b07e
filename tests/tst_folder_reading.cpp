// The reading of folders for the input list below the window: folders another user may list
// but not enter, names the system's encoding cannot hold, problems counted per reading,
// readings that follow one another kept apart, and a listing that never returns.

#include "files/folder_reader.h"
#include "support/files.h"
#include "support/test_limits.h"
#include "ui/file_list_feeder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char AS_STRANGER[] = "--list-as-stranger";
constexpr uid_t NOBODY = 65534;

// Reads a whole tree on the calling thread.
struct ReadTree
{
    QStringList files;
    QStringList unreadable;
    QStringList bad_names;
};

ReadTree read_tree(const QString& folder)
{
    FolderReader reader;
    ReadTree result;
    QObject::connect(&reader, &FolderReader::found, &reader,
                     [&](quint64, const QStringList& files) {
                         result.files += files;
                         reader.batch_taken();
                     });
    QObject::connect(&reader, &FolderReader::finished, &reader,
                     [&](quint64, const QStringList& unreadable, const QStringList& bad_names) {
                         result.unreadable = unreadable;
                         result.bad_names = bad_names;
                     });
    reader.read(1, folder);
    return result;
}

QStringList listed(const QListWidget& list)
{
    QStringList paths;
    for (int i = 0; i < list.count(); ++i)
        paths.append(list.item(i)->text());
    return paths;
}

// Lists as the real listing does, except that a folder named "gone" vanishes just before it is
// listed: as root every folder can be read, so this is how one becomes unreadable.
std::optional<FolderListing> vanishing(const QString& folder)
{
    if (QFileInfo(folder).fileName() == u"gone")
        QDir(folder).removeRecursively();
    return list_folder(folder);
}

// Holds the listing of any folder named "gate" until the test lets it go, as a slow disk would;
// one that ignores interruption stands for a hung network mount. Shared with the listing, so it
// lives as long as a reader that was let go still holds it.
struct Gate
{
    bool heeds_interruption = true;
    std::atomic_bool reached{false};
    std::atomic_bool holding{false};
    std::atomic_bool released{false};
};

FolderReader::ListFolder gated(const std::shared_ptr<Gate>& gate)
{
    return [gate](const QString& folder) {
        if (QFileInfo(folder).fileName() == u"gate") {
            gate->holding = true;
            gate->reached = true;
            // The limit only keeps a failing test from hanging.
            const QDeadlineTimer limit(WAIT_MS);
            while (
                !gate->released && !limit.hasExpired() &&
                !(gate->heeds_interruption && QThread::currentThread()->isInterruptionRequested()))
                QThread::msleep(1);
            gate->holding = false;
        }
        return list_folder(folder);
    };
}

// Creates path (relative to root, given as raw bytes) as a folder when it ends in '/', else
// as an empty file.
// Run as another user: how each folder named lists, one line each.
int list_as_stranger(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 2; i < argc; ++i) {
        const std::optional<FolderListing> listing = list_folder(QFile::decodeName(argv[i]));
        if (listing)
            std::printf("listed %d\n", static_cast<int>(listing->entries.size()));
        else
            std::printf("unreadable\n");
    }
    return 0;
}

} // namespace

class TestFolderReading : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void a_folder_another_user_may_not_enter_is_unreadable();
    void names_not_valid_in_the_encoding_are_named();
    void each_reading_counts_its_own_problems();
    void entries_of_an_abandoned_reading_stay_out();
    void a_listing_that_never_returns_does_not_hold_up_the_end();

private:
    std::unique_ptr<QTemporaryDir> temp;
    QString root;
};

void TestFolderReading::init()
{
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    root = temp->path();
}

void TestFolderReading::cleanup()
{
    // Qt cannot remove what it cannot name.
    QCOMPARE(QProcess::execute(QStringLiteral("rm"),
                               {QStringLiteral("-rf"), QStringLiteral("--"), root}),
             0);
    temp.reset();
}

void TestFolderReading::a_folder_another_user_may_not_enter_is_unreadable()
{
    if (::geteuid() != 0)
        QSKIP("only root can run a part of the test as another user");
    // Root may enter any folder, so another user lists them, from this very program.
    const QString program = QCoreApplication::applicationFilePath();
    for (QFileInfo info(program); !info.isRoot(); info = QFileInfo(info.path())) {
        if (!info.permission(QFile::ExeOther))
            QSKIP("another user may not run this test program where it lies");
    }
    QVERIFY(make_tree(root, {"listable/a.mp3", "open/b.mp3"}));
    QVERIFY(::chmod(QFile::encodeName(root).constData(), 0755) == 0);
    // Its names may be read, but not looked at.
    QVERIFY(::chmod(QFile::encodeName(root + "/listable").constData(), 0744) == 0);

    QProcess stranger;
    stranger.setChildProcessModifier([] {
        if (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)
            ::_exit(3);
    });
    stranger.start(program, {QString::fromLatin1(AS_STRANGER), root + "/listable", root + "/open"});
    QVERIFY(stranger.waitForFinished(WAIT_MS));
    QCOMPARE(stranger.exitCode(), 0);
    QCOMPARE(stranger.readAllStandardOutput(), QByteArray("unreadable\nlisted 1\n"));
}

void TestFolderReading::names_not_valid_in_the_encoding_are_named()
{
    // Latin-1 names from an old disk: a folder (with all it holds), a media file; a name that
    // would not have been taken anyway, and hidden ones, are not worth a word.
    QVERIFY(make_tree(root, {"music/ok.mp3"}));
    for (const QByteArray& raw : {QByteArray("music/caf\xe9/"), QByteArray("music/caf\xe9/1.mp3"),
                                  QByteArray("music/b\xe9.mp3"), QByteArray("music/\xe9.txt"),
                                  QByteArray("music/.\xe9/"), QByteArray("music/.\xe9.mp3")})
        QVERIFY2(make_raw(root, raw), raw.constData());
    const QString music = root + QStringLiteral("/music");
    const QStringList bad = below(music, {"b\ufffd.mp3", "caf\ufffd"});

    const ReadTree read = read_tree(music);
    QCOMPARE(read.files, below(music, {"ok.mp3"}));
    QCOMPARE(read.bad_names, bad);
    QCOMPARE(read.unreadable, QStringList{});

    // Beside a folder that could not be read, counted in their own words and named once the
    // reading is over.
    QVERIFY(make_tree(root, {"music/gone/x.mp3"}));
    QListWidget list;
    FileListFeeder feeder(&list, nullptr);
    feeder.list_folder = vanishing;
    QSignalSpy lines(&feeder, &FileListFeeder::line_changed);
    QSignalSpy problems(&feeder, &FileListFeeder::problems_found);
    feeder.add_paths({music});
    QTRY_VERIFY_WITH_TIMEOUT(!feeder.is_busy(), WAIT_MS);
    QCOMPARE(listed(list), below(music, {"ok.mp3"}));
    QCOMPARE(lines.constLast().constFirst().toString(),
             QStringLiteral("1 folder could not be read \u00b7 2 names could not be read"));
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.constFirst().at(0).toStringList(),
             QStringList{QDir::toNativeSeparators(music + "/gone")});
    QCOMPARE(problems.constFirst().at(1).toStringList(), bad);

    QVERIFY(make_raw(root, "one\xe9.mp3"));
    feeder.add_paths({root});
    QTRY_VERIFY_WITH_TIMEOUT(!feeder.is_busy(), WAIT_MS);
    QCOMPARE(lines.constLast().constFirst().toString(),
             QStringLiteral("3 names could not be read"));
}

void TestFolderReading::each_reading_counts_its_own_problems()
{
    QVERIFY(make_tree(root, {"a/gone/1.mp3", "a/2.mp3", "b/gone/3.mp3", "b/4.mp3", "c/gone/5.mp3",
                             "d/gone/6.mp3", "d/7.mp3"}));
    QListWidget list;
    FileListFeeder feeder(&list, nullptr);
    feeder.list_folder = vanishing;
    QSignalSpy lines(&feeder, &FileListFeeder::line_changed);
    QSignalSpy problems(&feeder, &FileListFeeder::problems_found);
    const auto last_line = [&lines] { return lines.constLast().constFirst().toString(); };
    const auto unreadable = [&problems](qsizetype i) {
        return problems.at(i).at(0).toStringList();
    };

    feeder.add_paths(below(root, {"a"}));
    QTRY_VERIFY_WITH_TIMEOUT(!feeder.is_busy(), WAIT_MS);
    QCOMPARE(last_line(), QStringLiteral("1 folder could not be read"));
    QCOMPARE(problems.size(), 1);
    QCOMPARE(unreadable(0), QStringList{QDir::toNativeSeparators(root + "/a/gone")});

    // A reading after the last was over starts counting afresh.
    feeder.add_paths(below(root, {"b"}));
    QTRY_VERIFY_WITH_TIMEOUT(!feeder.is_busy(), WAIT_MS);
    QCOMPARE(last_line(), QStringLiteral("1 folder could not be read"));
    QCOMPARE(problems.size(), 2);
    QCOMPARE(unreadable(1), QStringList{QDir::toNativeSeparators(root + "/b/gone")});

    // Folders queued together count together, and are named once.
    feeder.add_paths(below(root, {"c", "d"}));
    QTRY_VERIFY_WITH_TIMEOUT(!feeder.is_busy(), WAIT_MS);
    QCOMPARE(last_line(), QStringLiteral("2 folders could not be read"));
    QCOMPARE(problems.size(), 3);
    QCOMPARE(unreadable(2), QStringList({QDir::toNativeSeparators(root + "/c/gone"),
                                         QDir::toNativeSeparators(root + "/d/gone")}));
    QCOMPARE(problems.at(2).at(1).toStringList(), QStringList{});

    // A reading without problems says nothing of them.
    feeder.add_paths(below(root, {"a"}));
    QTRY_VERIFY_WITH_TIMEOUT(!feeder.is_busy(), WAIT_MS);
    QCOMPARE(last_line(), QString());
    QCOMPARE(problems.size(), 3);
}

void TestFolderReading::entries_of_an_abandoned_reading_stay_out()
{
    QVERIFY(make_tree(root, {"music/a/1.mp3", "music/gate/2.mp3", "next/3.mp3"}));
    const auto gate = std::make_shared<Gate>();
    QListWidget list;
    FileListFeeder feeder(&list, nullptr);
    feeder.list_folder = gated(gate);
    feeder.add_paths(below(root, {"music"}));
    // What was found before the gate left before the gate was reached. It waits in this
    // thread's queue, since the event loop does not run here, until the next reading has begun.
    const QDeadlineTimer limit(WAIT_MS);
    while (!gate->reached && !limit.hasExpired())
        QThread::msleep(1);
    QVERIFY(gate->reached);
    feeder.stop();
    feeder.add_paths(below(root, {"next"}));
    gate->released = true;
    QTRY_VERIFY_WITH_TIMEOUT(!feeder.is_busy(), WAIT_MS);
    QCOMPARE(listed(list), below(root, {"next/3.mp3"}));
}

void TestFolderReading::a_listing_that_never_returns_does_not_hold_up_the_end()
{
    QVERIFY(make_tree(root, {"music/gate/1.mp3"}));
    auto gate = std::make_shared<Gate>();
    gate->heeds_interruption = false;
    const std::weak_ptr<Gate> watched = gate;
    {
        QListWidget list;
        auto feeder = std::make_unique<FileListFeeder>(&list, nullptr);
        feeder->list_folder = gated(gate);
        feeder->add_paths(below(root, {"music"}));
        QTRY_VERIFY_WITH_TIMEOUT(gate->reached, WAIT_MS);
        feeder.reset();
        QVERIFY(gate->holding);
    }
    // The reading let go cleans up after itself once the listing returns.
    gate->released = true;
    QTRY_VERIFY_WITH_TIMEOUT(!gate->holding, WAIT_MS);
    gate.reset();
    QTRY_VERIFY_WITH_TIMEOUT(watched.expired(), WAIT_MS);
}

int main(int argc, char** argv)
{
    if (argc > 2 && qstrcmp(argv[1], AS_STRANGER) == 0)
        return list_as_stranger(argc, argv);
    QApplication app(argc, argv);
    TestFolderReading test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_folder_reading.moc"
