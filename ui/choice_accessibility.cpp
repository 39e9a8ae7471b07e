#include "ui/choice_accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QPointer>

namespace {

// Marks a combo box's list whose entries speak for themselves.
constexpr char TELLS_UNAVAILABLE[] = "quillmoth_tells_unavailable_choices";

// One entry of the list, read from the model each time it is asked, so a choice greyed out
// later is told as such.
class ChoiceAccessible : public QAccessibleInterface
{
public:
    ChoiceAccessible(QAbstractItemView* view, int row) : view(view), row(row) {}

    bool isValid() const override { return view && index().isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view ? view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(view.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return index().data(Qt::DisplayRole).toString();
        // The tooltip of a greyed choice says why it is not offered.
        if (t == QAccessible::Description)
            return index().data(Qt::ToolTipRole).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect area = view->visualRect(index());
        return {view->viewport()->mapToGlobal(area.topLeft()), area.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const Qt::ItemFlags flags = index().flags();
        state.disabled = !flags.testFlag(Qt::ItemIsEnabled);
        state.selectable = flags.testFlag(Qt::ItemIsSelectable) && !state.disabled;
        state.focusable = state.selectable;
        state.selected = view->selectionModel() && view->selectionModel()->isSelected(index());
        state.focused = view->currentIndex() == index();
        state.invisible = !view->isVisible();
        return state;
    }

    int row_number() const { return row; }

private:
    QModelIndex index() const { return view->model()->index(row, 0, view->rootIndex()); }

    QPointer<QAbstractItemView> view;
    int row;
};

// The list itself; its entries are kept for as long as it is, as Qt keeps its own.
class ChoiceListAccessible : public QAccessibleWidget
{
public:
    explicit ChoiceListAccessible(QAbstractItemView* view)
        : QAccessibleWidget(view, QAccessible::List)
    {}
    ~ChoiceListAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(entries))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        return list()->model() ? list()->model()->rowCount(list()->rootIndex()) : 0;
    }
    QAccessibleInterface* child(int row) const override
    {
        if (row < 0 || row >= childCount())
            return nullptr;
        if (const auto found = entries.constFind(row); found != entries.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* entry = new ChoiceAccessible(list(), row);
        entries.insert(row, QAccessible::registerAccessibleInterface(entry));
        return entry;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* entry = dynamic_cast<const ChoiceAccessible*>(child);
        return entry ? entry->row_number() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex at = list()->indexAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? child(at.row()) : nullptr;
    }

private:
    QAbstractItemView* list() const { return static_cast<QAbstractItemView*>(widget()); }

    mutable QHash<int, QAccessible::Id> entries;
};

QAccessibleInterface* choice_list_factory(const QString&, QObject* object)
{
    auto* view = qobject_cast<QAbstractItemView*>(object);
    if (view == nullptr || !view->property(TELLS_UNAVAILABLE).toBool())
        return nullptr;
    return new ChoiceListAccessible(view);
}

} // namespace

void tell_unavailable_choices(QComboBox& combo)
{
    static const bool installed = [] {
        QAccessible::installFactory(choice_list_factory);
        return true;
    }();
    Q_UNUSED(installed);
    QAbstractItemView* list = combo.view();
    list->setProperty(TELLS_UNAVAILABLE, true);
    // With a screen reader on, Qt makes and keeps the list's own interface as the list is
    // made, before it could be marked, and never asks the factory again: ours takes its place.
    // Nothing has shown the list yet, so no screen reader holds the one that goes.
    QAccessibleInterface* kept = QAccessible::queryAccessibleInterface(list);
    if (kept != nullptr && dynamic_cast<ChoiceListAccessible*>(kept) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(kept));
}
