// The window on screens of common sizes, each an X server of its own without a window manager:
// where the screen is large enough it keeps its designed sizes, and where it is not, the whole
// window and every control outside the settings area stay on screen, unsqueezed, with four
// lines of log.
//
// The window is measured from its widgets' geometry mapped to the screen, by this program run
// as a helper on the test's X server (it fits the window as the start-up does); the real
// program's window, started on the same server, must come out the same size.

#include "support/test_limits.h"
#include "support/x_windows.h"
#include "support/xvfb_server.h"
#include "ui/encoder_window.h"
#include "ui/screen_fit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QMap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace {

constexpr char MEASURE[] = "--measure";
const QSize SPLASH_SIZE(800, 600);

QString describe(const QRect& rect)
{
    return QStringLiteral("%1x%2+%3+%4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

QRect on_screen(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// Why a widget cannot be used as it lies, or nothing: off screen, cut by a parent, or squeezed
// below its least size (its own minimum where set, as layouts take it, else its hint).
QString fault(const QWidget& widget, const QRect& screen)
{
    const QRect rect = on_screen(widget);
    if (!screen.contains(rect))
        return QStringLiteral("off screen at ") + describe(rect);
    for (const QWidget* parent = widget.parentWidget(); parent != nullptr;
         parent = parent->parentWidget()) {
        if (!on_screen(*parent).contains(rect))
            return QStringLiteral("cut by ") + parent->metaObject()->className();
    }
    const QSize hint = widget.minimumSizeHint();
    const QSize least(widget.minimumWidth() > 0 ? widget.minimumWidth() : hint.width(),
                      widget.minimumHeight() > 0 ? widget.minimumHeight() : hint.height());
    if (widget.height() < least.height() || widget.width() < least.width())
        return QStringLiteral("squeezed to %1x%2").arg(widget.width()).arg(widget.height());
    return {};
}

// The helper run: fits and shows the window, then prints its measures, one fact a line. A
// second argument sets the size of the text in points, as a user's desktop may.
int measure_main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 2) {
        QFont font = QApplication::font();
        font.setPointSize(QString::fromLatin1(argv[2]).toInt());
        QApplication::setFont(font);
    }
    EncoderWindow window;
    fit_to_screen(window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, WAIT_MS))
        return 1;
    QApplication::processEvents();
    QTextStream out(stdout);
    const QRect screen = window.screen()->geometry();
    out << "screen " << describe(screen) << '\n';
    out << "window " << describe(window.frameGeometry()) << '\n';
    out << "minimum " << window.minimumWidth() << 'x' << window.minimumHeight() << '\n';
    const auto* log = window.findChild<QTextEdit*>(QStringLiteral("log_text"));
    out << "log_lines " << log->viewport()->height() / log->fontMetrics().lineSpacing() << '\n';
    const QWidget* settings = window.findChild<QWidget*>(QStringLiteral("settings_scroll"));
    // What gives way keeps the height of three lines of its text.
    for (const char* name : {"file_list", "settings_scroll"}) {
        const auto* part = window.findChild<QWidget*>(QLatin1String(name));
        out << "lines " << name << ' ' << part->height() / part->fontMetrics().lineSpacing()
            << '\n';
    }
    // The settings scroll; whatever lies inside them is reached by scrolling. A spin box's
    // editor is sized by the style, never by a layout, and always below a free line edit's
    // least height: the spin box itself answers for it.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || settings->isAncestorOf(widget) ||
            qobject_cast<const QAbstractSpinBox*>(widget->parentWidget()) != nullptr)
            continue;
        const QString problem = fault(*widget, screen);
        if (!problem.isEmpty())
            out << "fault " << widget->metaObject()->className() << ' ' << widget->objectName()
                << ": " << problem << '\n';
    }
    return 0;
}

struct Measures
{
    QString screen;
    QString window;
    QString minimum;
    int log_lines = 0;
    QMap<QString, int> part_lines;
    QStringList faults;
};

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void window_fits_the_screen_data();
    void window_fits_the_screen();

private:
    std::optional<Measures> measure(const QString& display, int text_points);
    QSize real_program_window(const QString& display);
};

void TestScreenFit::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        QSKIP("Xvfb is needed");
}

void TestScreenFit::window_fits_the_screen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("window");        // frame geometry; empty: only on screen
    QTest::addColumn<QString>("minimum");       // empty: at most the screen
    QTest::addColumn<int>("text_points");       // 0: Qt's default
    QTest::addColumn<QStringList>("tolerated"); // the start of one fault each, accepted here

    const QString designed = QStringLiteral("1100x850+0+0");
    const QString designed_minimum = QStringLiteral("950x750");
    QTest::newRow("1920x1080: as designed")
        << "1920x1080" << designed << designed_minimum << 0 << QStringList();
    QTest::newRow("1280x1024: as designed")
        << "1280x1024" << designed << designed_minimum << 0 << QStringList();
    QTest::newRow("1366x768 laptop") << "1366x768" << QString() << QString() << 0 << QStringList();
    QTest::newRow("1280x720") << "1280x720" << QString() << QString() << 0 << QStringList();
    // Larger text needs more room for four lines of log and leaves less for the file list.
    QTest::newRow("1280x720, 12-point text")
        << "1280x720" << QString() << QString() << 12 << QStringList();
    QTest::newRow("1024x768: narrower too")
        << "1024x768" << QString() << QString() << 0 << QStringList();
    // The file list and the settings are down to their three lines, which are less than the
    // list's scroll bar asks for: it is drawn shorter, and still scrolls.
    QTest::newRow("1024x600 netbook") << "1024x600" << QString() << QString() << 0
                                      << QStringList{"QWidget qt_scrollarea_vcontainer: squeezed"};
}

