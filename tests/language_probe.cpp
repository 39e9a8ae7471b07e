// Says which language a start in this environment chose, as the program would choose it: the
// language loaded, one of the window's texts, one of Qt's own, and the layout direction.
#include "app/translations.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString language = install_translations(app);
    // The layout direction follows the translation once its change has been delivered.
    QCoreApplication::processEvents();
    QTextStream out(stdout);
    out << "language=" << language << '\n'
        << "window=" << QCoreApplication::translate("EncoderWindow", "Add Files") << '\n'
        << "qt=" << QCoreApplication::translate("QPlatformTheme", "Cancel") << '\n'
        << "direction="
        << (QGuiApplication::layoutDirection() == Qt::RightToLeft ? "right-to-left"
                                                                  : "left-to-right")
        << '\n';
    return 0;
}
