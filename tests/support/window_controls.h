#pragma once

#include "ui/encoder_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>

#include <chrono>
#include <optional>

// A control of the window, found by its object name as an accessibility tool or a user's
// script would find it. A name that is gone ends the test run: every check after it would be
// meaningless.
template <typename T> T* find_control(const QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QLatin1String(name));
    if (found == nullptr)
        qFatal("the window has no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

// The window's controls that the tests and benches drive or read.
struct WindowControls
{
    explicit WindowControls(const QWidget& w)
        : file_list(find_control<QListWidget>(w, "file_list")),
          format_combo(find_control<QComboBox>(w, "format_combo")),
          audio_only_check(find_control<QCheckBox>(w, "audio_only_check")),
          audio_codec_combo(find_control<QComboBox>(w, "audio_codec_combo")),
          bit_depth_combo(find_control<QComboBox>(w, "bit_depth_combo")),
          sample_rate_combo(find_control<QComboBox>(w, "sample_rate_combo")),
          audio_bitrate_spin(find_control<QSpinBox>(w, "audio_bitrate_spin")),
          video_group(find_control<QGroupBox>(w, "video_group")),
          video_codec_combo(find_control<QComboBox>(w, "video_codec_combo")),
          video_bitrate_spin(find_control<QSpinBox>(w, "video_bitrate_spin")),
          width_spin(find_control<QSpinBox>(w, "width_spin")),
          height_spin(find_control<QSpinBox>(w, "height_spin")),
          fps_combo(find_control<QComboBox>(w, "fps_combo")),
          output_dir_label(find_control<QLabel>(w, "output_dir_label")),
          encode_btn(find_control<QPushButton>(w, "encode_btn")),
          cancel_btn(find_control<QPushButton>(w, "cancel_btn")),
          progress_bar(find_control<QProgressBar>(w, "progress_bar")),
          status_label(find_control<QLabel>(w, "status_label")),
          file_progress_label(find_control<QLabel>(w, "file_progress_label")),
          batch_progress_label(find_control<QLabel>(w, "batch_progress_label")),
          log_text(find_control<QTextEdit>(w, "log_text"))
    {}

    QListWidget* file_list;
    QComboBox* format_combo;
    QCheckBox* audio_only_check;
    QComboBox* audio_codec_combo;
    QComboBox* bit_depth_combo;
    QComboBox* sample_rate_combo;
    QSpinBox* audio_bitrate_spin;
    QGroupBox* video_group;
    QComboBox* video_codec_combo;
    QSpinBox* video_bitrate_spin;
    QSpinBox* width_spin;
    QSpinBox* height_spin;
    QComboBox* fps_combo;
    QLabel* output_dir_label;
    QPushButton* encode_btn;
    QPushButton* cancel_btn;
    QProgressBar* progress_bar;
    QLabel* status_label;
    QLabel* file_progress_label;
    QLabel* batch_progress_label;
    QTextEdit* log_text;
};

// The log's lines, top to bottom.
inline QStringList log_lines(const QTextEdit* log)
{
    return log->toPlainText().split(u'\n');
}

inline WindowControls controls(const QWidget& window)
{
    return WindowControls(window);
}

// A batch pace whose per-file limit is `limit`, all else as the program runs it.
inline BatchRun::Pace pace_with_limit(std::chrono::milliseconds limit)
{
    BatchRun::Pace pace;
    pace.job_time_limit = limit;
    return pace;
}

// The output folder the window would use now: none when outputs go beside their inputs.
inline std::optional<QString> chosen_output_folder(const EncoderWindow& window)
{
    auto* list = window.findChild<QListWidget*>(QStringLiteral("file_list"));
    list->addItem(QStringLiteral("/probe-input-folder/probe.mp3"));
    const QString output = window.build_jobs().constLast().output_file;
    delete list->takeItem(list->count() - 1);
    const QString folder = QFileInfo(output).path();
    if (folder == u"/probe-input-folder")
        return std::nullopt;
    return folder;
}
