#include "app/translations.h"
#include "batch/batch_progress_text.h"
#include "common/product_names.h"
#include "desktop/batch_desktop_texts.h"
#include "support/test_limits.h"
#include "ui/encoder_window.h"
#include "ui/window_texts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>

#include <functional>

// In each language the program ships, what the user meets first shows no English: the window,
// a box it opens and Qt's own file dialog; an Arabic window is laid out from the right. Counts
// and times, on the window's lines and in the notification, follow the user's locale.
class TestTranslatedWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void english_is_exactly_the_source_data();
    void english_is_exactly_the_source();
    void nothing_english_is_left_data();
    void nothing_english_is_left();
    void numbers_follow_the_users_locale_data();
    void numbers_follow_the_users_locale();
    void paths_read_left_to_right_under_arabic_data();
    void paths_read_left_to_right_under_arabic();

private:
    struct Seen
    {
        QStringList window;
        QStringList no_files_box;
        QStringList add_files_dialog;
        bool right_to_left = false;
        bool add_files_right_of_add_folder = false;
    };
    static Seen look_at_the_window();

    Seen english;
};

namespace {

// Every text a widget and those inside it show: titles, labels, buttons and their tips, each
// choice of a list, a spin box's unit and special value, the column titles of a view.
QStringList shown_texts(QWidget* root)
{
    QStringList texts{root->windowTitle()};
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    for (QWidget* widget : std::as_const(widgets)) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text() << button->toolTip();
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts << group->title();
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        }
        if (auto* spin = qobject_cast<QSpinBox*>(widget))
            texts << spin->suffix() << spin->specialValueText();
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            texts << line->placeholderText();
        if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model()) {
            for (int i = 0; i < header->count(); ++i)
                texts << header->model()->headerData(i, header->orientation()).toString();
        }
    }
    return texts;
}

// The texts of the first modal window that opening brings up, closed again once read.
QStringList texts_of_modal(const std::function<void()>& open)
{
    QStringList texts;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !texts.isEmpty())
            return;
        texts = shown_texts(dialog);
        dialog->done(QDialog::Rejected);
    });
    poll.start();
    open();
    return texts;
}

// Texts that are the same in every language: the product's name, the settings' values (formats,
// codecs, rates), the picture sizes and the bitrate's unit; and what has no letters at all.
bool same_in_every_language(const QString& text)
{
    static const QStringList names = [] {
        QStringList list{QString::fromLatin1(APP_NAME), QStringLiteral("720p"),
                         QStringLiteral("1080p"),       QStringLiteral("4K"),
                         QStringLiteral("OK"),          QStringLiteral("&OK"),
                         QStringLiteral(" kbps")};
        list << FORMATS << AUDIO_CODECS << VIDEO_CODECS << BIT_DEPTHS << SAMPLE_RATES
             << FRAME_RATE_VALUES;
        return list;
    }();
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
    // A folder the file dialog shows is named by its path.
    return names.contains(text) || !text.contains(letters) || text.startsWith(u'/');
}

// Words a language writes as English does: German "Name", French "Type" (the file dialog's
// column titles).
const QMap<QString, QStringList> SAME_WORD_IN = {{QStringLiteral("de"), {QStringLiteral("Name")}},
                                                 {QStringLiteral("fr"), {QStringLiteral("Type")}}};

// Each text of the translated list that is still its English counterpart.
QStringList english_left(const QStringList& english, const QStringList& translated,
                         const QString& language)
{
    QStringList left;
    if (english.size() != translated.size())
        return {QStringLiteral("%1 texts in English, %2 translated")
                    .arg(english.size())
                    .arg(translated.size())};
    for (qsizetype i = 0; i < english.size(); ++i) {
        if (english[i] == translated[i] && !same_in_every_language(english[i]) &&
            !SAME_WORD_IN.value(language).contains(english[i]))
            left << english[i];
    }
    return left;
}

