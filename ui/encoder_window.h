#pragma once

#include "batch_desktop.h"
#include "batch_estimate.h"
#include "batch_progress_text.h"
#include "encoding_job.h"
#include "encoding_thread.h"
#include "file_progress_text.h"
#include "media_duration.h"

#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class FileListFeeder;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QVBoxLayout;
struct OutputClash;

// Where the output of one input goes: its stem, "_encoded." and the format, in the chosen
// folder or beside the input, in the platform's native separators. An input read from a
// source folder keeps its place below that folder's name inside the chosen folder.
QString output_path_for(const QString& input_file, const QString& format,
                        const std::optional<QString>& output_dir,
                        const QString& source_folder = QString());

// The only window: the input list, the settings controls (which are the settings store), and
// the start, cancel and progress display of one batch at a time.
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

    // One job per list entry, from the controls as they are now, hidden or disabled ones too.
    QList<EncodingJob> build_jobs() const;

    // Appends paths as "Add Files" would, each folder replaced by the media files inside it,
    // which join the list as they are read.
    void add_input_files(const QStringList& paths);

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
    void on_job_progress(int current, double fraction, qint64 seconds_left);
    void on_duration_read(int index, double seconds);

private:
    Q_DISABLE_COPY_MOVE(EncoderWindow)

    // Tests and the benchmark look at the controls and the batch state directly.
    friend class TestEncoderWindow;
    friend class TestWindowBatch;
    friend class TestWindowRealFfmpeg;
    friend class BenchWindowBatch;
    friend class BenchStartBatch;
    friend class TestHostileInputs;
    friend class TestFolderTrees;
    friend class BenchFolderReading;
    friend class TestWindowBatchProgress;

    void init_ui();
    void name_controls();
    void name_unlabelled_controls();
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
    void clear_file_progress();
    void process_pending_events();
    void stop_batch_for_quit();
    void warn_about_clashes(const QList<OutputClash>& clashes);
    void give_up_start();
    void follow_batch(int total);
    void show_batch_progress();
    void stop_following_batch(bool tell_user);

    // Declared first so that it is destroyed last: its destructor cancels the batch and waits
    // for the thread while the rest of the window still exists. Its queued notifications die
    // with the window, which drops posted events of a destroyed receiver.
    std::unique_ptr<EncodingThread> encoding_thread;
    QList<EncodingJob> jobs;
    // Each batch's per-file limit; only tests shorten it.
    std::chrono::milliseconds job_time_limit = EncodingThread::DEFAULT_TIME_LIMIT;
    // How fast the inputs' lengths are read; only tests change it.
    DurationReader::Pace duration_pace;
    // Starts each batch's worker; only tests replace it, to see a thread that cannot start.
    std::function<void(QThread&)> start_worker = [](QThread& worker) { worker.start(); };

    QListWidget* file_list = nullptr;
    FileListFeeder* file_list_feeder = nullptr;
    QComboBox* format_combo = nullptr;
    QCheckBox* audio_only_check = nullptr;
    QComboBox* audio_codec_combo = nullptr;
    QComboBox* bit_depth_combo = nullptr;
    QComboBox* sample_rate_combo = nullptr;
    QSpinBox* audio_bitrate_spin = nullptr;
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
    std::optional<QString> output_dir;
    bool processing_events = false;
    // Since the running file's job_started reached the window.
    QElapsedTimer file_clock;
    FileProgressText file_progress_text;

    // The batch line and what the desktop hears, beside the specified display. The lengths of
    // the inputs are read while the batch runs; one sent just before its reader stopped may
    // still arrive, so each carries its batch's number.
    std::unique_ptr<DurationReader> duration_reader;
    int batch_number = 0;
    int running_file = 0; // from 1, once the batch's first job_started has come
    QElapsedTimer batch_clock;
    BatchEstimate batch_estimate;
    BatchProgressText batch_progress_text;
    BatchDesktop* desktop = nullptr;
    bool desktop_has_batch = false;
    BatchOutcome outcome;
};
