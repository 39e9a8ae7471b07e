#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <span>
#include <utility>

// The context of the texts named as constants rather than written inside a class's tr().
inline constexpr char TEXTS_CONTEXT[] = "Quillmoth";

// A text the user sees, named once by its English source, which lupdate finds through the
// QT_TRANSLATE_NOOP around it; it is read in the user's language each time it is used, so
// a constant made before the translations are installed still comes out translated.
// QT_TRANSLATE_NOOP3 fills in a disambiguation where one English word needs two translations.
struct TranslatedText
{
    const char* source;
    const char* disambiguation = nullptr;

    QString text() const
    {
        return QCoreApplication::translate(TEXTS_CONTEXT, source, disambiguation);
    }
    // For a text marked with QT_TRANSLATE_N_NOOP: "%n" is the count, in the plural form the
    // user's language uses for it.
    QString text(int count) const
    {
        return QCoreApplication::translate(TEXTS_CONTEXT, source, disambiguation, count);
    }
    operator QString() const { return text(); }
    // Whether the user reads this text in a language other than its English source.
    bool translated() const { return text() != QString::fromUtf8(source); }
    template <typename... Args> QString arg(Args&&... args) const
    {
        return text().arg(std::forward<Args>(args)...);
    }
};

// An English pair for one and for many ("1 folder", "%n folders"): the second is a numerus text,
// so that a translation has every plural form its language has, while English keeps its words.
struct CountedText
{
    TranslatedText one;
    TranslatedText many;

    QString text(int count) const { return count == 1 ? one.text() : many.text(count); }
};

// A list of choices, as the user reads them.
inline QStringList texts_of(std::span<const TranslatedText> list)
{
    QStringList result;
    for (const TranslatedText& entry : list)
        result << entry.text();
    return result;
}
