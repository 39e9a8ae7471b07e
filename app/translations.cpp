#include "app/translations.h"

#include "app/program_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Where the program's own translations are compiled in.
const QString BUILT_IN = QStringLiteral(":/i18n");

// Qt reads this entry of a translation to lay a right-to-left language out from the right;
// naming it here keeps it in every translation file for the translator to answer.
[[maybe_unused]] constexpr const char* LAYOUT_DIRECTION =
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

} // namespace

QString install_translations(QCoreApplication& app, const QLocale& locale)
{
    auto* ours = new QTranslator(&app);
    if (!ours->load(locale, QStringLiteral("quillmoth"), QStringLiteral("_"), BUILT_IN)) {
        delete ours;
        return {};
    }
    QCoreApplication::installTranslator(ours);
    const QString language = ours->language();

    // Qt's texts: from a bundle's own folder (macOS keeps qtbase_*.qm there, windeployqt a
    // merged qt_*.qm beside the program), else from where this Qt keeps them.
    const QStringList folders{
        QDir(program_data_dir()).filePath(QStringLiteral("translations")),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        for (const char* catalog : {"qtbase_", "qt_"}) {
            auto* qt = new QTranslator(&app);
            if (qt->load(QString::fromLatin1(catalog) + language, folder)) {
                QCoreApplication::installTranslator(qt);
                return language;
            }
            delete qt;
        }
    }
    return language;
}
