// The hidden file an output is written into: its name, cut to the file name limit by whole
// characters, is the one the folder holds and the one a start after a crash recognises.

#include "files/temporary_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

class TestTemporaryOutput : public QObject
{
    Q_OBJECT

private slots:
    void long_names_are_cut_by_whole_characters_data();
    void long_names_are_cut_by_whole_characters();
    void a_tagged_name_carries_machine_and_process();
};

void TestTemporaryOutput::a_tagged_name_carries_machine_and_process()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TemporaryOutput::set_name_tag(QStringLiteral("node.07 a-12345"));
    const TemporaryOutput made(dir.filePath(QStringLiteral("clip_encoded.mp3")));
    TemporaryOutput::set_name_tag(QString());
    QCOMPARE(made.error(), QString());
    const QString name = QFileInfo(made.path()).fileName();
    QVERIFY2(QRegularExpression(
                 QStringLiteral(
                     "\\A\\.clip_encoded\\.mp3\\.part-node_07_a-12345-[A-Za-z0-9]{6}\\.mp3\\z"))
                 .match(name)
                 .hasMatch(),
             qPrintable(name));
    // A start after a crash still knows it, and the output it was for.
    QVERIFY(TemporaryOutput::is_temporary_name(name));
    QCOMPARE(TemporaryOutput::output_name_of(name), QStringLiteral("clip_encoded.mp3"));
    // Untagged again, the names are as before.
    const TemporaryOutput plain(dir.filePath(QStringLiteral("clip_encoded.mp3")));
    QVERIFY(QRegularExpression(QStringLiteral("\\.part-[A-Za-z0-9]{6}\\.mp3\\z"))
                .match(plain.path())
                .hasMatch());
}

void TestTemporaryOutput::long_names_are_cut_by_whole_characters_data()
{
    QTest::addColumn<QString>("output"); // the output's file name
    QTest::addColumn<QString>("kept");   // what of it begins the temporary file's name

    const QString face = QStringLiteral("\U0001F600"); // four bytes, two UTF-16 units
    QTest::newRow("a short name, whole")
        << QStringLiteral("clip_encoded.mp3") << QStringLiteral("clip_encoded.mp3");
    // "." and ".part-XXXXXX.mp3" leave 238 bytes of the 255.
    QTest::newRow("a long name") << QString(300, u'a') + QStringLiteral(".mp3")
                                 << QString(238, u'a');
    QTest::newRow("a long name without an extension") << QString(300, u'b') << QString(242, u'b');
    // 3 + 58 faces is 235 bytes and one more face would not fit, but a half of one, whichever
    // bytes it came out as, would.
    QTest::newRow("the limit inside a surrogate pair")
        << QStringLiteral("abc") + face.repeated(70) + QStringLiteral(".mp3")
        << QStringLiteral("abc") + face.repeated(58);
}

void TestTemporaryOutput::long_names_are_cut_by_whole_characters()
{
    QFETCH(QString, output);
    QFETCH(QString, kept);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString suffix = QFileInfo(output).suffix();

    const TemporaryOutput made(dir.filePath(output));

    QCOMPARE(made.error(), QString());
    const QString name = QFileInfo(made.path()).fileName();
    const QRegularExpression shape(
        QStringLiteral("\\A\\.%1\\.part-[A-Za-z0-9]{6}%2\\z")
            .arg(QRegularExpression::escape(kept),
                 suffix.isEmpty() ? QString() : QRegularExpression::escape(u'.' + suffix)),
        QRegularExpression::DotMatchesEverythingOption);
    QVERIFY2(shape.match(name).hasMatch(), qPrintable(name));
    QVERIFY(QFile::encodeName(name).size() <= 255);
    // The name as the folder gives it back is the one the program holds.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    QVERIFY(TemporaryOutput::is_temporary_name(name));
    // What a start that removes it names as the unfinished output.
    QCOMPARE(TemporaryOutput::output_name_of(name), kept);
}

QTEST_GUILESS_MAIN(TestTemporaryOutput)
#include "tst_temporary_output.moc"
