/*
 * Reads the Qt translation files (.ts XML) into lists of messages and compares them with the
 * build's language list, with the sources and with each other's rules. read_ts() does the parsing
 * for all but the first test, which looks at file names alone. The test against the sources runs
 * lupdate on copies and compares message keys before and after; the other two look inside single
 * entries, English ones having to be empty and all others filled. The tests share only constants,
 * so they can run in any order.
 */
#include "support/test_limits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// The translation files keep up with the sources: every text a user sees is in them, every
// language translates each one, and no translation drops or adds a placeholder.
class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void the_files_are_the_languages_built();
    void every_text_of_the_sources_is_in_the_files();
    void every_entry_is_translated_data();
    void every_entry_is_translated();
    void english_is_the_source_itself();
};

namespace {

// SOURCE_DIR, LANGUAGES_BUILT and the lupdate macros used further down must be string literals, as
// they are joined to others or wrapped at compile time.
const QDir TRANSLATIONS(QStringLiteral(SOURCE_DIR "/translations"));
const QStringList LANGUAGES = QStringLiteral(LANGUAGES_BUILT).split(u',');
const QString ENGLISH = QStringLiteral("en");

struct Message
{
    QString context;
    QString source;
    // Tells apart two entries with the same source in one context, which is why key() includes it.
    QString comment;
    bool numerus = false;
    QString type; // "unfinished", "vanished", "obsolete" or empty for a finished one
    // One text for a plain message, one for each plural form when numerus is set.
    QStringList translations;

    // Leaves out type and translations, so a retranslated entry still counts as the same text.
    QString key() const { return context + u'|' + source + u'|' + comment; }
};

struct TsFile
{
    QString language;
    QList<Message> messages;
    // Empty when the file was read to its end. After a parse error, the messages read before it
    // are still in the list.
    QString error;
};

// Walks the start tags in document order and relies on it: a context's name comes before its
// messages, and a message's source and comment before its translation.
TsFile read_ts(const QString& path)
{
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = file.errorString();
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == u"TS") {
            ts.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == u"name") {
            // Holds for every message that follows, until the next context's name.
            context = xml.readElementText();
        } else if (name == u"message") {
            // The comment element is optional; without a fresh Message, an entry lacking one would
            // keep that of the entry before.
            message = Message();
            message.context = context;
            message.numerus =
                xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"comment") {
            message.comment = xml.readElementText();
        } else if (name == u"translation") {
            // Attributes belong to the current start tag, so they are read before
            // readElementText() moves on to the end tag.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // A numerus translation holds child elements, on which readElementText() would raise
            // an error. Its texts come from the numerusform tags instead.
            if (!message.numerus)
                message.translations << xml.readElementText();
            // Stored here rather than at the message's end tag, so that the numerusform tags that
            // follow find their message as the last in the list.
            ts.messages << message;
        } else if (name == u"numerusform") {
            ts.messages.last().translations << xml.readElementText();
        }
    }
    // A parse error also makes atEnd() true, so the loop ends the same way for a broken file as
    // for a whole one.
    if (xml.hasError())
        ts.error = xml.errorString();
    return ts;
}

QString ts_path(const QDir& folder, const QString& language)
{
    return folder.filePath(QStringLiteral("quillmoth_%1.ts").arg(language));
}

// The placeholders of a text, in order of number: "%1", "%2", "%n", each as often as it comes.
// A translation may write %L1 for %1: the number then follows the user's locale.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("%L?([0-9]+|n)"));
    QStringList found;
    // Only the number or n is captured, so "%2 of %L1" gives "%1", "%2", the same as "%1 of %2".
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        found << QStringLiteral("%") + match.captured(1);
    // Sorts as text, "%10" before "%2", which is enough because both sides of a comparison are
    // sorted alike. Repeats stay, so "%1 %1" does not match "%1".
    found.sort();
    return found;
}

} // namespace

void TestTranslations::the_files_are_the_languages_built()
{
    QStringList files = TRANSLATIONS.entryList({QStringLiteral("*.ts")}, QDir::Files);
    files.sort();
    QStringList expected;
    for (const QString& language : LANGUAGES)
        expected << QStringLiteral("quillmoth_%1.ts").arg(language);
    // Both lists are sorted, so the order in which the build names its languages does not matter.
    // A language without a file fails the comparison too.
    expected.sort();
    // A file added to the folder but not to the build would never be shipped.
    QCOMPARE(files, expected);
}

