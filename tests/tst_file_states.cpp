// Each entry's mark in the input list while files convert beside each other: its share done as
// a screen reader hears it, rounded down, and as the bar painted along its foot, which goes
// once the entry has its fate.

#include "ui/file_states.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTest>

#include <memory>

class TestFileStates : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void the_share_is_said_rounded_down_data();
    void the_share_is_said_rounded_down();
    void the_share_bar_goes_with_the_fate_data();
    void the_share_bar_goes_with_the_fate();

private:
    // Whether the foot of entry `row` is painted in the highlight colour at `share` of its width.
    bool bar_reaches(int row, double share) const;

    std::unique_ptr<QListWidget> list;
    FileStateMarks* marks = nullptr;
};

void TestFileStates::init()
{
    list = std::make_unique<QListWidget>();
    list->addItems({QStringLiteral("/x/a.flac"), QStringLiteral("/x/b.flac")});
    list->resize(400, 200);
    marks = new FileStateMarks(list.get());
    marks->begin(2);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
}

void TestFileStates::cleanup()
{
    list.reset();
}

bool TestFileStates::bar_reaches(int row, double share) const
{
    const QImage shown = list->viewport()->grab().toImage();
    const QRect entry = list->visualItemRect(list->item(row));
    const int x = entry.left() + 2 + static_cast<int>((entry.width() - 4) * share);
    return shown.pixelColor(x, entry.bottom() - 1) == list->palette().color(QPalette::Highlight);
}

void TestFileStates::the_share_is_said_rounded_down_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("said");
    QTest::newRow("nothing yet") << 0.0 << "Converting, 0%";
    QTest::newRow("a third") << 1.0 / 3 << "Converting, 33%";
    QTest::newRow("just short of the end") << 0.996 << "Converting, 99%";
    QTest::newRow("the end") << 1.0 << "Converting, 100%";
    QTest::newRow("past the end, as a length read short makes it") << 1.25 << "Converting, 100%";
}

void TestFileStates::the_share_is_said_rounded_down()
{
    QFETCH(double, fraction);
    QFETCH(QString, said);
    marks->show(1, FileState::Converting, QString(), QString(), QStringLiteral("/y/b.mp3"));
    marks->show_share(1, fraction);
    QCOMPARE(list->item(1)->data(Qt::AccessibleDescriptionRole).toString(), said);
    QCOMPARE(list->item(0)->data(Qt::AccessibleDescriptionRole).toString(), QString());
    // An unknown share leaves what is said as it was.
    marks->show_share(1, -1);
    QCOMPARE(list->item(1)->data(Qt::AccessibleDescriptionRole).toString(), said);
}

void TestFileStates::the_share_bar_goes_with_the_fate_data()
{
    QTest::addColumn<FileState>("fate");
    QTest::addColumn<QString>("said");
    QTest::newRow("converted") << FileState::Converted << "Converted";
    QTest::newRow("failed") << FileState::Failed << "Failed: Conversion failed!";
    QTest::newRow("cancelled") << FileState::Cancelled << "Cancelled";
    QTest::newRow("not converted") << FileState::NotConverted << "Not converted";
}

void TestFileStates::the_share_bar_goes_with_the_fate()
{
    QFETCH(FileState, fate);
    QFETCH(QString, said);
    for (int row = 0; row < 2; ++row) {
        marks->show(row, FileState::Converting, QString(), QString(), QStringLiteral("/y/out.mp3"));
        marks->show_share(row, 0.5);
    }
    QVERIFY(bar_reaches(0, 0.25));
    QVERIFY(!bar_reaches(0, 0.75));

    marks->show(0, fate, QStringLiteral("Conversion failed!"), QString(),
                QStringLiteral("/y/out.mp3"));
    QCOMPARE(list->item(0)->data(Qt::AccessibleDescriptionRole).toString(), said);
    QVERIFY(!bar_reaches(0, 0.25));
    // The entry still converting keeps its bar.
    QVERIFY(bar_reaches(1, 0.25));
}

QTEST_MAIN(TestFileStates)
#include "tst_file_states.moc"
