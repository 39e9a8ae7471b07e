// The splash's two forms, checked on the pixels of the pixmap it shows.

#include "app/splash.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace {

// Builds the splash in a fresh temporary data folder for each case and judges it by the pixels of
// its pixmap. An empty folder, or one whose splash.png cannot be decoded, must give the drawn
// form; a real picture must fill the pixmap, scaled to fit. Text is located by scanning bands of
// rows for near-white pixels, so the checks depend on where text lies, not on its wording.
// Standard output is diverted to a temporary file around one call, to show that a bad picture is
// passed over without a word.
const QRgb DRAWN_BACKGROUND = qRgb(20, 20, 20);
const QRgb PICTURE_FILL = qRgb(30, 60, 140);

// Text is painted white; thin antialiased strokes may stay below pure white but are far lighter
// than either background.
bool has_white(const QImage& image, int top, int bottom, int left = 0, int right = -1)
{
    // A negative right edge means the last column. Rows are clamped to the image but columns are
    // not, so callers must pass columns that exist.
    if (right < 0)
        right = image.width() - 1;
    for (int y = qMax(top, 0); y <= qMin(bottom, image.height() - 1); ++y)
        for (int x = left; x <= right; ++x)
            if (const QRgb pixel = image.pixel(x, y);
                qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel))) >= 160)
                return true;
    return false;
}

// Catches what is written to file descriptor 1 while it lives.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        file.open();
        // Text buffered before the capture must reach the real output first, or it would be
        // flushed into the file later and counted as captured.
        std::cout.flush();
        std::fflush(stdout);
        saved = dup(STDOUT_FILENO);
        dup2(file.handle(), STDOUT_FILENO);
    }
    ~StdoutCapture() { restore(); }
    Q_DISABLE_COPY_MOVE(StdoutCapture)

    QByteArray text()
    {
        // Ends the capture, so output written after this call is no longer collected.
        restore();
        QFile read_back(file.fileName());
        read_back.open(QIODevice::ReadOnly);
        return read_back.readAll();
    }

private:
    void restore()
    {
        // Both text() and the destructor come here; -1 marks the descriptor as already put back,
        // which makes the second call harmless.
        if (saved < 0)
            return;
        // Flushed while descriptor 1 still leads to the file, so buffered output lands there and
        // not on the real output.
        std::cout.flush();
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
        saved = -1;
    }

    QTemporaryFile file;
    int saved = -1;
};

} // namespace

class TestSplash : public QObject
{
    Q_OBJECT

private slots:
    void drawn_form_without_picture();
    void picture_form_scaled_to_fit_data();
    void picture_form_scaled_to_fit();
    void unreadable_picture_gives_drawn_form_quietly();
};

void TestSplash::drawn_form_without_picture()
{
    QTemporaryDir data_dir;
    QVERIFY(data_dir.isValid());
    const std::unique_ptr<QSplashScreen> splash = create_splash(data_dir.path());
    QVERIFY(splash);
    QVERIFY(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    const QImage image = splash->pixmap().toImage();
    QCOMPARE(image.size(), QSize(800, 600));
    for (const QPoint corner : {QPoint(0, 0), QPoint(799, 0), QPoint(0, 599), QPoint(799, 599)})
        QCOMPARE(QColor(image.pixel(corner)), QColor(DRAWN_BACKGROUND));

    // Both row bounds are inclusive, so adjoining bands meet without overlap: 39 and 40, 100 and
    // 101, 549 and 550.
    QVERIFY2(has_white(image, 40, 100), "title");
    QVERIFY2(!has_white(image, 0, 39), "above the title band");
    QVERIFY2(!has_white(image, 101, 229), "between title and picture");
    // Picture lines start at x 250 with baselines from 250 to 400.
    QVERIFY2(has_white(image, 230, 405, 250), "picture lines");
    QVERIFY2(!has_white(image, 230, 405, 0, 249), "left of the picture lines");
    QVERIFY2(!has_white(image, 410, 549), "footer drawn above its band");
    QVERIFY2(has_white(image, 550, 599), "footer");
}

void TestSplash::picture_form_scaled_to_fit_data()
{
    QTest::addColumn<QSize>("picture_size");
    QTest::addColumn<QSize>("shown_size");

    QTest::newRow("exact size unscaled") << QSize(800, 600) << QSize(800, 600);
    // The width sets the scale: 900 to 800 turns a height of 450 into 400, and the pixmap is not
    // padded to 600.
    QTest::newRow("wide scaled down") << QSize(900, 450) << QSize(800, 400);
    QTest::newRow("small scaled up") << QSize(400, 300) << QSize(800, 600);
}

void TestSplash::picture_form_scaled_to_fit()
{
    QFETCH(QSize, picture_size);
    QFETCH(QSize, shown_size);

    QTemporaryDir data_dir;
    QVERIFY(data_dir.isValid());
    QImage picture(picture_size, QImage::Format_RGB32);
    picture.fill(PICTURE_FILL);
    QVERIFY(picture.save(data_dir.filePath(QStringLiteral("splash.png"))));

    const std::unique_ptr<QSplashScreen> splash = create_splash(data_dir.path());
    QVERIFY(splash);
    QVERIFY(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QImage image = splash->pixmap().toImage();
    QCOMPARE(image.size(), shown_size);

    const int height = shown_size.height();
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(PICTURE_FILL));
    QVERIFY2(has_white(image, 40, 100), "title");
    // The footer is measured from the bottom edge: at height 400 rows 101 to 299 must be free of
    // text, and the footer lies within 300 to 350.
    QVERIFY2(!has_white(image, 101, height - 101), "nothing between title and footer");
    QVERIFY2(has_white(image, height - 100, height - 50), "footer");
    QVERIFY2(!has_white(image, height - 49, height - 1), "below the footer band");
    // Scaling must leave the picture on disk at its own size.
    QCOMPARE(QImage(data_dir.filePath(QStringLiteral("splash.png"))).size(), picture_size);
}

void TestSplash::unreadable_picture_gives_drawn_form_quietly()
{
    QTemporaryDir data_dir;
    QVERIFY(data_dir.isValid());
    QFile not_a_picture(data_dir.filePath(QStringLiteral("splash.png")));
    QVERIFY(not_a_picture.open(QIODevice::WriteOnly));
    not_a_picture.write("this is not a picture\n");
    not_a_picture.close();

    StdoutCapture capture;
    const std::unique_ptr<QSplashScreen> splash = create_splash(data_dir.path());
    // Taken before the first check, since a failing check reports on standard output and would
    // otherwise write into the capture.
    const QByteArray output = capture.text();

    QVERIFY(splash);
    QCOMPARE(output, QByteArray());
    const QImage image = splash->pixmap().toImage();
    QCOMPARE(image.size(), QSize(800, 600));
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(DRAWN_BACKGROUND));
    QVERIFY(has_white(image, 550, 599));
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
