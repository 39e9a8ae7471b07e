/*
 * Paints the start-up picture on a pixmap and wraps it in a splash screen that stays on top.
 * create_splash prefers the picture file and otherwise draws a plain background with a character
 * picture; both ways share begin_painting and paint_title and set the organisation's name near the
 * bottom. Painting failures travel as exceptions to create_splash, which turns them into a null
 * result. An application object must exist first, as Qt requires for pixmaps and widgets.
 */
#include "app/splash.h"

#include "common/product_names.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QSplashScreen>

#include <iostream>
#include <stdexcept>

namespace {

constexpr int SPLASH_WIDTH = 800;
constexpr int SPLASH_HEIGHT = 600;
const QColor TEXT_COLOR(255, 255, 255);
const QColor DRAWN_BACKGROUND(20, 20, 20);

// The leading spaces place each row, so the columns line up only in a fixed-width font.
const char* const PICTURE_LINES[] = {
    "        ___________      ", "       /           \\    ", "      |  O       O  |   ",
    "      |      ^      |   ",  "      |   \\_____/   |   ", "       \\_         _/    ",
    "         |_______|      ",
};

QFont courier(int points, bool bold)
{
    QFont font(QStringLiteral("Courier"), points);
    font.setBold(bold);
    return font;
}

// A band across the full width of the pixmap, its edges set as Qt rectangle edges.
QRect band(const QPixmap& pixmap, int top, int bottom)
{
    // QRect counts its bottom row in, so band(pixmap, 40, 100) covers 61 rows.
    QRect rect = pixmap.rect();
    rect.setTop(top);
    rect.setBottom(bottom);
    return rect;
}

// QPainter only warns when it cannot paint; a splash without its text must not pass as built.
void begin_painting(QPainter& painter, QPixmap& pixmap)
{
    if (pixmap.isNull())
        throw std::runtime_error("the splash pixmap could not be created");
    if (!painter.begin(&pixmap))
        throw std::runtime_error("cannot paint on the splash pixmap");
    painter.setPen(TEXT_COLOR);
}

void paint_title(QPainter& painter, const QPixmap& pixmap)
{
    painter.setFont(courier(38, true));
    painter.drawText(band(pixmap, 40, 100), Qt::AlignCenter, QString::fromLatin1(APP_NAME));
}

std::unique_ptr<QSplashScreen> picture_splash(QPixmap pixmap)
{
    if (pixmap.width() != SPLASH_WIDTH || pixmap.height() != SPLASH_HEIGHT)
        pixmap = pixmap.scaled(SPLASH_WIDTH, SPLASH_HEIGHT, Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
    QPainter painter;
    begin_painting(painter, pixmap);
    paint_title(painter, pixmap);
    painter.setFont(courier(14, true));
    // Read after scaling, which keeps the aspect ratio: a 1000 by 500 picture becomes 800 by 400,
    // not 800 by 600, and the name then goes between rows 300 and 350.
    const int height = pixmap.height();
    painter.drawText(band(pixmap, height - 100, height - 50), Qt::AlignCenter,
                     QString::fromLatin1(ORG_NAME));
    painter.end();
    return std::make_unique<QSplashScreen>(pixmap, Qt::WindowStaysOnTopHint);
}

std::unique_ptr<QSplashScreen> drawn_splash()
{
    QPixmap pixmap(SPLASH_WIDTH, SPLASH_HEIGHT);
    // A null pixmap is not filled but left for begin_painting to report.
    if (!pixmap.isNull())
        pixmap.fill(DRAWN_BACKGROUND);
    QPainter painter;
    begin_painting(painter, pixmap);
    paint_title(painter, pixmap);
    painter.setFont(courier(14, false));
    // The seven lines get the baselines 250, 275 and so on down to 400.
    int baseline = 250;
    for (const char* line : PICTURE_LINES) {
        painter.drawText(250, baseline, QString::fromLatin1(line));
        baseline += 25;
    }
    painter.setFont(courier(14, true));
    const int height = pixmap.height();
    painter.drawText(band(pixmap, height - 50, height), Qt::AlignCenter,
                     QString::fromLatin1(ORG_NAME));
    painter.end();
    return std::make_unique<QSplashScreen>(pixmap, Qt::WindowStaysOnTopHint);
}

} // namespace

std::unique_ptr<QSplashScreen> create_splash(const QString& data_dir)
{
    // A picture file that exists but cannot be read falls through to the drawn splash. An
    // exception while painting over a readable picture does not: it goes straight to the handler,
    // and the start has no splash.
    try {
        const QString picture_path = QDir(data_dir).filePath(QStringLiteral("splash.png"));
        if (QFile::exists(picture_path)) {
            const QPixmap picture(picture_path);
            if (!picture.isNull())
                return picture_splash(picture);
        }
        return drawn_splash();
    } catch (const std::exception& error) {
        std::cout << "Splash error: " << error.what() << std::endl;
        return nullptr;
    }
}
