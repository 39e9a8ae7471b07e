// Where FFmpeg and the program's own files are looked for, over real folders made per case.

#include "app/ffmpeg_location.h"
#include "app/program_location.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Restores the working folder, which some cases move to exercise relative paths.
class CurrentDirGuard
{
public:
    // The destructor also runs when a failing QVERIFY or QCOMPARE returns early from the test, so
    // a later case never starts in a folder left behind by an earlier one.
    CurrentDirGuard() : saved(QDir::currentPath()) {}
    ~CurrentDirGuard() { QDir::setCurrent(saved); }
    Q_DISABLE_COPY_MOVE(CurrentDirGuard)

private:
    QString saved;
};

// A template, not a usable path: each test puts its own temporary folder in place of {root}.
// QString::replace() changes the string it is called on, so this constant has to be copied before
// the replacement.
const QString BUNDLE_EXE_DIR = QStringLiteral("{root}/apps/Quillmoth.app/Contents/MacOS");

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row.
// Rows are built before any temporary folder exists, so their paths carry {root} and the test body
// fills it in.
class TestFfmpegLocation : public QObject
{
    Q_OBJECT

private slots:
    void resolves_in_order_of_preference_data();
    void resolves_in_order_of_preference();
    void unset_path_uses_system_default();
    void extra_folders_after_path_data();
    void extra_folders_after_path();
    void packaged_layout_data();
    void packaged_layout();
    void program_data_dir_by_layout_data();
    void program_data_dir_by_layout();
    void error_box_tells_how_to_get_ffmpeg();
};

