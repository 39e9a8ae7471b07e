#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// Puts the program's texts, and Qt's own (its dialogs and standard buttons), into the first of
// the user's languages that the program has, as the locale lists them. A language listed before
// is honoured even when it is English, whose translation is empty. Returns the language loaded,
// such as "de" or "pt_BR", or an empty string when none was, and the source texts stay.
QString install_translations(QCoreApplication& app, const QLocale& locale = QLocale::system());
