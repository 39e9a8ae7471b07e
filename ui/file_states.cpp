#include "file_states.h"

#include "translated_text.h"

#include <QApplication>
#include <QIcon>
#include <QListWidget>
#include <QMap>
#include <QStyle>

namespace {

// An entry's state, as its tooltip and a screen reader give it.
constexpr TranslatedText WAITING = QT_TRANSLATE_NOOP3("Quillmoth", "Waiting", "a file's state");
constexpr TranslatedText CONVERTING =
    QT_TRANSLATE_NOOP3("Quillmoth", "Converting", "a file's state");
constexpr TranslatedText CONVERTED = QT_TRANSLATE_NOOP3("Quillmoth", "Converted", "a file's state");
constexpr TranslatedText SKIPPED = QT_TRANSLATE_NOOP3("Quillmoth", "Skipped", "a file's state");
constexpr TranslatedText CANCELLED = QT_TRANSLATE_NOOP3("Quillmoth", "Cancelled", "a file's state");
constexpr TranslatedText FAILED = QT_TRANSLATE_NOOP3("Quillmoth", "Failed: %1", "a file's state");
constexpr TranslatedText NOT_CONVERTED =
    QT_TRANSLATE_NOOP3("Quillmoth", "Not converted", "a file's state, after a cancel");

QString description(FileState state, const QString& message, const QString& cause)
{
    switch (state) {
    case FileState::Waiting:
        return WAITING;
    case FileState::Converting:
        return CONVERTING;
    case FileState::Converted:
        return CONVERTED;
    case FileState::Skipped:
        return SKIPPED;
    case FileState::Cancelled:
        return CANCELLED;
    case FileState::NotConverted:
        return NOT_CONVERTED;
    case FileState::Failed:
        break;
    }
    if (!cause.isEmpty())
        return FAILED.arg(cause);
    const QStringList lines = message.split(u'\n', Qt::SkipEmptyParts);
    return FAILED.arg(lines.isEmpty() ? QString() : lines.constLast().trimmed());
}

QIcon icon(FileState state)
{
    const auto themed = [](const char* name, QStyle::StandardPixmap fallback) {
        return QIcon::fromTheme(QLatin1String(name), QApplication::style()->standardIcon(fallback));
    };
    // Made once each: the theme is looked up on the first use.
    static const QIcon icons[] = {
        themed("document-open-recent", QStyle::SP_FileIcon),
        themed("media-playback-start", QStyle::SP_MediaPlay),
        themed("emblem-ok", QStyle::SP_DialogApplyButton),
        themed("media-skip-forward", QStyle::SP_MediaSkipForward),
        themed("process-stop", QStyle::SP_BrowserStop),
        themed("dialog-error", QStyle::SP_MessageBoxCritical),
        themed("media-playback-stop", QStyle::SP_MediaStop),
    };
    return icons[static_cast<int>(state)];
}

} // namespace

FileStateMarks::FileStateMarks(QListWidget* list) : QObject(list), list(list)
{
    QAbstractItemModel* model = list->model();
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                for (int row = first; row <= last; ++row)
                    forget(this->list->item(row));
            });
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        items.fill(nullptr);
        position.clear();
    });
}

void FileStateMarks::forget(QListWidgetItem* item)
{
    const auto found = position.constFind(item);
    if (found == position.cend())
        return;
    items[found.value()] = nullptr;
    position.erase(found);
}

void FileStateMarks::begin(int rows)
{
    for (QListWidgetItem* item : std::as_const(items)) {
        if (item != nullptr)
            list->model()->setItemData(list->indexFromItem(item),
                                       {{Qt::DecorationRole, {}},
                                        {Qt::AccessibleDescriptionRole, {}},
                                        {Qt::ToolTipRole, {}}});
    }
    items.clear();
    position.clear();
    items.reserve(rows);
    position.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        QListWidgetItem* item = list->item(row);
        position.insert(item, row);
        items.append(item);
    }
}

void FileStateMarks::show(int index, FileState state, const QString& message, const QString& cause,
                          const QString& output_file)
{
    QListWidgetItem* item = items.value(index);
    if (item == nullptr)
        return;
    const QString said = description(state, message, cause);
    QStringList tip{message.isEmpty() ? said : message.trimmed(), output_file};
    if (!cause.isEmpty())
        tip.prepend(cause);
    // One change for the three: each change of its own makes the list look at the entry anew.
    QMap<int, QVariant> roles;
    roles.insert(Qt::DecorationRole, icon(state));
    roles.insert(Qt::AccessibleDescriptionRole, said);
    roles.insert(Qt::ToolTipRole, tip.join(u'\n'));
    list->model()->setItemData(list->indexFromItem(item), roles);
}
