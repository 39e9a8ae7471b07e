// What the desktop shows of a batch: why the computer stays awake, the counts at the end, and
// how the portal is told which window asks.

#include "desktop/batch_desktop_texts.h"

#include <QTest>

// Checks three functions that turn plain values into text. The two _data slots feed the tests of
// the same name, and no state passes from one row to the next.
class TestBatchDesktopTexts : public QObject
{
    Q_OBJECT

private slots:
    void reason_data();
    void reason();
    void body_data();
    void body();
    void window_id();
};

void TestBatchDesktopTexts::reason_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<QString>("expected");
    // Only one takes the singular; English says "0 files".
    QTest::newRow("none") << 0 << "Converting 0 files";
    QTest::newRow("one") << 1 << "Converting 1 file";
    QTest::newRow("many") << 120 << "Converting 120 files";
}

void TestBatchDesktopTexts::reason()
{
    QFETCH(int, files);
    QFETCH(QString, expected);
    QCOMPARE(inhibit_reason(files), expected);
}

// The count of converted files is always given, even as 0, while skipped and failed appear only
// when above zero. The parts keep a fixed order, with "cancelled" last: 118, 40 and 2 give "118
// converted, 40 skipped, 2 failed".
void TestBatchDesktopTexts::body_data()
{
    QTest::addColumn<int>("converted");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<int>("failed");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all converted") << 120 << 0 << 0 << false << "120 converted";
    QTest::newRow("some failed") << 118 << 0 << 2 << false << "118 converted, 2 failed";
    QTest::newRow("all failed") << 0 << 0 << 3 << false << "0 converted, 3 failed";
    QTest::newRow("cancelled") << 3 << 0 << 0 << true << "3 converted, cancelled";
    QTest::newRow("failed, then cancelled")
        << 3 << 0 << 1 << true << "3 converted, 1 failed, cancelled";
    QTest::newRow("some skipped, some failed")
        << 118 << 40 << 2 << false << "118 converted, 40 skipped, 2 failed";
    QTest::newRow("all skipped") << 0 << 20 << 0 << false << "0 converted, 20 skipped";
}

void TestBatchDesktopTexts::body()
{
    QFETCH(int, converted);
    QFETCH(int, skipped);
    QFETCH(int, failed);
    QFETCH(bool, cancelled);
    QFETCH(QString, expected);
    // Fields are set by name, so the row's column order need not match the order in BatchOutcome.
    BatchOutcome outcome;
    outcome.converted = converted;
    outcome.skipped = skipped;
    outcome.failed = failed;
    outcome.cancelled = cancelled;
    QCOMPARE(finished_body(outcome), expected);
}

void TestBatchDesktopTexts::window_id()
{
    // Zero stands for no window and gives an empty string, without the "x11:" prefix.
    QCOMPARE(portal_window_id(0), QString());
    // The number is written in lowercase hexadecimal, without "0x" or padding.
    QCOMPARE(portal_window_id(0x3a0000c), QStringLiteral("x11:3a0000c"));
}

// These functions need no application object, so none is created.
QTEST_APPLESS_MAIN(TestBatchDesktopTexts)
#include "tst_batch_desktop_texts.moc"