// Tree entries are a kind and a path below the root: x: an executable file, f: a file without
// execute permission, d: a folder, l: a symbolic link written as link=target. The first four rows
// each drop the winner of the row before, so the expected path moves one step down the order:
// Frameworks, MacOS, Resources, the folder holding the bundle.
void TestFfmpegLocation::resolves_in_order_of_preference_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("exe_dir");
    QTest::addColumn<bool>("packaged");
    QTest::addColumn<QStringList>("path_entries");
    QTest::addColumn<QString>("expected"); // empty: nothing found

    const QString frameworks = QStringLiteral("apps/Quillmoth.app/Contents/Frameworks/ffmpeg");
    const QString beside = QStringLiteral("apps/Quillmoth.app/Contents/MacOS/ffmpeg");
    const QString resources = QStringLiteral("apps/Quillmoth.app/Contents/Resources/ffmpeg");
    const QString holder = QStringLiteral("apps/ffmpeg");
    const QString exe = QStringLiteral("x:");
    const QString plain = QStringLiteral("f:");
    const QStringList bin{QStringLiteral("{root}/bin")};
    // The copy on PATH that most packaged rows include, so that a bundle copy has to win against
    // it and not merely be the only one there.
    const QString on_bin = QStringLiteral("x:bin/ffmpeg");

    QTest::newRow("packaged: Frameworks before the rest and PATH")
        << QStringList{exe + frameworks, exe + beside, exe + resources, exe + holder, on_bin}
        << BUNDLE_EXE_DIR << true << bin << "{root}/" + frameworks;
    QTest::newRow("packaged: beside the executable before Resources")
        << QStringList{exe + beside, exe + resources, exe + holder, on_bin} << BUNDLE_EXE_DIR
        << true << bin << "{root}/" + beside;
    QTest::newRow("packaged: Resources before the bundle's folder")
        << QStringList{exe + resources, exe + holder, on_bin} << BUNDLE_EXE_DIR << true << bin
        << "{root}/" + resources;
    QTest::newRow("packaged: the bundle's folder before PATH")
        << QStringList{exe + holder, on_bin} << BUNDLE_EXE_DIR << true << bin << "{root}/" + holder;
    // A file that exists but cannot be run must not end the search: Frameworks holds one, and the
    // copy two places later in Resources is the answer.
    QTest::newRow("packaged: copy without execute permission passed over")
        << QStringList{plain + frameworks, exe + resources} << BUNDLE_EXE_DIR << true << bin
        << "{root}/" + resources;
    QTest::newRow("packaged: folder named ffmpeg passed over")
        << QStringList{QStringLiteral("d:") + frameworks, on_bin} << BUNDLE_EXE_DIR << true << bin
        << QStringLiteral("{root}/bin/ffmpeg");
    QTest::newRow("packaged: empty bundle falls back to PATH")
        << QStringList{on_bin} << BUNDLE_EXE_DIR << true << bin
        << QStringLiteral("{root}/bin/ffmpeg");
    // The test runs from {root}/cwd, so ../apps/... leads to {root}/apps/.... The expected path
    // has neither the .. nor a dependence on the working folder.
    QTest::newRow("packaged: relative executable folder gives a clean absolute path")
        << QStringList{exe + frameworks, QStringLiteral("d:cwd")}
        << QStringLiteral("../apps/Quillmoth.app/Contents/MacOS") << true << bin
        << "{root}/" + frameworks;
    // Frameworks is itself a link to {root}/elsewhere. The answer must keep the path through the
    // bundle, so cleaning a path here may not go as far as resolving links, which would give
    // {root}/elsewhere/ffmpeg.
    QTest::newRow("packaged: symbolic link inside the bundle not followed")
        << QStringList{QStringLiteral("x:elsewhere/ffmpeg"),
                       QStringLiteral("l:apps/Quillmoth.app/Contents/Frameworks={root}/elsewhere")}
        << BUNDLE_EXE_DIR << true << bin << "{root}/" + frameworks;
    QTest::newRow("not packaged: bundle copies ignored")
        << QStringList{exe + frameworks, exe + beside, on_bin} << BUNDLE_EXE_DIR << false << bin
        << QStringLiteral("{root}/bin/ffmpeg");
    // The folder on PATH exists but is empty, and the runnable bundle copies do not count. The
    // null QString in the last column stands for no result.
    QTest::newRow("not packaged: nothing on PATH")
        << QStringList{exe + frameworks, exe + beside, QStringLiteral("d:bin")} << BUNDLE_EXE_DIR
        << false << bin << QString();

    QTest::newRow("PATH: first folder wins")
        << QStringList{QStringLiteral("x:a/ffmpeg"), QStringLiteral("x:b/ffmpeg")} << BUNDLE_EXE_DIR
        << false << QStringList{QStringLiteral("{root}/a"), QStringLiteral("{root}/b")}
        << QStringLiteral("{root}/a/ffmpeg");
    // Each of the first three entries fails for a different reason, and none of them may stop the
    // search before it reaches c.
    QTest::newRow("PATH: missing folder, folder named ffmpeg, file without execute bit")
        << QStringList{QStringLiteral("d:a/ffmpeg"), QStringLiteral("f:b/ffmpeg"),
                       QStringLiteral("x:c/ffmpeg")}
        << BUNDLE_EXE_DIR << false
        << QStringList{QStringLiteral("{root}/missing"), QStringLiteral("{root}/a"),
                       QStringLiteral("{root}/b"), QStringLiteral("{root}/c")}
        << QStringLiteral("{root}/c/ffmpeg");
    // Unlike the bundle lookup, a PATH entry is not cleaned: a/../c comes back with its dots.
    // Folder a is made because the system walks through it when it opens that path.
    QTest::newRow("PATH: entry kept as spelt")
        << QStringList{QStringLiteral("d:a"), QStringLiteral("x:c/ffmpeg")} << BUNDLE_EXE_DIR
        << false << QStringList{QStringLiteral("{root}/a/../c")}
        << QStringLiteral("{root}/a/../c/ffmpeg");
    QTest::newRow("PATH: trailing slash not doubled")
        << QStringList{QStringLiteral("x:c/ffmpeg")} << BUNDLE_EXE_DIR << false
        << QStringList{QStringLiteral("{root}/c/")} << QStringLiteral("{root}/c/ffmpeg");
    // From {root}/cwd the entry tools names {root}/cwd/tools, and the result is not made absolute.
    QTest::newRow("PATH: relative entry stays relative")
        << QStringList{QStringLiteral("x:cwd/tools/ffmpeg")} << BUNDLE_EXE_DIR << false
        << QStringList{QStringLiteral("tools")} << QStringLiteral("tools/ffmpeg");
    // Joined with a colon, the list becomes :{root}/c, whose empty first part means the current
    // folder. Splitting that drops empty parts would find c/ffmpeg instead.
    QTest::newRow("PATH: leading empty entry is the current folder")
        << QStringList{QStringLiteral("x:cwd/ffmpeg"), QStringLiteral("x:c/ffmpeg")}
        << BUNDLE_EXE_DIR << false << QStringList{QString(), QStringLiteral("{root}/c")}
        << QStringLiteral("./ffmpeg");
    QTest::newRow("PATH: trailing empty entry is the current folder")
        << QStringList{QStringLiteral("x:cwd/ffmpeg"), QStringLiteral("d:a")} << BUNDLE_EXE_DIR
        << false << QStringList{QStringLiteral("{root}/a"), QString()}
        << QStringLiteral("./ffmpeg");
    // A list of one empty string joins to an empty value that is still set, which differs from the
    // std::nullopt passed in unset_path_uses_system_default().
    QTest::newRow("PATH: empty value searches the current folder")
        << QStringList{QStringLiteral("x:cwd/ffmpeg")} << BUNDLE_EXE_DIR << false
        << QStringList{QString()} << QStringLiteral("./ffmpeg");
    // bin/ffmpeg can be run but is not on the PATH given, so finding it would mean the search had
    // fallen back to some other folder.
    QTest::newRow("PATH: empty value and nothing in the current folder")
        << QStringList{QStringLiteral("d:cwd"), QStringLiteral("x:bin/ffmpeg")} << BUNDLE_EXE_DIR
        << false << QStringList{QString()} << QString();
}