void remove_translations()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>())
        delete translator;             // which takes it out of the application's translations
    QCoreApplication::processEvents(); // the layout direction follows
}

} // namespace

TestTranslatedWindow::Seen TestTranslatedWindow::look_at_the_window()
{
    Seen seen;
    EncoderWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return seen;
    seen.window = shown_texts(&window);
    auto* start = window.findChild<QPushButton*>(QStringLiteral("encode_btn"));
    auto* add_files = window.findChild<QPushButton*>(QStringLiteral("add_files_btn"));
    auto* add_folder = window.findChild<QPushButton*>(QStringLiteral("add_folder_btn"));
    if (!start || !add_files || !add_folder)
        return seen;
    seen.no_files_box = texts_of_modal([&] { start->click(); });
    seen.add_files_dialog = texts_of_modal([&] { add_files->click(); });
    seen.right_to_left = window.layoutDirection() == Qt::RightToLeft;
    seen.add_files_right_of_add_folder =
        add_files->mapTo(&window, QPoint()).x() > add_folder->mapTo(&window, QPoint()).x();
    return seen;
}

void TestTranslatedWindow::initTestCase()
{
    english = look_at_the_window();
    QVERIFY(!english.window.isEmpty());
    QVERIFY(english.no_files_box.contains(NO_FILES_TEXT.text()));
    QVERIFY(english.add_files_dialog.contains(SELECT_FILES_TITLE.text()));
    QVERIFY(!english.right_to_left);
}

void TestTranslatedWindow::cleanup()
{
    remove_translations();
    QLocale::setDefault(QLocale::system());
}

void TestTranslatedWindow::english_is_exactly_the_source_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
}

// Under the C locale nothing is loaded; an English user gets the empty English translation and
// Qt's own English: either way every text is the source itself.
void TestTranslatedWindow::english_is_exactly_the_source()
{
    QFETCH(QLocale, locale);
    install_translations(*qApp, locale);
    QCoreApplication::processEvents();
    const Seen seen = look_at_the_window();
    QCOMPARE(seen.window, english.window);
    QCOMPARE(seen.no_files_box, english.no_files_box);
    QCOMPARE(seen.add_files_dialog, english.add_files_dialog);
    QVERIFY(!seen.right_to_left);
}

void TestTranslatedWindow::nothing_english_is_left_data()
{
    QTest::addColumn<QString>("locale");
    for (const char* locale :
         {"de_DE", "fr_FR", "es_ES", "it_IT", "pt_BR", "ja_JP", "zh_CN", "ar_EG"})
        QTest::newRow(locale) << QString::fromLatin1(locale);
}

void TestTranslatedWindow::nothing_english_is_left()
{
    QFETCH(QString, locale);
    QVERIFY(!install_translations(*qApp, QLocale(locale)).isEmpty());
    QCoreApplication::processEvents();

    const Seen seen = look_at_the_window();
    QVERIFY(!seen.window.isEmpty());
    const QString language = QLocale(locale).name().section(u'_', 0, 0);
    const QStringList window_left = english_left(english.window, seen.window, language);
    QVERIFY2(window_left.isEmpty(), qPrintable(window_left.join(u" | ")));
    const QStringList box_left = english_left(english.no_files_box, seen.no_files_box, language);
    QVERIFY2(box_left.isEmpty(), qPrintable(box_left.join(u" | ")));
    const QStringList dialog_left =
        english_left(english.add_files_dialog, seen.add_files_dialog, language);
    QVERIFY2(dialog_left.isEmpty(), qPrintable(dialog_left.join(u" | ")));

    const bool arabic = locale.startsWith(u"ar");
    QCOMPARE(seen.right_to_left, arabic);
    // Mirrored: the row of file buttons starts at the right.
    QCOMPARE(seen.add_files_right_of_add_folder, arabic);
}

void TestTranslatedWindow::numbers_follow_the_users_locale_data()
{
    nothing_english_is_left_data();
}

