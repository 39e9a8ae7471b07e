#pragma once

#include "batch/batch_outcome.h"
#include "common/translated_text.h"

#include <QString>
#include <QtGlobal>

// What the desktop shows of a batch, kept together so it reads as the user sees it.

// The title of the notification at a batch's end.
inline constexpr TranslatedText FINISHED_SUMMARY{
    QT_TRANSLATE_NOOP("Quillmoth", "Conversion finished")};

// Why the computer stays awake: "Converting 120 files".
QString inhibit_reason(int files);
// The counts of a finished batch: "118 converted, 2 failed", "3 converted, cancelled".
QString finished_body(const BatchOutcome& outcome);
// How the desktop portal knows the window that asks: "x11:" and its X11 id in hex; empty for
// none (on Wayland a window is named by a handle that Qt 6.4 cannot export).
QString portal_window_id(quintptr x11_window);