void TestFfmpegLocation::resolves_in_order_of_preference()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, exe_dir);
    QFETCH(bool, packaged);
    QFETCH(QStringList, path_entries);
    QFETCH(QString, expected);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString root = temp.path();
    QVERIFY(make_tree(root, tree));
    // A Qt Test check that fails inside a helper returns from the helper alone, so the test has to
    // ask for itself whether to go on.
    if (QTest::currentTestFailed())
        return;
    // Made for every row, since setCurrent() fails on a missing folder and only some trees list
    // cwd.
    QVERIFY(QDir().mkpath(root + QStringLiteral("/cwd")));
    // Declared after temp, so it is destroyed first: the working folder moves out of the temporary
    // tree before that tree is removed.
    CurrentDirGuard guard;
    QVERIFY(QDir::setCurrent(root + QStringLiteral("/cwd")));

    // Only entries with {root} become absolute; relative and empty ones pass through untouched, as
    // their rows need.
    for (QString& entry : path_entries)
        entry.replace(QLatin1String("{root}"), root);
    // The entries are joined into one string as the environment variable would hold them, so
    // splitting it is tested too: {root}/a and {root}/b become {root}/a:{root}/b where the
    // separator is a colon.
    const std::optional<QString> found =
        resolve_ffmpeg(exe_dir.replace(QLatin1String("{root}"), root), packaged,
                       path_entries.join(QDir::listSeparator()));

    // Nothing found must be an empty optional; one holding an empty path fails here. On failure
    // the message shows the path that was found.
    if (expected.isEmpty()) {
        QVERIFY2(!found, qPrintable(found.value_or(QString())));
        return;
    }
    QVERIFY(found);
    // Compares spelling, not the file reached, since several rows differ only in how the path is
    // written.
    QCOMPARE(*found, expected.replace(QLatin1String("{root}"), root));
}