void TestScreenFit::window_fits_the_screen()
{
    QFETCH(QString, screen);
    QFETCH(QString, window);
    QFETCH(QString, minimum);
    QFETCH(int, text_points);
    QFETCH(QStringList, tolerated);

    Xvfb xvfb(screen + QStringLiteral("x24"));
    QVERIFY2(!xvfb.display.isEmpty(), "Xvfb did not start");
    const std::optional<Measures> measures = measure(xvfb.display, text_points);
    QVERIFY(measures.has_value());
    QCOMPARE(measures->screen, screen + QStringLiteral("+0+0"));
    QStringList faults = measures->faults;
    for (const QString& start : tolerated) {
        const auto fault = std::find_if(faults.cbegin(), faults.cend(),
                                        [&start](const QString& f) { return f.startsWith(start); });
        if (fault != faults.cend())
            faults.erase(fault);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY2(measures->log_lines >= 4, qPrintable(QString::number(measures->log_lines)));
    QCOMPARE(measures->part_lines.size(), 2);
    for (auto part = measures->part_lines.cbegin(); part != measures->part_lines.cend(); ++part)
        QVERIFY2(part.value() >= 3, qPrintable(part.key() + u' ' + QString::number(part.value())));

    const QSize screen_size(screen.section(u'x', 0, 0).toInt(), screen.section(u'x', 1).toInt());
    const QStringList frame = QString(measures->window).replace(u'+', u'x').split(u'x');
    QCOMPARE(frame.size(), 4);
    const QRect window_rect(frame[2].toInt(), frame[3].toInt(), frame[0].toInt(), frame[1].toInt());
    QVERIFY2(QRect(QPoint(0, 0), screen_size).contains(window_rect), qPrintable(measures->window));
    if (!window.isEmpty())
        QCOMPARE(measures->window, window);
    if (!minimum.isEmpty()) {
        QCOMPARE(measures->minimum, minimum);
    } else {
        const QStringList least = measures->minimum.split(u'x');
        QVERIFY2(least[0].toInt() <= screen_size.width() &&
                     least[1].toInt() <= screen_size.height(),
                 qPrintable(measures->minimum));
    }

    // The start-up fits the real program's window the same way.
    if (text_points == 0)
        QCOMPARE(real_program_window(xvfb.display), window_rect.size());
}

std::optional<Measures> TestScreenFit::measure(const QString& display, int text_points)
{
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    helper.setProcessEnvironment(environment);
    QStringList arguments{QString::fromLatin1(MEASURE)};
    if (text_points > 0)
        arguments.append(QString::number(text_points));
    helper.start(QCoreApplication::applicationFilePath(), arguments);
    if (!helper.waitForFinished(WAIT_MS) || helper.exitStatus() != QProcess::NormalExit ||
        helper.exitCode() != 0) {
        qWarning("the measuring run failed: %s", helper.readAllStandardError().constData());
        return std::nullopt;
    }
    Measures measures;
    for (const QString& line : QString::fromUtf8(helper.readAllStandardOutput()).split(u'\n')) {
        const QString value = line.section(u' ', 1);
        if (line.startsWith(QLatin1String("screen ")))
            measures.screen = value;
        else if (line.startsWith(QLatin1String("window ")))
            measures.window = value;
        else if (line.startsWith(QLatin1String("minimum ")))
            measures.minimum = value;
        else if (line.startsWith(QLatin1String("log_lines ")))
            measures.log_lines = value.toInt();
        else if (line.startsWith(QLatin1String("lines ")))
            measures.part_lines.insert(value.section(u' ', 0, 0), value.section(u' ', 1).toInt());
        else if (line.startsWith(QLatin1String("fault ")))
            measures.faults.append(value);
    }
    return measures;
}

QSize TestScreenFit::real_program_window(const QString& display)
{
    QTemporaryDir temp;
    if (!temp.isValid() || !QDir().mkpath(temp.filePath(QStringLiteral("home"))))
        return {};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("HOME"), temp.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(FAKE_FFMPEG)).path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUILLMOTH_BINARY), QStringList{});
    XConnection* x = open_x_connection(display);
    QSize size;
    // The splash shares the window's title.
    const bool ended = QTest::qWaitFor(
        [&] {
            for (const TopWindow& window : viewable_windows(x)) {
                if (window.title == u"Quillmoth" && window.size != SPLASH_SIZE)
                    size = window.size;
            }
            return size.isValid() || program.state() == QProcess::NotRunning;
        },
        WAIT_MS);
    if (!ended)
        qWarning("the program's window did not appear");
    close_x_connection(x);
    program.kill();
    program.waitForFinished(WAIT_MS);
    return size;
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], MEASURE) == 0)
        return measure_main(argc, argv);
    QCoreApplication app(argc, argv);
    TestScreenFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_screen_fit.moc"
