#include "ui/encoder_window.h"

#include "batch/batch_plan.h"
#include "batch/output_clashes.h"
#include "batch/result_line.h"
#include "ui/file_list_feeder.h"
#include "ui/file_states.h"
#include "ui/log_lines.h"
#include "ui/path_direction.h"
#include "ui/when_done_box.h"
#include "ui/window_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The bar's steps while it shows a share of the batch.
constexpr int SHARE_STEPS = 1000;

} // namespace

EncoderWindow::EncoderWindow()
{
    init_ui();
}

EncoderWindow::~EncoderWindow()
{
    stop_batch_for_quit();
    // The list empties itself as the widgets go, after the batch has gone.
    disconnect(file_list->model(), nullptr, this, nullptr);
}

void EncoderWindow::set_desktop(BatchDesktop* batch_desktop)
{
    desktop = batch_desktop;
    if (desktop != nullptr) {
        desktop->ask_power_abilities([window = QPointer(this)](const PowerAbilities& abilities) {
            if (window)
                offer_power_choices(*window->when_done_combo, abilities);
        });
    }
}

void EncoderWindow::set_batch_pace(const BatchRun::Pace& pace)
{
    batch_pace = pace;
}

void EncoderWindow::set_output_folder(const QString& folder)
{
    output_dir = folder;
    output_dir_label->setText(shown_path(folder, layoutDirection()));
}

void EncoderWindow::set_dimensions(int width, int height)
{
    width_spin->setValue(width);
    height_spin->setValue(height);
}

void EncoderWindow::update_codec_options()
{
    const bool audio_only = audio_only_check->isChecked();
    video_group->setVisible(!audio_only);

    const QString format = format_combo->currentText();
    // setCurrentText and setChecked signal only a real change; that ends the nested run that
    // the "mp3" tick starts after one level.
    const FormatCodecs codecs = codecs_for_format(format);
    if (!codecs.audio_codec.isEmpty())
        audio_codec_combo->setCurrentText(codecs.audio_codec);
    if (codecs.audio_only)
        audio_only_check->setChecked(true);
    if (!codecs.video_codec.isEmpty())
        video_codec_combo->setCurrentText(codecs.video_codec);
}

void EncoderWindow::update_bit_depth_options()
{
    const QString codec = audio_codec_combo->currentText();
    bit_depth_combo->setEnabled(codec.startsWith(u"pcm_") || codec == u"flac");
}

void EncoderWindow::add_files()
{
    append_files(
        QFileDialog::getOpenFileNames(this, SELECT_FILES_TITLE, QString(), media_filter()));
}

void EncoderWindow::add_folder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, SELECT_INPUT_DIR_TITLE);
    if (!folder.isEmpty())
        add_input_files({folder});
}

void EncoderWindow::append_files(const QStringList& paths)
{
    file_list_feeder->add_files(paths);
}

void EncoderWindow::add_input_files(const QStringList& paths)
{
    file_list_feeder->add_paths(paths);
}

void EncoderWindow::remove_files()
{
    // Each row is looked up as its entry goes, so earlier removals never shift a later one.
    const QList<QListWidgetItem*> selected = file_list->selectedItems();
    for (QListWidgetItem* item : selected)
        delete file_list->takeItem(file_list->row(item));
}

void EncoderWindow::clear_files()
{
    file_list_feeder->stop();
    file_list->clear();
}

void EncoderWindow::select_output_dir()
{
    const QString folder = QFileDialog::getExistingDirectory(this, SELECT_DIR_TITLE);
    if (!folder.isEmpty())
        set_output_folder(folder);
}

EncodingJob EncoderWindow::shared_settings() const
{
    const bool audio_only = audio_only_check->isChecked();
    const auto positive = [](int value) { return value > 0 ? std::optional(value) : std::nullopt; };

    EncodingJob shared{};
    shared.format = format_combo->currentText();
    shared.audio_codec = audio_codec_combo->currentText();
    if (!audio_only) {
        shared.video_codec = video_codec_combo->currentText();
        shared.video_bitrate = QString::number(video_bitrate_spin->value()) + u'k';
    }
    shared.audio_bitrate = QString::number(audio_bitrate_spin->value()) + u'k';
    shared.sample_rate = sample_rate_combo->currentText();
    shared.bit_depth = bit_depth_combo->currentText();
    shared.video_width = positive(width_spin->value());
    shared.video_height = positive(height_spin->value());
    if (fps_combo->currentText() != ORIGINAL.text())
        shared.video_fps = fps_combo->currentText();
    shared.audio_only = audio_only;
    return shared;
}