void TestFfmpegLocation::unset_path_uses_system_default()
{
    // Debian's ffmpeg lies in /usr/bin, part of the default search path (often reached
    // first through /bin on a merged /usr).
    const QString system_ffmpeg = QStringLiteral("/usr/bin/ffmpeg");
    // Also false when the file does not exist, so machines without this copy skip the test and do
    // not fail it.
    if (!QFileInfo(system_ffmpeg).isExecutable())
        QSKIP("no system ffmpeg in /usr/bin");
    QTemporaryDir temp;
    // std::nullopt stands for a PATH that is not set at all. The executable's folder is an empty
    // temporary one, so it cannot supply the result.
    const std::optional<QString> found = resolve_ffmpeg(temp.path(), false, std::nullopt);
    QVERIFY(found);
    // Links are resolved on both sides because /bin/ffmpeg and /usr/bin/ffmpeg can be the same
    // file under two names.
    QCOMPARE(QFileInfo(*found).canonicalFilePath(), QFileInfo(system_ffmpeg).canonicalFilePath());
}

void TestFfmpegLocation::extra_folders_after_path_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<bool>("packaged");
    QTest::addColumn<QStringList>("extra"); // below {root}
    QTest::addColumn<QString>("expected");  // empty: nothing found

    const QString frameworks = QStringLiteral("apps/Quillmoth.app/Contents/Frameworks/ffmpeg");
    // Passed in this order by most rows, while each tree creates only some of the folders, so
    // missing ones have to be passed over.
    const QStringList three{QStringLiteral("brew"), QStringLiteral("local"),
                            QStringLiteral("ports")};

    QTest::newRow("PATH before the extra folders")
        << QStringList{"x:bin/ffmpeg", "x:brew/ffmpeg"} << false << three
        << QStringLiteral("{root}/bin/ffmpeg");
    QTest::newRow("bundle before the extra folders")
        << QStringList{"x:" + frameworks, "x:brew/ffmpeg"} << true << three
        << "{root}/" + frameworks;
    // The first two folders hold an ffmpeg that cannot be used, a plain file and then a folder, so
    // the third one wins.
    QTest::newRow("first extra folder with an executable wins")
        << QStringList{"f:brew/ffmpeg", "d:local/ffmpeg", "x:ports/ffmpeg"} << false << three
        << QStringLiteral("{root}/ports/ffmpeg");
    QTest::newRow("order of the extra folders kept")
        << QStringList{"x:local/ffmpeg", "x:ports/ffmpeg"} << false << three
        << QStringLiteral("{root}/local/ffmpeg");
    QTest::newRow("missing extra folders, nothing anywhere")
        << QStringList{"d:bin"} << false << three << QString();
    // brew/ffmpeg exists and can be run, yet it must not be found: only folders handed in by the
    // caller are searched.
    QTest::newRow("no extra folders: PATH alone decides")
        << QStringList{"x:brew/ffmpeg", "d:bin"} << false << QStringList{} << QString();
}

void TestFfmpegLocation::extra_folders_after_path()
{
    QFETCH(QStringList, tree);
    QFETCH(bool, packaged);
    QFETCH(QStringList, extra);
    QFETCH(QString, expected);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString root = temp.path();
    QVERIFY(make_tree(root, tree));
    if (QTest::currentTestFailed())
        return;
    // This folder is the whole PATH for every row, so it is made even when the tree leaves it out.
    // All paths here are absolute, so the working folder stays as it is.
    QVERIFY(QDir().mkpath(root + QStringLiteral("/bin")));
    for (QString& folder : extra)
        folder.prepend(root + u'/');

    // The constant is copied into a temporary QString, as replace() works in place.
    const std::optional<QString> found =
        resolve_ffmpeg(QString(BUNDLE_EXE_DIR).replace(QLatin1String("{root}"), root), packaged,
                       root + QStringLiteral("/bin"), extra);
    if (expected.isEmpty()) {
        QVERIFY2(!found, qPrintable(found.value_or(QString())));
        return;
    }
    QVERIFY(found);
    QCOMPARE(*found, expected.replace(QLatin1String("{root}"), root));
}

