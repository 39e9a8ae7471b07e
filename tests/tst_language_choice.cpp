/*
 * Starts a separate probe program for each data row, under locale variables the row chooses, and
 * checks which language it took up. A row holds the variables to set, the language expected and
 * whether the texts should be English or the layout right to left. The helper probe() clears the
 * inherited locale, runs the child and turns the key=value lines it prints into a Probe, which the
 * test compares with the row. A child that fails gives an empty Probe, so the test checks for that
 * before anything else.
 */
#include "support/test_limits.h"

#include <QProcess>
#include <QTest>

// The language comes from the user's settings as a start finds them in its environment, so
// each case starts a program of its own.
class TestLanguageChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void first_listed_language_the_program_has_wins_data();
    void first_listed_language_the_program_has_wins();
};

namespace {

struct Probe
{
    QString language;
    QString window;
    QString qt;
    QString direction;
};

Probe probe(const QStringList& settings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With all four gone, the locale of whoever runs the tests cannot decide a row; the rest of
    // the environment still reaches the child.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    // Only the first "=" splits a setting, so a value may hold more of them: "LANGUAGE=ru:ja:fr"
    // sets LANGUAGE to "ru:ja:fr".
    for (const QString& setting : settings)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LANGUAGE_PROBE), {});
    // waitForFinished() is also false when the child could not be started, so that, a timeout and
    // an error exit all end in the empty Probe.
    if (!process.waitForFinished(WAIT_MS) || process.exitCode() != 0)
        return {};
    Probe result;
    // The text after the last newline is an empty line, whose empty key matches no branch below.
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        const QString key = line.section(u'=', 0, 0);
        const QString value = line.section(u'=', 1);
        if (key == u"language")
            result.language = value;
        else if (key == u"window")
            result.window = value;
        else if (key == u"qt")
            result.qt = value;
        else if (key == u"direction")
            result.direction = value;
    }
    return result;
}

} // namespace

void TestLanguageChoice::first_listed_language_the_program_has_wins_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("language"); // how the loaded translation names it; empty: none
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("right_to_left");

    const auto row = [](const char* name, QStringList settings, const char* language,
                        bool english = false, bool right_to_left = false) {
        QTest::newRow(name) << settings << QString::fromLatin1(language) << english
                            << right_to_left;
    };
    row("LANG=C", {"LANG=C"}, "", true);
    row("nothing set", {}, "", true);
    row("LANG=C.UTF-8", {"LANG=C.UTF-8"}, "", true);
    row("a language the program lacks", {"LANG=ru_RU.UTF-8"}, "", true);
    row("LANG=de_DE", {"LANG=de_DE.UTF-8"}, "de");
    row("de_AT finds German", {"LANG=de_AT.UTF-8"}, "de");
    row("LANG=fr_CA", {"LANG=fr_CA.UTF-8"}, "fr");
    row("LANG=es_MX", {"LANG=es_MX.UTF-8"}, "es");
    row("LANG=it_IT", {"LANG=it_IT.UTF-8"}, "it");
    row("LANG=pt_BR", {"LANG=pt_BR.UTF-8"}, "pt_BR");
    row("LANG=ja_JP", {"LANG=ja_JP.UTF-8"}, "ja");
    row("LANG=zh_CN", {"LANG=zh_CN.UTF-8"}, "zh_CN");
    row("LANG=ar_EG lays out right to left", {"LANG=ar_EG.UTF-8"}, "ar", false, true);
    row("LC_MESSAGES over LANG", {"LANG=de_DE.UTF-8", "LC_MESSAGES=it_IT.UTF-8"}, "it");
    row("LC_ALL over LC_MESSAGES", {"LC_MESSAGES=it_IT.UTF-8", "LC_ALL=es_ES.UTF-8"}, "es");
    row("LANGUAGE over LANG", {"LANG=de_DE.UTF-8", "LANGUAGE=fr_FR"}, "fr");
    // Russian is passed over, as the program lacks it, Japanese is taken, and French and the
    // German of LANG are never reached.
    row("the first in LANGUAGE the program has", {"LANG=de_DE.UTF-8", "LANGUAGE=ru:ja:fr"}, "ja");
    // Here a translation named "en" is expected to load, unlike the rows above where English shows
    // because none did.
    row("English listed before German", {"LANG=de_DE.UTF-8", "LANGUAGE=en_GB:de"}, "en", true);
}

void TestLanguageChoice::first_listed_language_the_program_has_wins()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, language);
    QFETCH(bool, english);
    QFETCH(bool, right_to_left);

    const Probe chosen = probe(settings);
    QVERIFY2(!chosen.window.isEmpty(), "the probe did not run");
    if (language.isEmpty())
        QCOMPARE(chosen.language, QString());
    else // "de_DE" or "de": a translation names its language as its translator set it
        QVERIFY2(chosen.language == language || chosen.language.startsWith(language + u'_'),
                 qPrintable(chosen.language));
    if (english) {
        QCOMPARE(chosen.window, QStringLiteral("Add Files"));
        QCOMPARE(chosen.qt, QStringLiteral("Cancel"));
    } else {
        // Only a difference from the English text is asked for, so a translation can be reworded
        // without touching this test.
        QVERIFY2(chosen.window != u"Add Files", qPrintable(chosen.window));
        // Qt's own texts come in the same language.
        QVERIFY2(chosen.qt != u"Cancel", qPrintable(chosen.qt));
    }
    QCOMPARE(chosen.direction,
             right_to_left ? QStringLiteral("right-to-left") : QStringLiteral("left-to-right"));
}

QTEST_GUILESS_MAIN(TestLanguageChoice)
#include "tst_language_choice.moc"