// Refreshing copies of the files from the sources, as the refresh target does, must find
// nothing new and nothing gone: a text added with tr() and no entry fails here.
void TestTranslations::every_text_of_the_sources_is_in_the_files()
{
    QTemporaryDir copies;
    QVERIFY(copies.isValid());
    // The same sources and options as the refresh target.
    QStringList arguments = QStringLiteral(LUPDATE_OPTIONS).split(u',');
    // "@" makes lupdate read the list of sources from a file; what follows "-ts" are the files it
    // updates.
    arguments << QStringLiteral("@" TRANSLATED_SOURCES) << QStringLiteral("-ts");
    for (const QString& language : LANGUAGES) {
        const QString copy = ts_path(QDir(copies.path()), language);
        // lupdate rewrites the files it is given, so it gets copies and the source folder stays as
        // it was.
        QVERIFY(QFile::copy(ts_path(TRANSLATIONS, language), copy));
        arguments << copy;
    }
    QProcess lupdate;
    // With both channels merged, the failure message below also holds what lupdate wrote to its
    // error output.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(LUPDATE), arguments);
    QVERIFY(lupdate.waitForFinished(WAIT_MS));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

    for (const QString& language : LANGUAGES) {
        QStringList kept;
        // The temporary TsFile lives as long as the loop, since the range is bound directly to its
        // member.
        for (const Message& message : read_ts(ts_path(TRANSLATIONS, language)).messages)
            kept << message.key();
        QStringList refreshed;
        for (const Message& message : read_ts(ts_path(QDir(copies.path()), language)).messages)
            refreshed << message.key();
        QStringList missing;
        for (const QString& key : std::as_const(refreshed)) {
            if (!kept.contains(key))
                missing << key;
        }
        QStringList gone;
        for (const QString& key : std::as_const(kept)) {
            if (!refreshed.contains(key))
                gone << key;
        }
        const QString why = QStringLiteral("quillmoth_%1.ts lacks [%2] and keeps texts no "
                                           "longer used [%3]: build update_translations")
                                .arg(language, missing.join(u", "), gone.join(u", "));
        QVERIFY2(missing.isEmpty() && gone.isEmpty(), qPrintable(why));
    }
}

void TestTranslations::every_entry_is_translated_data()
{
    QTest::addColumn<QString>("language");
    for (const QString& language : LANGUAGES) {
        // English is left out because its entries must be empty, which the test would report as
        // faults.
        if (language != ENGLISH)
            QTest::newRow(qPrintable(language)) << language;
    }
}

void TestTranslations::every_entry_is_translated()
{
    QFETCH(QString, language);
    const TsFile ts = read_ts(ts_path(TRANSLATIONS, language));
    QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
    QVERIFY(!ts.messages.isEmpty());
    // Gathered over the whole file, so one run reports each fault instead of stopping at the
    // first.
    QStringList faults;
    for (const Message& message : ts.messages) {
        const QString where = message.context + QStringLiteral(": \"") + message.source + u'"';
        if (!message.type.isEmpty())
            faults << where + QStringLiteral(" is ") + message.type;
        // Each plural form is checked by itself: with "%n" in the source, a form that spells out
        // "one file" without it is a fault.
        for (const QString& translation : message.translations) {
            if (translation.trimmed().isEmpty())
                faults << where + QStringLiteral(" has an empty translation");
            else if (placeholders(translation) != placeholders(message.source))
                faults << where + QStringLiteral(" becomes \"") + translation +
                              QStringLiteral("\", placeholders ") +
                              placeholders(translation).join(u' ') + QStringLiteral(" for ") +
                              placeholders(message.source).join(u' ');
        }
        // Qt looks up this text to choose the application's layout direction, so its translation
        // is a setting and not wording.
        if (message.source == u"QT_LAYOUT_DIRECTION") {
            const QString expected =
                language == u"ar" ? QStringLiteral("RTL") : QStringLiteral("LTR");
            // value(0) gives an empty string when there is no translation, which is then reported
            // like a wrong one.
            if (message.translations.value(0) != expected)
                faults << where + QStringLiteral(" must be ") + expected;
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// An English entry that said anything would change the texts the program has always shown.
void TestTranslations::english_is_the_source_itself()
{
    const TsFile ts = read_ts(ts_path(TRANSLATIONS, ENGLISH));
    QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
    QVERIFY(!ts.messages.isEmpty());
    for (const Message& message : ts.messages) {
        // The type is not looked at, so an empty entry marked unfinished passes here, though it
        // would be a fault in another language.
        for (const QString& translation : message.translations)
            QVERIFY2(translation.isEmpty(), qPrintable(message.source));
    }
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