QList<EncodingJob> EncoderWindow::build_jobs() const
{
    const EncodingJob shared = shared_settings();
    QList<ListEntry> entries;
    entries.reserve(file_list->count());
    for (int row = 0; row < file_list->count(); ++row) {
        const QListWidgetItem* item = file_list->item(row);
        entries.append({item->text(), item->data(SOURCE_FOLDER_ROLE).toString()});
    }
    return plan_jobs(shared, entries, output_dir);
}

void EncoderWindow::start_encoding()
{
    // A batch takes the whole list: while folders are still being read, it starts once their
    // files are all in.
    if (file_list_feeder->is_busy()) {
        file_list_feeder->when_listed([this] { start_encoding(); });
        status_before_wait = status_label->text();
        status_label->setText(WAITING_FOR_LIST_STATUS);
        encode_btn->setEnabled(false);
        cancel_btn->setEnabled(true);
        return;
    }
    if (file_list->count() == 0) {
        QMessageBox::warning(this, NO_FILES_TITLE, NO_FILES_TEXT);
        return;
    }

    // With "-y", an output that is an input or another entry's output would destroy it
    // silently; refused before anything changes, the window stays as it was.
    QList<EncodingJob> jobs = build_jobs();
    if (const QList<OutputClash> clashes = find_output_clashes(jobs); !clashes.isEmpty()) {
        warn_about_clashes(clashes);
        return;
    }
    // The previous batch ended before "Start Encoding" came back.
    const BatchChoices choices{output_dir, ExistingOutputs(existing_outputs_combo->currentIndex()),
                               files_at_once_spin->value(), keep_metadata_check->isChecked(),
                               replaygain_check->isChecked()};
    batch = std::make_unique<BatchRun>(
        std::move(jobs), choices, desktop, [this] { return isActiveWindow(); }, batch_pace);
    const int total = batch->total();

    progress_bar->setMaximum(total);
    progress_bar->setValue(0);
    log_text->clear();
    encode_btn->setEnabled(false);
    cancel_btn->setEnabled(true);
    append_log(START_LINE.text(total));
    append_log(SLOW_NOTE_LINE);

    connect(batch.get(), &BatchRun::file_line_changed, this,
            [this](const QString& line) { show_file_line(line, false); });
    connect(batch.get(), &BatchRun::batch_line_changed, batch_progress_label, &QLabel::setText);
    // With several at once the bar shows the batch's share, as the line beside it says it,
    // rather than files done: a long file running beside short ones would hold it still.
    connect(batch.get(), &BatchRun::batch_progress_changed, this, [this](double fraction) {
        if (!batch || !batch->runs_several())
            return;
        progress_bar->setMaximum(SHARE_STEPS);
        progress_bar->setValue(static_cast<int>(fraction * SHARE_STEPS));
    });
    connect(batch.get(), &BatchRun::paused_changed, this, [this](bool paused) {
        pause_btn->setText(paused ? RESUME_TEXT : PAUSE_TEXT);
        if (!paused)
            close_room_box();
    });
    connect(
        batch.get(), &BatchRun::out_of_room, this,
        [this](int, const QString& title, const QString& text) { show_out_of_room(title, text); });
    file_marks->begin(total);
    connect(batch.get(), &BatchRun::file_share_changed, file_marks, &FileStateMarks::show_share);
    connect(batch.get(), &BatchRun::file_note, file_marks, &FileStateMarks::add_note);
    connect(batch.get(), &BatchRun::file_state_changed, this,
            [this](int index, FileState state, const QString& message, const QString& cause) {
                file_marks->show(index, state, message, cause, batch->jobs().at(index).output_file);
            });
    const bool started = batch->start([this](EncodingThread& worker) {
        connect(&worker, &EncodingThread::job_started, this, &EncoderWindow::on_job_started);
        connect(&worker, &EncodingThread::job_complete, this, &EncoderWindow::on_job_complete);
        connect(&worker, &EncodingThread::all_complete, this, &EncoderWindow::on_all_complete);
        connect(&worker, &QThread::finished, this, &EncoderWindow::on_encoding_finished);
    });
    if (!started)
        give_up_start();
    else
        pause_btn->setEnabled(true);
}

