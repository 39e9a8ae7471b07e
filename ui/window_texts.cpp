#include "window_texts.h"

#include "output_clashes.h"

#include <QDir>

#include <algorithm>

namespace {

constexpr qsizetype CLASHES_NAMED = 5;

} // namespace

QString clash_warning_text(const QList<OutputClash>& clashes)
{
    QStringList lines;
    for (const OutputClash& clash : clashes.first(std::min(clashes.size(), CLASHES_NAMED))) {
        const QString output = QDir::toNativeSeparators(clash.output_file);
        const QString input = QDir::toNativeSeparators(clash.input_file);
        const QString other = QDir::toNativeSeparators(clash.other_file);
        lines.append(clash.kind == OutputClash::Kind::OverwritesInput
                         ? CLASH_OVERWRITES_INPUT.arg(output, other)
                         : CLASH_SHARED_OUTPUT.arg(output, other, input));
    }
    if (clashes.size() > CLASHES_NAMED)
        lines.append(CLASH_MORE.arg(clashes.size() - CLASHES_NAMED));
    return CLASH_TEXT.arg(QString::number(clashes.size()), lines.join(u'\n'));
}
