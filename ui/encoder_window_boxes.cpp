// The window's boxes that tell of something beside the batch's own lines: folders that could not
// be read, clashing outputs, a full output disk, a last batch cut short.

#include "batch/output_clashes.h"
#include "ui/encoder_window.h"
#include "ui/window_texts.h"

#include <QMessageBox>

void EncoderWindow::show_reading_problems(const QStringList& unreadable_folders,
                                          const QStringList& bad_names)
{
    // Not modal to the program: the reading may end in the middle of anything.
    auto* box = new QMessageBox(QMessageBox::Warning, READING_PROBLEMS_TITLE,
                                reading_problems_text(unreadable_folders, bad_names),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QMessageBox* EncoderWindow::show_box(const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    return box;
}

void EncoderWindow::show_out_of_room(const QString& title, const QString& text)
{
    // Files failing side by side on the same full disk say it again: one box tells it.
    if (room_box) {
        room_box->setWindowTitle(title);
        room_box->setText(text);
        room_box->show();
        return;
    }
    room_box = show_box(title, text);
    room_box->setObjectName(QStringLiteral("out_of_room_box"));
}

void EncoderWindow::close_room_box()
{
    if (room_box)
        room_box->close();
}

void EncoderWindow::warn_about_clashes(const QList<OutputClash>& clashes)
{
    QMessageBox::warning(this, CLASH_TITLE, clash_warning_text(clashes));
}

void EncoderWindow::tell_cut_short(const QStringList& removed_files)
{
    if (removed_files.isEmpty())
        return;
    show_box(CUT_SHORT_TITLE, cut_short_text(removed_files))
        ->setObjectName(QStringLiteral("cut_short_box"));
}
