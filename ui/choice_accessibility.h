#pragma once

class QComboBox;

// Tells screen readers which choices of `combo` are unavailable: Qt 6.4 reports every entry of
// a combo box's list as enabled, even one greyed out (its item without Qt::ItemIsEnabled).
// Call before the combo box is shown.
void tell_unavailable_choices(QComboBox& combo);
