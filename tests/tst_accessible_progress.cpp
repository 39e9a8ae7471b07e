// What a screen reader hears of the two progress lines while a batch runs: their accessible
// names are their texts, and every new text is announced as a change of name. Qt sends these
// announcements only while a screen reader listens, so the test runs on a real X server with
// a private session bus on which a fake accessibility bus says that one does.

#include "encoding/ffmpeg_path.h"
#include "support/fake_accessibility_bus.h"
#include "support/fake_ffmpeg.h"
#include "support/private_bus.h"
#include "support/test_limits.h"
#include "support/window_test_helpers.h"
#include "support/xvfb_server.h"
#include "ui/encoder_window.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Each announced name change of a progress line: the line, the name a screen reader reads at
// that moment, and the line's text.
struct Announcement
{
    QString line;
    QString name;
    QString text;
};
QList<Announcement> announced;

void hear(QAccessibleEvent* event)
{
    auto* label = qobject_cast<QLabel*>(event->object());
    if (event->type() != QAccessible::NameChanged || label == nullptr ||
        !label->objectName().endsWith(QStringLiteral("_progress_label")))
        return;
    announced.append({label->objectName(), event->accessibleInterface()->text(QAccessible::Name),
                      label->text()});
}

} // namespace

class TestAccessibleProgress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void progress_lines_are_read_as_they_change();

private:
    std::unique_ptr<FakeAccessibilityBus> accessibility;
};

void TestAccessibleProgress::initTestCase()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    QVERIFY2(!address.isEmpty() && QGuiApplication::platformName() == u"xcb",
             "no private bus or no X server (are dbus-daemon and Xvfb installed?)");
    accessibility = std::make_unique<FakeAccessibilityBus>(address);
    QVERIFY(accessibility->start());
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), WAIT_MS);
    FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG);
}

void TestAccessibleProgress::cleanupTestCase()
{
    QAccessible::installUpdateHandler(nullptr);
    accessibility.reset();
}

void TestAccessibleProgress::progress_lines_are_read_as_they_change()
{
    QTemporaryDir dir;
    EncoderWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QListWidget*>(QStringLiteral("file_list"))
        ->addItems({fake_ffmpeg_input(dir.path(), QStringLiteral("a.wav"),
                                      QStringLiteral("stderr   Duration: 00:00:04.00, start: "
                                                     "0.000000\\n\nstats 4 300 1000")),
                    fake_ffmpeg_input(dir.path(), QStringLiteral("b.wav"), QString())});
    announced.clear();
    QAccessible::installUpdateHandler(hear);
    MessageBoxCloser closer;
    window.findChild<QPushButton*>(QStringLiteral("encode_btn"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
    QAccessible::installUpdateHandler(nullptr);

    for (const char* line : {"file_progress_label", "batch_progress_label"}) {
        QStringList texts;
        for (const Announcement& heard : std::as_const(announced)) {
            if (heard.line != QLatin1String(line))
                continue;
            // An empty line is named after its group, "Progress", as Qt names an empty label.
            if (!heard.text.isEmpty())
                QCOMPARE(heard.name, heard.text);
            texts << heard.text;
        }
        // Lines with progress were read out, and the line at the end too: the file's emptied,
        // the batch's with its summary.
        QVERIFY2(!texts.filter(QStringLiteral("% of ")).isEmpty(), qPrintable(texts.join(u'\n')));
        QCOMPARE(texts.constLast().section(QStringLiteral(" \u00b7 "), 0, 0),
                 line == QLatin1String("file_progress_label") ? QString()
                                                              : QStringLiteral("2 converted"));
    }
}

int main(int argc, char** argv)
{
    Xvfb xvfb;
    PrivateBus bus;
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", xvfb.display.toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address.toLocal8Bit());
    QApplication app(argc, argv);
    TestAccessibleProgress test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessible_progress.moc"
