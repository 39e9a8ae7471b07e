#pragma once

#include "batch/batch_desktop.h"
#include "batch/batch_run.h"
#include "encoding/encoding_job.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class FileListFeeder;
class FileStateMarks;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QVBoxLayout;
class SettingsProbe;
struct OutputClash;

// The only window: the input list, the settings controls (which are the settings store), and
// the start, cancel and progress display of one batch at a time, which a BatchRun runs.
class EncoderWindow : public QMainWindow
{
    Q_OBJECT

public:
    EncoderWindow();
    // Ends a running batch first, as closing the program does.
    ~EncoderWindow() override;

    // The desktop that hears of each batch from now on; null for none. It must outlive the
    // window.
    void set_desktop(BatchDesktop* batch_desktop);
    // How the next batches run; only tests change it.
    void set_batch_pace(const BatchRun::Pace& pace);
    // The folder every output goes into from now on, as "Browse..." chooses it.
    void set_output_folder(const QString& folder);
    // The running or last batch; null before the first start.
    BatchRun* batch_run() const { return batch.get(); }

    // One job per list entry, from the controls as they are now, hidden or disabled ones too.
    QList<EncodingJob> build_jobs() const;
    // The settings every job shares, from the controls as they are now.
    EncodingJob shared_settings() const;

    // Appends paths as "Add Files" would, each folder replaced by the media files inside it,
    // which join the list as they are read.
    void add_input_files(const QStringList& paths);
    // A start that removed what a batch killed mid-file had left says so, in a box that does
    // not block the window; `removed_files` are the hidden files it removed.
    void tell_cut_short(const QStringList& removed_files);

public slots:
    void set_dimensions(int width, int height);
    void update_codec_options();
    void update_bit_depth_options();
    void add_files();
    void add_folder();
    void remove_files();
    void clear_files();
    void select_output_dir();
    void start_encoding();
    void cancel_encoding();
    void on_job_started(int current, int total, const QString& filename);
    void on_job_complete(const QString& output_file, bool success, const QString& message,
                         int completed);
    void on_all_complete();
    void on_encoding_finished();

private:
    Q_DISABLE_COPY_MOVE(EncoderWindow)

    void init_ui();
    void name_controls();
    void name_unlabelled_controls();
    void watch_settings();
    void build_header(QVBoxLayout* main_layout);
    void build_file_group(QVBoxLayout* main_layout);
    void build_settings(QVBoxLayout* main_layout);
    void build_audio_group(QVBoxLayout* settings_layout);
    void build_video_group(QVBoxLayout* settings_layout);
    void build_output_group(QVBoxLayout* main_layout);
    void build_encode_buttons(QVBoxLayout* main_layout);
    void build_progress_group(QVBoxLayout* main_layout);

    void append_files(const QStringList& paths);
    void append_log(const QString& line);
    // The one writer of the line under the status line: the folder being read, else the file.
    void show_file_line(const QString& line, bool from_reading);
    void process_pending_events();
    void stop_batch_for_quit();
    void warn_about_clashes(const QList<OutputClash>& clashes);
    void show_reading_problems(const QStringList& unreadable_folders, const QStringList& bad_names);
    void give_up_start();
    // A box that leaves the window usable, so that its Resume can be pressed.
    QMessageBox* show_box(const QString& title, const QString& text);
    void show_out_of_room(const QString& title, const QString& text);
    void close_room_box();
    void forget_batch_summary();

    // Declared first so that it is destroyed last: its destructor ends the batch while the
    // rest of the window still exists.
    std::unique_ptr<BatchRun> batch;
    BatchRun::Pace batch_pace;
    BatchDesktop* desktop = nullptr;

    QListWidget* file_list = nullptr;
    FileListFeeder* file_list_feeder = nullptr;
    QComboBox* format_combo = nullptr;
    QCheckBox* audio_only_check = nullptr;
    QComboBox* audio_codec_combo = nullptr;
    QComboBox* bit_depth_combo = nullptr;
    QComboBox* sample_rate_combo = nullptr;
    QSpinBox* audio_bitrate_spin = nullptr;
    QCheckBox* keep_metadata_check = nullptr; // read at the start only, never stored
    QCheckBox* replaygain_check = nullptr;    // read at the start only, never stored
    QGroupBox* video_group = nullptr;
    QComboBox* video_codec_combo = nullptr;
    QSpinBox* video_bitrate_spin = nullptr;
    QSpinBox* width_spin = nullptr;
    QSpinBox* height_spin = nullptr;
    QComboBox* fps_combo = nullptr;
    QLabel* output_dir_label = nullptr;
    QPushButton* encode_btn = nullptr;
    QPushButton* cancel_btn = nullptr;
    QProgressBar* progress_bar = nullptr;
    QLabel* status_label = nullptr;
    QLabel* file_progress_label = nullptr;
    QLabel* batch_progress_label = nullptr;
    QTextEdit* log_text = nullptr;
    QComboBox* existing_outputs_combo = nullptr;
    QSpinBox* files_at_once_spin = nullptr;
    QPushButton* pause_btn = nullptr;
    QComboBox* when_done_combo = nullptr;
    FileStateMarks* file_marks = nullptr;
    SettingsProbe* settings_probe = nullptr;
    QLabel* settings_problem_label = nullptr;
    std::optional<QString> output_dir;
    bool processing_events = false;
    // What a full output disk said, while its pause lasts.
    QPointer<QMessageBox> room_box;
    // The status line before a start that waits for folders being read.
    QString status_before_wait;
};
