#include "translations.h"

#include "program_location.h"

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

    // Qt's texts, from where this Qt keeps them, or from beside the program in a bundle.
    auto* qt = new QTranslator(&app);
    const QString qt_name = QStringLiteral("qtbase_") + language;
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QDir(program_data_dir()).filePath(QStringLiteral("translations"))};
    bool found = false;
    for (const QString& folder : folders) {
        if (qt->load(qt_name, folder)) {
            found = true;
            break;
        }
    }
    if (found)
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return language;
}
