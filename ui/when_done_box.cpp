/*
 * Runs the end of a batch: a modal box counts down to the chosen action, which follows only if
 * nobody stops it. carry_out_when_done blocks in count_down_to and acts on its true result, so a
 * stopped countdown leaves window and desktop alone. Separately, offer_power_choices enables or
 * disables a combo's power entries by what the session may do.
 */
#include "ui/when_done_box.h"

#include "batch/batch_desktop.h"
#include "ui/window_texts.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

namespace {

QString counting_text(WhenDone action)
{
    switch (action) {
    case WhenDone::Quit:
        return QUITTING_IN_TEXT;
    case WhenDone::Suspend:
        return SUSPENDING_IN_TEXT;
    case WhenDone::PowerOff:
    case WhenDone::Nothing:
        break;
    }
    return POWERING_OFF_IN_TEXT;
}

} // namespace

bool count_down_to(WhenDone action, std::chrono::seconds delay, QWidget* parent)
{
    QMessageBox box(QMessageBox::Information, COMPLETE_TITLE, COMPLETE_TEXT, QMessageBox::Cancel,
                    parent);
    auto* cancel = qobject_cast<QPushButton*>(box.button(QMessageBox::Cancel));
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    qint64 left = delay.count();
    const QString text = counting_text(action);
    box.setInformativeText(text.arg(left));
    // Only the timer sets this, so closing the box in another way counts as stopping it.
    bool ran_out = false;
    // The box's child, so that tests find it, read its pace and tick it themselves.
    QTimer tick(&box);
    tick.setObjectName(QStringLiteral("countdown_tick"));
    tick.setInterval(1000);
    // A delay of 3 shows 3, 2, 1 and closes on the third tick; zero or less closes on the first.
    // The captured locals outlive the ticks because exec() blocks until the box closes.
    QObject::connect(&tick, &QTimer::timeout, &box, [&] {
        if (--left > 0) {
            box.setInformativeText(text.arg(left));
            return;
        }
        ran_out = true;
        box.done(QMessageBox::Ok);
    });
    tick.start();
    cancel->setFocus();
    box.exec();
    return ran_out;
}

void carry_out_when_done(WhenDone action, std::chrono::seconds delay, QWidget* window,
                         BatchDesktop* desktop)
{
    if (!count_down_to(action, delay, window))
        return;
    if (action == WhenDone::Quit)
        window->close();
    else if (desktop != nullptr)
        desktop->carry_out(action == WhenDone::Suspend ? PowerAction::Suspend
                                                       : PowerAction::PowerOff);
}

void offer_power_choices(QComboBox& choices, const PowerAbilities& abilities)
{
    auto* model = qobject_cast<QStandardItemModel*>(choices.model());
    const struct
    {
        WhenDone action;
        bool may;
        const QString& why_not;
    } offers[] = {{WhenDone::Suspend, abilities.suspend, CANNOT_SUSPEND_TIP},
                  {WhenDone::PowerOff, abilities.power_off, CANNOT_POWER_OFF_TIP}};
    for (const auto& offer : offers) {
        // The enum's value is the row number, so the combo must already be filled in WhenDone's
        // order.
        QStandardItem* choice = model->item(static_cast<int>(offer.action));
        choice->setEnabled(offer.may);
        choice->setToolTip(offer.may ? QString() : offer.why_not);
    }
}
