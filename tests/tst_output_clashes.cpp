// Which jobs of a batch would destroy an input or another entry's output, judged on real
// files: spellings with "..", symbolic links and hard links, outputs that do not exist yet.

#include "batch/output_clashes.h"
#include "encoding/encoding_job.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Each row builds a small tree in a fresh folder, turns its jobs into a batch and compares the
// clashes found, written as text, with those expected.
class TestOutputClashes : public QObject
{
    Q_OBJECT

private slots:
    void finds_clashes_data();
    void finds_clashes();
};

void TestOutputClashes::finds_clashes_data()
{
    // The tree: "f path" a file, "d path" a folder, "l link target" a symbolic link, "h link
    // target" a hard link, "t type" the type of file system every folder is said to lie on. A job
    // is "input > output"; a clash reads "kind input > output : other" with the kind "input" (an
    // input overwritten) or "shared" (an output written twice).
    QTest::addColumn<QStringList>("tree");
    // The order of the jobs matters: for an output written twice, the later job is the one
    // reported.
    QTest::addColumn<QStringList>("jobs");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("distinct outputs")
        << QStringList{"f a.wav", "f b.wav"}
        << QStringList{"a.wav > a_encoded.mp3", "b.wav > b_encoded.mp3"} << QStringList{};
    // The first job would write over what the second is still to read. The second job's own output
    // is free, so there is one clash.
    QTest::newRow("output is a later entry's input")
        << QStringList{"f a.oga", "f a_encoded.mp3"}
        << QStringList{"a.oga > a_encoded.mp3", "a_encoded.mp3 > a_encoded_encoded.mp3"}
        << QStringList{"input a.oga > a_encoded.mp3 : a_encoded.mp3"};
    // The same two jobs turned round give the same clash: an overwritten input is reported on the
    // job that writes it, wherever the two stand in the list.
    QTest::newRow("output is an earlier entry's input")
        << QStringList{"f a_encoded.mp3", "f a.oga"}
        << QStringList{"a_encoded.mp3 > a_encoded_encoded.mp3", "a.oga > a_encoded.mp3"}
        << QStringList{"input a.oga > a_encoded.mp3 : a_encoded.mp3"};
    // "music/../out" is "out", so the first job's output is the second's input although the texts
    // differ. The clash still names the input as the job spelled it.
    QTest::newRow("input spelled with ..")
        << QStringList{"d music", "d out", "f music/a.flac", "f out/a_encoded.mp3"}
        << QStringList{"music/a.flac > out/a_encoded.mp3",
                       "music/../out/a_encoded.mp3 > out/a_encoded_encoded.mp3"}
        << QStringList{"input music/a.flac > out/a_encoded.mp3 : music/../out/a_encoded.mp3"};
    QTest::newRow("output folder through a symbolic link")
        << QStringList{"d music", "d out", "l out-link out", "f music/a.flac",
                       "f out/a_encoded.mp3"}
        << QStringList{"music/a.flac > out-link/a_encoded.mp3",
                       "out/a_encoded.mp3 > out/a_encoded_encoded.mp3"}
        << QStringList{"input music/a.flac > out-link/a_encoded.mp3 : out/a_encoded.mp3"};
    // Writing to the link would write through it into a.wav, the job's own input, so a single job
    // can clash with itself.
    QTest::newRow("output is a symbolic link to an input")
        << QStringList{"f a.wav", "l a_encoded.mp3 a.wav"} << QStringList{"a.wav > a_encoded.mp3"}
        << QStringList{"input a.wav > a_encoded.mp3 : a.wav"};
    // A hard link is a second name of the same file, and neither path leads to the other; only the
    // identity of the file itself shows the clash.
    QTest::newRow("output is a hard link to an input")
        << QStringList{"d in", "f in/a.wav", "h a_encoded.mp3 in/a.wav"}
        << QStringList{"in/a.wav > a_encoded.mp3"}
        << QStringList{"input in/a.wav > a_encoded.mp3 : in/a.wav"};
    // The shared output does not exist yet, so there is no file to identify it by, only its folder
    // and name. The second job is reported, with the first job's input as the other file.
    QTest::newRow("same stem from two folders into one")
        << QStringList{"d c1", "d c2", "d out", "f c1/clip.wav", "f c2/clip.wav"}
        << QStringList{"c1/clip.wav > out/clip_encoded.mp3", "c2/clip.wav > out/clip_encoded.mp3"}
        << QStringList{"shared c2/clip.wav > out/clip_encoded.mp3 : c1/clip.wav"};
    QTest::newRow("same stem side by side")
        << QStringList{"f clip.mov", "f clip.mp4"}
        << QStringList{"clip.mov > clip_encoded.mp3", "clip.mp4 > clip_encoded.mp3"}
        << QStringList{"shared clip.mp4 > clip_encoded.mp3 : clip.mov"};
    // "out-link/.." leads to the folder above "out", so the second output comes back to
    // out/clip_encoded.mp3.
    QTest::newRow("one output folder given two ways")
        << QStringList{"d c1", "d c2", "d out", "l out-link out", "f c1/clip.wav", "f c2/clip.wav"}
        << QStringList{"c1/clip.wav > out/clip_encoded.mp3",
                       "c2/clip.wav > out-link/../out/clip_encoded.mp3"}
        << QStringList{"shared c2/clip.wav > out-link/../out/clip_encoded.mp3 : c1/clip.wav"};
    // Two jobs with the same input and the same output are a repeat, not a clash, as neither
    // destroys the result of another file.
    QTest::newRow("same file listed twice")
        << QStringList{"f a.wav"} << QStringList{"a.wav > a_encoded.mp3", "a.wav > a_encoded.mp3"}
        << QStringList{};
    // All three inputs are in/a.wav and all three outputs in/a_encoded.mp3. Were the inputs
    // compared as text, the second and third jobs would be reported as sharing an output.
    QTest::newRow("same file listed through a link and ..")
        << QStringList{"d in", "f in/a.wav", "l in-link in"}
        << QStringList{"in/a.wav > in/a_encoded.mp3", "in-link/a.wav > in-link/a_encoded.mp3",
                       "in/../in/a.wav > in/a_encoded.mp3"}
        << QStringList{};
    // The repeat in second place gives nothing, and the third job gives one clash, not one for
    // each earlier job with that output.
    QTest::newRow("third entry clashes with the first, not the second")
        << QStringList{"d c1", "d c2", "d out", "f c1/clip.wav", "f c2/clip.wav"}
        << QStringList{"c1/clip.wav > out/clip_encoded.mp3", "c1/clip.wav > out/clip_encoded.mp3",
                       "c2/clip.wav > out/clip_encoded.mp3"}
        << QStringList{"shared c2/clip.wav > out/clip_encoded.mp3 : c1/clip.wav"};
    // The link's target does not exist when the batch is judged, but writing through the link
    // would create out/b_encoded.mp3, which the first job writes.
    QTest::newRow("output is a dangling link to another entry's output")
        << QStringList{"f a.wav", "f b.wav", "d out", "l a_encoded.mp3 out/b_encoded.mp3"}
        << QStringList{"b.wav > out/b_encoded.mp3", "a.wav > a_encoded.mp3"}
        << QStringList{"shared a.wav > a_encoded.mp3 : b.wav"};

    // Names that differ only in case: the real file system here tells them apart, as its
    // folders show once they hold a name to look up with its case swapped.
    const QStringList in_case = {"d c1", "d c2", "d out", "f c1/Clip.wav", "f c2/clip.wav"};
    // The two outputs differ only in the first letter of their names, so whether they are one file
    // depends on the folder "out".
    const QStringList case_jobs = {"c1/Clip.wav > out/Clip_encoded.mp3",
                                   "c2/clip.wav > out/clip_encoded.mp3"};
    QTest::newRow("names that differ in case, in a folder that is not empty")
        << in_case + QStringList{"f out/Older.txt"} << case_jobs << QStringList{};
    // "Mix.txt" with its case swapped is "mIX.TXT", which is there too, but as a file of its own.
    // Finding that name must not be taken as proof that case is ignored.
    QTest::newRow("names that differ in case, beside names that differ in case")
        << in_case + QStringList{"f out/Mix.txt", "f out/mIX.TXT"} << case_jobs << QStringList{};
    // A USB stick's empty folder: only the type of its file system tells that case is ignored.
    QTest::newRow("names that differ in case, in an empty folder on FAT")
        << in_case + QStringList{"t vfat"} << case_jobs
        << QStringList{"shared c2/clip.wav > out/clip_encoded.mp3 : c1/Clip.wav"};
    // Subfolders made only just before their jobs obey the folder above them.
    const QStringList subfolder_jobs = {"c1/Clip.wav > out/new/Clip_encoded.mp3",
                                        "c2/clip.wav > out/NEW/clip_encoded.mp3"};
    // Neither out/new nor out/NEW exists to be asked. On a file system that ignores case they
    // would become one folder, and the two outputs one file.
    QTest::newRow("output folders not made yet, on exFAT")
        << in_case + QStringList{"t exfat"} << subfolder_jobs
        << QStringList{"shared c2/clip.wav > out/NEW/clip_encoded.mp3 : c1/Clip.wav"};
    // "Older.txt" shows that "out" tells case apart, so "new" and "NEW" will be two folders and
    // nothing is shared.
    QTest::newRow("output folders not made yet, where case counts")
        << in_case + QStringList{"f out/Older.txt"} << subfolder_jobs << QStringList{};
}