// The test creates none of these folders, so the answer has to come from the text of the path.
void TestFfmpegLocation::packaged_layout_data()
{
    QTest::addColumn<QString>("exe_dir");
    QTest::addColumn<bool>("packaged");

    QTest::newRow("bundle") << "/Applications/Quillmoth.app/Contents/MacOS" << true;
    // Taking the last part after a slash would give an empty name here instead of MacOS.
    QTest::newRow("bundle, trailing slash") << "/x/Quillmoth.app/Contents/MacOS/" << true;
    // This row and the next two each break one of the three parts looked at, the .app ending,
    // Contents and MacOS, and keep the other two.
    QTest::newRow("not ending in .app") << "/x/Quillmoth/Contents/MacOS" << false;
    QTest::newRow("no Contents") << "/x/Quillmoth.app/Other/MacOS" << false;
    QTest::newRow("not MacOS") << "/x/Quillmoth.app/Contents/Resources" << false;
    QTest::newRow("installed") << "/usr/bin" << false;
}

void TestFfmpegLocation::packaged_layout()
{
    QFETCH(QString, exe_dir);
    QFETCH(bool, packaged);
    QCOMPARE(is_packaged(exe_dir), packaged);
}

void TestFfmpegLocation::program_data_dir_by_layout_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("exe_dir");
    QTest::addColumn<QString>("expected");

    // Only MacOS is created, so for a bundle the Resources path is expected even though that
    // folder does not exist.
    QTest::newRow("bundle: Resources")
        << QStringList{QStringLiteral("d:apps/Quillmoth.app/Contents/MacOS")} << BUNDLE_EXE_DIR
        << QStringLiteral("{root}/apps/Quillmoth.app/Contents/Resources");
    // The data folder is a sibling of the executable's: from usr/bin up to usr, then down to
    // share/quillmoth, with no .. left in the result.
    QTest::newRow("installed: share/quillmoth")
        << QStringList{QStringLiteral("d:usr/bin"), QStringLiteral("d:usr/share/quillmoth")}
        << QStringLiteral("{root}/usr/bin") << QStringLiteral("{root}/usr/share/quillmoth");
    // Existing is not enough, it must be a folder; otherwise the executable's own folder is the
    // answer.
    QTest::newRow("share/quillmoth that is a file")
        << QStringList{QStringLiteral("d:usr/bin"), QStringLiteral("f:usr/share/quillmoth")}
        << QStringLiteral("{root}/usr/bin") << QStringLiteral("{root}/usr/bin");
    QTest::newRow("plain folder") << QStringList{QStringLiteral("d:build/app")}
                                  << QStringLiteral("{root}/build/app")
                                  << QStringLiteral("{root}/build/app");
}

void TestFfmpegLocation::program_data_dir_by_layout()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, exe_dir);
    QFETCH(QString, expected);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QVERIFY(make_tree(temp.path(), tree));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(program_data_dir(exe_dir.replace(QLatin1String("{root}"), temp.path())),
             expected.replace(QLatin1String("{root}"), temp.path()));
}

void TestFfmpegLocation::error_box_tells_how_to_get_ffmpeg()
{
    // The box is built but never shown, so the test does not wait for a click.
    const std::unique_ptr<QMessageBox> box = build_ffmpeg_error_box();
    // A parent widget would delete the box as its child, while the unique_ptr here already owns
    // it.
    QCOMPARE(box->parent(), nullptr);
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->windowTitle(), QStringLiteral("FFmpeg Not Found"));
    QCOMPARE(box->text(), QStringLiteral("FFmpeg is required but was not found."));
    QCOMPARE(box->informativeText(), QStringLiteral("Please install FFmpeg:\n"
                                                    "\n"
                                                    "Option 1: Install via Homebrew\n"
                                                    "  brew install ffmpeg\n"
                                                    "\n"
                                                    "Option 2: Bundle FFmpeg with the app\n"
                                                    "  Place ffmpeg in the Frameworks folder"));
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    // standardButtons() does not report custom buttons, so the count makes sure that none was
    // added beside Ok.
    QCOMPARE(box->buttons().size(), 1);
}

// QMessageBox is a widget and needs a QApplication, which this macro creates and
// QTEST_APPLESS_MAIN does not.
QTEST_MAIN(TestFfmpegLocation)
#include "tst_ffmpeg_location.moc"
