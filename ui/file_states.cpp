#include "ui/file_states.h"

#include "common/translated_text.h"
#include "ui/path_direction.h"

#include <QApplication>
#include <QIcon>
#include <QListWidget>
#include <QMap>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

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
constexpr TranslatedText CONVERTING_SHARE =
    QT_TRANSLATE_NOOP3("Quillmoth", "Converting, %1%", "a file's state with its share done");

// Where an entry keeps its share done, 0..1, while it converts beside others.
constexpr int SHARE_ROLE = Qt::UserRole + 2;

// Paints an entry as usual, and a running entry's share done as a bar along its foot.
class ShareDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The entry's text is its input path, which the batch reads back: only its display is
    // isolated in a right-to-left list.
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        const auto* list = qobject_cast<const QWidget*>(parent());
        return shown_path(QStyledItemDelegate::displayText(value, locale),
                          list ? list->layoutDirection() : Qt::LeftToRight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant share = index.data(SHARE_ROLE);
        if (!share.isValid())
            return;
        QRect bar = option.rect.adjusted(2, 0, -2, 0);
        bar.setTop(bar.bottom() - 2);
        bar.setWidth(static_cast<int>(bar.width() * std::clamp(share.toDouble(), 0.0, 1.0)));
        painter->fillRect(bar, option.palette.highlight());
    }
};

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
    list->setItemDelegate(new ShareDelegate(list));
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
    // Entries that joined the list after begin() are not in the batch and need no forgetting.
    const auto found = position.constFind(item);
    if (found == position.cend())
        return;
    // The slot stays, or later jobs would mark the wrong entries: with A, B and C, removing B
    // leaves A, null, C, and show(2) still reaches C.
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
                                        {Qt::ToolTipRole, {}},
                                        {SHARE_ROLE, {}}});
    }
    items.clear();
    position.clear();
    notes.clear();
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
    if (const QString note = notes.value(index); !note.isEmpty())
        tip << note;
    // One change for the three: each change of its own makes the list look at the entry anew.
    QMap<int, QVariant> roles;
    roles.insert(Qt::DecorationRole, icon(state));
    roles.insert(Qt::AccessibleDescriptionRole, said);
    roles.insert(Qt::ToolTipRole, tip.join(u'\n'));
    // setItemData keeps what it is not given: a share goes with its entry's next state.
    if (state != FileState::Converting)
        roles.insert(SHARE_ROLE, QVariant());
    list->model()->setItemData(list->indexFromItem(item), roles);
}

void FileStateMarks::show_share(int index, double fraction)
{
    QListWidgetItem* item = items.value(index);
    if (item == nullptr || fraction < 0)
        return;
    // Rounded down, as the progress lines are, so that 100% is never said before the end.
    const int percent = static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100));
    QMap<int, QVariant> roles;
    roles.insert(Qt::AccessibleDescriptionRole, CONVERTING_SHARE.arg(percent));
    roles.insert(SHARE_ROLE, fraction);
    list->model()->setItemData(list->indexFromItem(item), roles);
}

void FileStateMarks::add_note(int index, const QString& note)
{
    QString& kept = notes[index];
    kept = kept.isEmpty() ? note : kept + u'\n' + note;
    // A note about an album may come once the entry has shown its end.
    QListWidgetItem* item = items.value(index);
    if (item != nullptr && !item->toolTip().isEmpty())
        item->setToolTip(item->toolTip() + u'\n' + note);
}