void TestOutputClashes::finds_clashes()
{
    QFETCH(QStringList, tree);
    QFETCH(QStringList, jobs);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    // The real lookup is used unless a "t" entry replaces it below.
    FileSystemTypeOf type_of = file_system_type;
    // Entries are made in the order given, so a folder has to come before its files and a hard
    // link after its target.
    for (const QString& entry : tree) {
        // A space separates the parts, so no name in a tree may contain one.
        const QStringList parts = entry.split(u' ');
        if (parts.at(0) == u"t") {
            // The type is copied into the lambda, because parts is gone after this pass of the
            // loop while type_of is used after it. The answer is the same for every path asked
            // about.
            type_of = [type = parts.at(1)](const QString&) { return type; };
            continue;
        }
        const QByteArray path = QFile::encodeName(root.filePath(parts.at(1)));
        if (parts.at(0) == u"f") {
            QFile file(root.filePath(parts.at(1)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (parts.at(0) == u"d") {
            QVERIFY(root.mkpath(parts.at(1)));
        } else if (parts.at(0) == u"l") {
            // The target is stored as written, and the system reads it from the folder that holds
            // the link. It need not exist, which is how the dangling link is made.
            QVERIFY(::symlink(QFile::encodeName(parts.at(2)).constData(), path.constData()) == 0);
        } else {
            // Unlike a symbolic link's target, this one has to exist now, and a relative path
            // would be looked up from the working directory, so it is given in full.
            const QByteArray target = QFile::encodeName(root.filePath(parts.at(2)));
            QVERIFY(::link(target.constData(), path.constData()) == 0);
        }
    }

    QList<EncodingJob> batch;
    for (const QString& job : jobs) {
        const QStringList paths = job.split(QStringLiteral(" > "));
        EncodingJob encoding_job{};
        // filePath() joins the paths without tidying them, so ".." and the names of links reach
        // the check as the row spells them.
        encoding_job.input_file = root.filePath(paths.at(0));
        encoding_job.output_file = root.filePath(paths.at(1));
        batch.append(encoding_job);
    }

    QStringList found;
    // This is what filePath() put before each name, so cutting off its length gives back the row's
    // spelling.
    const QString prefix = root.path() + u'/';
    for (const OutputClash& clash : find_output_clashes(batch, type_of)) {
        const QString kind = clash.kind == OutputClash::Kind::OverwritesInput ? "input" : "shared";
        // One arg() call with all four texts fills the places in a single pass, so a "%1" inside a
        // file name would not be filled in again.
        found.append(QStringLiteral("%1 %2 > %3 : %4")
                         .arg(kind, clash.input_file.mid(prefix.size()),
                              clash.output_file.mid(prefix.size()),
                              clash.other_file.mid(prefix.size())));
    }
    // The whole list is compared, so a clash too many or one out of order fails the row as well.
    QCOMPARE(found, expected);
}

QTEST_GUILESS_MAIN(TestOutputClashes)
#include "tst_output_clashes.moc"