// Counts come in the user's locale's digits and grouping: "Datei 12.345 von 20.000".
void TestTranslatedWindow::numbers_follow_the_users_locale()
{
    QFETCH(QString, locale);
    const QLocale users(locale);
    QVERIFY(!install_translations(*qApp, users).isEmpty());
    QLocale::setDefault(users);

    BatchProgressText text;
    const QString line = text.line(12345, 20000, 0.5, 61, -1);
    QVERIFY2(line.contains(users.toString(12345)) && line.contains(users.toString(20000)),
             qPrintable(line));
    const QString summary = BatchProgressText::summary({12345, 2, 0, false}, 61);
    QVERIFY2(summary.contains(users.toString(12345)), qPrintable(summary));
    // The desktop's notification says the same in the same language.
    QVERIFY2(finished_body({12345, 2, 0, false}).contains(users.toString(12345)),
             qPrintable(finished_body({12345, 2, 0, false})));
    QVERIFY(FINISHED_SUMMARY.translated());
    // Times too: Arabic writes every number of the line, its clock included, in its own digits.
    if (users.language() == QLocale::Arabic) {
        static const QRegularExpression western(QStringLiteral("[0-9]"));
        QVERIFY2(!line.contains(western) && !summary.contains(western), qPrintable(line + summary));
    }
}

namespace {

// Whether the path, as `shown` comes out in a paragraph laid out in `direction`, reads from the
// left: each place between two of its characters lies right of the one before, the place
// after its leading slash included (a slash moved to the far end breaks the run there).
bool reads_from_its_leading_slash(const QString& shown, const QString& path,
                                  Qt::LayoutDirection direction)
{
    const qsizetype start = shown.indexOf(path);
    if (start < 0)
        return false;
    QTextLayout layout(shown, QApplication::font());
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    for (qsizetype i = start + 2; i < start + path.size(); ++i) {
        if (line.cursorToX(int(i)) <= line.cursorToX(int(i - 1)))
            return false;
    }
    return true;
}

} // namespace

void TestTranslatedWindow::paths_read_left_to_right_under_arabic_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << QStringLiteral("en_US");
    QTest::newRow("ar_EG") << QStringLiteral("ar_EG");
}

// A list entry and the output folder keep their leading slash in front in a right-to-left
// window; the entry's text, the input path, is unchanged, and in English so is every text.
void TestTranslatedWindow::paths_read_left_to_right_under_arabic()
{
    QFETCH(QString, locale);
    QVERIFY(!install_translations(*qApp, QLocale(locale)).isEmpty() || locale.startsWith(u"en"));
    QCoreApplication::processEvents();
    const QString path = QStringLiteral("/tmp/rv/lib/frontiers.mp3");
    EncoderWindow window;
    const Qt::LayoutDirection direction = window.layoutDirection();
    QCOMPARE(direction == Qt::RightToLeft, locale.startsWith(u"ar"));
    auto* list = window.findChild<QListWidget*>(QStringLiteral("file_list"));
    QVERIFY(list);
    list->addItem(path);
    QCOMPARE(list->item(0)->text(), path);
    auto* delegate = qobject_cast<QStyledItemDelegate*>(list->itemDelegate());
    QVERIFY(delegate);
    const QString entry = delegate->displayText(list->item(0)->text(), QLocale());
    QVERIFY2(reads_from_its_leading_slash(entry, path, direction), qPrintable(entry));

    window.set_output_folder(QStringLiteral("/tmp/rv/out"));
    const QString folder = window.findChild<QLabel*>(QStringLiteral("output_dir_label"))->text();
    QVERIFY2(reads_from_its_leading_slash(folder, QStringLiteral("/tmp/rv/out"), direction),
             qPrintable(folder));
    if (direction == Qt::LeftToRight) {
        QCOMPARE(entry, path);
        QCOMPARE(folder, QStringLiteral("/tmp/rv/out"));
    }
}

QTEST_MAIN(TestTranslatedWindow)
#include "tst_translated_window.moc"