void EncoderWindow::give_up_start()
{
    append_log(NO_WORKER_LINE);
    encode_btn->setEnabled(true);
    cancel_btn->setEnabled(false);
    status_label->setText(NO_WORKER_STATUS);
}

void EncoderWindow::cancel_encoding()
{
    if (file_list_feeder->forget_waiting_start()) {
        status_label->setText(status_before_wait);
        encode_btn->setEnabled(true);
        cancel_btn->setEnabled(false);
        return;
    }
    if (!batch || !batch->is_running())
        return;
    append_log(CANCELLING_LINE);
    batch->cancel();
    cancel_btn->setEnabled(false);
    pause_btn->setEnabled(false);
}

void EncoderWindow::on_job_started(int current, int total, const QString& filename)
{
    // With several at once the bar keeps counting the files done: busy between them, it would
    // flicker.
    if (!batch || !batch->runs_several()) {
        progress_bar->setMaximum(0);
        progress_bar->setMinimum(0);
    }
    const QString name = shown_path(filename, layoutDirection());
    status_label->setText(ENCODING_STATUS.arg(current).arg(total).arg(name));
    append_log(STARTING_FILE_LINE.arg(current).arg(total).arg(name));
    process_pending_events();
}

void EncoderWindow::on_job_complete(const QString& output_file, bool success,
                                    const QString& message, int completed)
{
    const int total = batch ? batch->total() : 0;
    append_log(result_line(
        success, shown_path(QFileInfo(output_file).fileName(), layoutDirection()), message));
    append_log(COMPLETED_LINE.arg(completed).arg(total));
    if (!batch || !batch->runs_several()) {
        progress_bar->setMaximum(total);
        progress_bar->setValue(completed);
    }
    process_pending_events();
}

void EncoderWindow::on_all_complete()
{
    const int total = batch ? batch->total() : 0;
    progress_bar->setMaximum(total);
    progress_bar->setValue(total);
}

void EncoderWindow::forget_batch_summary()
{
    if (!batch || !batch->is_running())
        batch_progress_label->clear();
}

void EncoderWindow::show_file_line(const QString& line, bool from_reading)
{
    // While a folder is read, the file line says how far that has got; the batch line goes on.
    if (from_reading || !file_list_feeder->is_busy())
        file_progress_label->setText(line);
}

void EncoderWindow::on_encoding_finished()
{
    encode_btn->setEnabled(true);
    cancel_btn->setEnabled(false);
    status_label->setText(COMPLETE_STATUS);
    pause_btn->setEnabled(false);
    pause_btn->setText(PAUSE_TEXT);
    close_room_box();
    // The choice belongs to the batch that has just ended, and is looked at only now.
    const WhenDone action = batch->action_due(WhenDone(when_done_combo->currentIndex()));
    when_done_combo->setCurrentIndex(static_cast<int>(WhenDone::Nothing));
    if (action == WhenDone::Nothing)
        QMessageBox::information(this, COMPLETE_TITLE, COMPLETE_TEXT);
    else
        carry_out_when_done(action, batch_pace.when_done_delay, this, desktop);
}

void EncoderWindow::append_log(const QString& line)
{
    append_log_line(*log_text, line);
}

void EncoderWindow::process_pending_events()
{
    // A notification handled inside this call would otherwise process events again, nested:
    // with a fast worker every queued notification adds a level, so the stack grows with the
    // batch and timers and painting starve until the whole backlog is through. The outer
    // call's loop handles the pending events in the same order.
    if (processing_events)
        return;
    processing_events = true;
    QApplication::processEvents();
    processing_events = false;
}

void EncoderWindow::stop_batch_for_quit()
{
    if (batch)
        batch->stop_for_quit();
}
