// The window's construction: its controls, built top to bottom in the order the window shows
// them, and their wiring; what they do is in encoder_window.cpp.

#include "common/product_names.h"
#include "encoding/settings_probe.h"
#include "ui/choice_accessibility.h"
#include "ui/encoder_window.h"
#include "ui/file_drop_filter.h"
#include "ui/file_list_feeder.h"
#include "ui/file_states.h"
#include "ui/frame_pacer.h"
#include "ui/when_done_box.h"
#include "ui/window_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

QComboBox* make_combo(const QStringList& entries, int minimum_width)
{
    auto* combo = new QComboBox;
    combo->addItems(entries);
    combo->setMinimumWidth(minimum_width);
    return combo;
}

// Places a field's label and then its control in a row. The label's text without its colon
// is the control's accessible name; the buddy link names it where Qt reads names from
// relations instead (combo boxes on Linux answer with their current entry).
void add_field(QHBoxLayout* row, const QString& label_text, QWidget* control)
{
    auto* label = new QLabel(label_text);
    label->setBuddy(control);
    control->setAccessibleName(label_text.chopped(1));
    row->addWidget(label);
    row->addWidget(control);
}

QSpinBox* make_spin(int minimum, int maximum, int value)
{
    auto* spin = new QSpinBox;
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

QSpinBox* make_spin(const SettingRange& range)
{
    return make_spin(range.low, range.high, range.first);
}

} // namespace

void EncoderWindow::init_ui()
{
    setWindowTitle(QString::fromLatin1(APP_NAME));
    setMinimumSize(950, 750);
    resize(1100, 850);

    auto* central_widget = new QWidget(this);
    setCentralWidget(central_widget);
    auto* main_layout = new QVBoxLayout(central_widget);
    main_layout->setSpacing(10);
    main_layout->setContentsMargins(10, 10, 10, 10);

    build_header(main_layout);
    build_file_group(main_layout);
    build_settings(main_layout);
    build_output_group(main_layout);
    build_encode_buttons(main_layout);
    build_progress_group(main_layout);

    // Reading a folder reports on the line under the status line.
    connect(file_list_feeder, &FileListFeeder::line_changed, this,
            [this](const QString& line) { show_file_line(line, true); });
    connect(file_list_feeder, &FileListFeeder::problems_found, this,
            &EncoderWindow::show_reading_problems);

    // Files dropped from a file manager join the list as if chosen with "Add Files"; a dropped
    // folder brings its media files.
    auto* drop_filter = new FileDropFilter(this);
    connect(drop_filter, &FileDropFilter::files_dropped, this, &EncoderWindow::add_input_files);
    installEventFilter(drop_filter);
    setAcceptDrops(true);
    new FramePacer(this);

    // Whoever ends the event loop, no batch outlives it: its child is killed and its thread
    // has ended before the window goes away.
    if (QCoreApplication::instance() != nullptr) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &EncoderWindow::stop_batch_for_quit);
    }

    name_controls();
    name_unlabelled_controls();

    output_dir.reset();
    // The rules reach controls made late in construction, so they run only now. The codec
    // rule ticks the audio-only box for "mp3", which runs it once more, nested, and hides the
    // video settings before the window is ever shown.
    update_codec_options();
    update_bit_depth_options();
    watch_settings();
}

void EncoderWindow::watch_settings()
{
    // Connected only now: the first settings are the defaults, which work, and a window that
    // opens starts no FFmpeg.
    settings_probe = new SettingsProbe(this);
    settings_probe->setObjectName(QStringLiteral("settings_probe"));
    connect(settings_probe, &SettingsProbe::answered, this, [this](const QString& reason) {
        const QString text = reason.isEmpty() ? QString() : SETTINGS_REFUSED_TEXT.arg(reason);
        settings_problem_label->setText(text);
        // The line may be cut at a narrow window's edge.
        settings_problem_label->setToolTip(text);
        settings_problem_label->setVisible(!text.isEmpty());
    });
    settings_probe->set_input_list([this] {
        QStringList inputs;
        inputs.reserve(file_list->count());
        for (int row = 0; row < file_list->count(); ++row)
            inputs.append(file_list->item(row)->text());
        return inputs;
    });
    // The settings are tried on the listed inputs' own sound.
    const auto listed = [this] { settings_probe->inputs_changed(shared_settings()); };
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(file_list->model(), signal, this, listed);
    connect(file_list->model(), &QAbstractItemModel::modelReset, this, listed);
    const auto changed = [this] { settings_probe->request(shared_settings()); };
    for (QComboBox* combo : {format_combo, audio_codec_combo, bit_depth_combo, sample_rate_combo,
                             video_codec_combo, fps_combo})
        connect(combo, &QComboBox::currentTextChanged, this, changed);
    for (QSpinBox* spin : {audio_bitrate_spin, video_bitrate_spin, width_spin, height_spin})
        connect(spin, &QSpinBox::valueChanged, this, changed);
    connect(audio_only_check, &QCheckBox::stateChanged, this, changed);
}

void EncoderWindow::name_controls()
{
    // Each control is named as its field, so tests, benches and tools find it by name.
    const std::pair<QObject*, const char*> controls[] = {
        {file_list, "file_list"},
        {format_combo, "format_combo"},
        {audio_only_check, "audio_only_check"},
        {audio_codec_combo, "audio_codec_combo"},
        {bit_depth_combo, "bit_depth_combo"},
        {sample_rate_combo, "sample_rate_combo"},
        {audio_bitrate_spin, "audio_bitrate_spin"},
        {video_group, "video_group"},
        {video_codec_combo, "video_codec_combo"},
        {video_bitrate_spin, "video_bitrate_spin"},
        {width_spin, "width_spin"},
        {height_spin, "height_spin"},
        {fps_combo, "fps_combo"},
        {output_dir_label, "output_dir_label"},
        {encode_btn, "encode_btn"},
        {cancel_btn, "cancel_btn"},
        {progress_bar, "progress_bar"},
        {status_label, "status_label"},
        {file_progress_label, "file_progress_label"},
        {batch_progress_label, "batch_progress_label"},
        {log_text, "log_text"},
        {existing_outputs_combo, "existing_outputs_combo"},
        {pause_btn, "pause_btn"},
        {when_done_combo, "when_done_combo"},
        {files_at_once_spin, "files_at_once_spin"},
        {keep_metadata_check, "keep_metadata_check"},
        {replaygain_check, "replaygain_check"},
    };
    for (const auto& [control, name] : controls)
        control->setObjectName(QLatin1String(name));
}

void EncoderWindow::name_unlabelled_controls()
{
    // Controls without a field label or text of their own; a screen reader would otherwise say
    // only "list" or a bare percentage.
    file_list->setAccessibleName(tr("Input Files"));
    progress_bar->setAccessibleName(tr("Progress"));
    log_text->setAccessibleName(tr("Log"));
}

void EncoderWindow::build_header(QVBoxLayout* main_layout)
{
    auto* header_layout = new QHBoxLayout;
    auto* title_label = new QLabel(QString::fromLatin1(APP_NAME));
    title_label->setFont(QFont(QStringLiteral("Courier"), 18, QFont::Bold));
    header_layout->addWidget(title_label);
    header_layout->addStretch();
    main_layout->addLayout(header_layout);
}

void EncoderWindow::build_file_group(QVBoxLayout* main_layout)
{
    auto* file_group = new QGroupBox(tr("Input Files"));
    auto* file_layout = new QVBoxLayout;

    file_list = new QListWidget;
    file_list->setMinimumHeight(120);
    file_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each addition lays the whole list out anew; in one pass that takes seconds for a tree of
    // tens of thousands of files, in batches it never holds up the window.
    file_list->setLayoutMode(QListView::Batched);
    file_layout->addWidget(file_list);
    file_list_feeder = new FileListFeeder(file_list, this);
    file_list_feeder->setObjectName(QStringLiteral("file_list_feeder"));
    file_marks = new FileStateMarks(file_list);
    // The batch line keeps a finished batch's summary until the list changes.
    for (const auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(file_list->model(), changed, this, &EncoderWindow::forget_batch_summary);
    connect(file_list->model(), &QAbstractItemModel::modelReset, this,
            &EncoderWindow::forget_batch_summary);

    auto* file_btn_layout = new QHBoxLayout;
    auto* add_files_btn = new QPushButton(tr("Add Files"));
    add_files_btn->setObjectName(QStringLiteral("add_files_btn"));
    connect(add_files_btn, &QPushButton::clicked, this, &EncoderWindow::add_files);
    file_btn_layout->addWidget(add_files_btn);
    auto* add_folder_btn = new QPushButton(tr("Add Folder..."));
    add_folder_btn->setObjectName(QStringLiteral("add_folder_btn"));
    connect(add_folder_btn, &QPushButton::clicked, this, &EncoderWindow::add_folder);
    file_btn_layout->addWidget(add_folder_btn);
    auto* remove_files_btn = new QPushButton(tr("Remove Selected"));
    remove_files_btn->setObjectName(QStringLiteral("remove_files_btn"));
    connect(remove_files_btn, &QPushButton::clicked, this, &EncoderWindow::remove_files);
    file_btn_layout->addWidget(remove_files_btn);
    auto* clear_files_btn = new QPushButton(tr("Clear All"));
    clear_files_btn->setObjectName(QStringLiteral("clear_files_btn"));
    connect(clear_files_btn, &QPushButton::clicked, this, &EncoderWindow::clear_files);
    file_btn_layout->addWidget(clear_files_btn);
    file_btn_layout->addStretch();
    file_layout->addLayout(file_btn_layout);

    file_group->setLayout(file_layout);
    main_layout->addWidget(file_group);
}

void EncoderWindow::build_settings(QVBoxLayout* main_layout)
{
    auto* settings_scroll = new QScrollArea;
    settings_scroll->setObjectName(
        QStringLiteral("settings_scroll")); // it gives way on small screens
    settings_scroll->setWidgetResizable(true);
    settings_scroll->setMinimumHeight(280);
    settings_scroll->setMaximumHeight(400);
    settings_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* settings_widget = new QWidget;
    auto* settings_layout = new QVBoxLayout(settings_widget);
    settings_layout->setSpacing(8);
    settings_layout->setContentsMargins(5, 5, 5, 5);

    auto* format_layout = new QHBoxLayout;
    // Filled before it is connected, so filling runs no rule.
    format_combo = make_combo(FORMATS, 100);
    connect(format_combo, &QComboBox::currentTextChanged, this,
            &EncoderWindow::update_codec_options);
    add_field(format_layout, tr("Output Format:"), format_combo);
    format_layout->addStretch();
    settings_layout->addLayout(format_layout);

    // Qt 6.4 has no checkStateChanged; stateChanged fires on every change of the tick.
    audio_only_check = new QCheckBox(tr("Audio Only (Extract/Convert)"));
    connect(audio_only_check, &QCheckBox::stateChanged, this, &EncoderWindow::update_codec_options);
    settings_layout->addWidget(audio_only_check);

    build_audio_group(settings_layout);
    build_video_group(settings_layout);

    settings_scroll->setWidget(settings_widget);
    main_layout->addWidget(settings_scroll);
}

void EncoderWindow::build_audio_group(QVBoxLayout* settings_layout)
{
    auto* audio_group = new QGroupBox(tr("Audio Settings"));
    auto* audio_layout = new QVBoxLayout;

    auto* audio_codec_layout = new QHBoxLayout;
    audio_codec_combo = make_combo(AUDIO_CODECS, 120);
    connect(audio_codec_combo, &QComboBox::currentTextChanged, this,
            &EncoderWindow::update_bit_depth_options);
    add_field(audio_codec_layout, tr("Audio Codec:"), audio_codec_combo);
    audio_codec_layout->addStretch();
    audio_layout->addLayout(audio_codec_layout);

    auto* depth_rate_layout = new QHBoxLayout;
    bit_depth_combo = make_combo(BIT_DEPTHS, 80);
    bit_depth_combo->setCurrentText(FIRST_BIT_DEPTH);
    add_field(depth_rate_layout, tr("Bit Depth:"), bit_depth_combo);
    sample_rate_combo = make_combo(SAMPLE_RATES, 100);
    sample_rate_combo->setCurrentText(FIRST_SAMPLE_RATE);
    add_field(depth_rate_layout, tr("Sample Rate:"), sample_rate_combo);
    depth_rate_layout->addStretch();
    audio_layout->addLayout(depth_rate_layout);

    auto* audio_bitrate_layout = new QHBoxLayout;
    audio_bitrate_spin = make_spin(AUDIO_BITRATE_KBPS);
    //: The unit after a bitrate, with a space before it: "192 kbps".
    audio_bitrate_spin->setSuffix(tr(" kbps"));
    add_field(audio_bitrate_layout, tr("Audio Bitrate:"), audio_bitrate_spin);
    audio_bitrate_layout->addStretch();
    audio_layout->addLayout(audio_bitrate_layout);

    keep_metadata_check = new QCheckBox(tr("Keep cover art, tags and dates"));
    replaygain_check = new QCheckBox(tr("Write ReplayGain tags"));
    auto* tags_layout = new QHBoxLayout;
    tags_layout->addWidget(keep_metadata_check);
    tags_layout->addWidget(replaygain_check);
    tags_layout->addStretch();
    audio_layout->addLayout(tags_layout);

    audio_group->setLayout(audio_layout);
    settings_layout->addWidget(audio_group);
}

void EncoderWindow::build_video_group(QVBoxLayout* settings_layout)
{
    video_group = new QGroupBox(tr("Video Settings"));
    auto* video_layout = new QVBoxLayout;

    auto* video_codec_layout = new QHBoxLayout;
    video_codec_combo = make_combo(VIDEO_CODECS, 120);
    add_field(video_codec_layout, tr("Video Codec:"), video_codec_combo);
    video_codec_layout->addStretch();
    video_layout->addLayout(video_codec_layout);

    auto* video_bitrate_layout = new QHBoxLayout;
    video_bitrate_spin = make_spin(VIDEO_BITRATE_KBPS);
    video_bitrate_spin->setSuffix(tr(" kbps"));
    add_field(video_bitrate_layout, tr("Video Bitrate:"), video_bitrate_spin);
    video_bitrate_layout->addStretch();
    video_layout->addLayout(video_bitrate_layout);

    auto* dimensions_layout = new QHBoxLayout;
    width_spin = make_spin(VIDEO_WIDTH);
    width_spin->setSpecialValueText(ORIGINAL);
    width_spin->setMinimumWidth(100);
    add_field(dimensions_layout, tr("Width:"), width_spin);
    height_spin = make_spin(VIDEO_HEIGHT);
    height_spin->setSpecialValueText(ORIGINAL);
    height_spin->setMinimumWidth(100);
    add_field(dimensions_layout, tr("Height:"), height_spin);
    for (const SizePreset& preset : SIZE_PRESETS) {
        auto* preset_btn = new QPushButton(QString::fromLatin1(preset.name));
        preset_btn->setObjectName(QStringLiteral("preset_%1_btn").arg(QLatin1String(preset.name)));
        preset_btn->setFixedWidth(60);
        connect(preset_btn, &QPushButton::clicked, this,
                [this, width = preset.width, height = preset.height] {
                    set_dimensions(width, height);
                });
        dimensions_layout->addWidget(preset_btn);
    }
    dimensions_layout->addStretch();
    video_layout->addLayout(dimensions_layout);

    auto* fps_layout = new QHBoxLayout;
    fps_combo = make_combo(frame_rates(), 100);
    add_field(fps_layout, tr("Frame Rate:"), fps_combo);
    fps_layout->addStretch();
    video_layout->addLayout(fps_layout);

    video_group->setLayout(video_layout);
    settings_layout->addWidget(video_group);
}

void EncoderWindow::build_output_group(QVBoxLayout* main_layout)
{
    auto* output_group = new QGroupBox(tr("Output"));
    auto* output_group_layout = new QVBoxLayout;
    auto* output_layout = new QHBoxLayout;
    output_layout->addWidget(new QLabel(tr("Output Directory:")));
    output_dir_label = new QLabel(SAME_AS_INPUT);
    // A label guesses rich text as well; a folder named "<i>x" must show as it is named.
    output_dir_label->setTextFormat(Qt::PlainText);
    // Its name is the folder it shows; this says what that folder is for.
    output_dir_label->setAccessibleDescription(tr("Output Directory"));
    output_dir_label->setStyleSheet(QStringLiteral("color: #888;"));
    output_layout->addWidget(output_dir_label, 1);
    auto* output_dir_btn = new QPushButton(tr("Browse..."));
    output_dir_btn->setObjectName(QStringLiteral("output_dir_btn"));
    connect(output_dir_btn, &QPushButton::clicked, this, &EncoderWindow::select_output_dir);
    output_layout->addWidget(output_dir_btn);
    // Beside the folder rather than in a row of its own: the window keeps its designed height.
    // Like "Existing outputs" it belongs to the next batch and is never stored.
    files_at_once_spin = make_spin(1, std::max(QThread::idealThreadCount(), 1), 1);
    add_field(output_layout, FILES_AT_ONCE_LABEL, files_at_once_spin);
    output_group_layout->addLayout(output_layout);
    output_group->setLayout(output_group_layout);
    main_layout->addWidget(output_group);
}

void EncoderWindow::build_encode_buttons(QVBoxLayout* main_layout)
{
    auto* encode_btn_layout = new QHBoxLayout;
    encode_btn = new QPushButton(tr("Start Encoding"));
    encode_btn->setMinimumHeight(40);
    connect(encode_btn, &QPushButton::clicked, this, &EncoderWindow::start_encoding);
    encode_btn_layout->addWidget(encode_btn);
    cancel_btn = new QPushButton(tr("Cancel"));
    cancel_btn->setMinimumHeight(40);
    cancel_btn->setEnabled(false);
    connect(cancel_btn, &QPushButton::clicked, this, &EncoderWindow::cancel_encoding);
    encode_btn_layout->addWidget(cancel_btn);
    pause_btn = new QPushButton(PAUSE_TEXT);
    pause_btn->setMinimumHeight(40);
    pause_btn->setEnabled(false);
    connect(pause_btn, &QPushButton::clicked, this, [this] {
        if (batch)
            batch->is_paused() ? batch->resume() : batch->pause();
    });
    encode_btn_layout->addWidget(pause_btn);
    // What FFmpeg says of the chosen settings, in the buttons' row: the window keeps its
    // designed height. Hidden while it has nothing to say, it takes no room from them then.
    settings_problem_label = new QLabel;
    settings_problem_label->setVisible(false);
    settings_problem_label->setObjectName(QStringLiteral("settings_problem_label"));
    settings_problem_label->setTextFormat(Qt::PlainText);
    settings_problem_label->setMinimumWidth(1);
    encode_btn_layout->addWidget(settings_problem_label);
    // Beside the buttons rather than in a row of their own: the window keeps its designed height.
    existing_outputs_combo = make_combo(texts_of(EXISTING_OUTPUTS), 140);
    add_field(encode_btn_layout, EXISTING_OUTPUTS_LABEL, existing_outputs_combo);
    when_done_combo = make_combo(texts_of(WHEN_DONE), 140);
    offer_power_choices(*when_done_combo, {});
    tell_unavailable_choices(*when_done_combo);
    add_field(encode_btn_layout, WHEN_DONE_LABEL, when_done_combo);
    main_layout->addLayout(encode_btn_layout);
}

void EncoderWindow::build_progress_group(QVBoxLayout* main_layout)
{
    auto* progress_group = new QGroupBox(tr("Progress"));
    auto* progress_layout = new QVBoxLayout;
    progress_bar = new QProgressBar;
    progress_layout->addWidget(progress_bar);
    status_label = new QLabel(tr("Ready"));
    status_label->setTextFormat(Qt::PlainText); // it shows file names, which may look like HTML
    progress_layout->addWidget(status_label);
    // The file's progress at the left of one line and the batch's at its right: a second line
    // would not fit the window's designed height. The line stays while empty, so the log does
    // not jump when progress appears. The accessible names are left to the texts: a screen
    // reader then reads the line itself, and Qt announces each new text as a change of name.
    auto* progress_lines_layout = new QHBoxLayout;
    file_progress_label = new QLabel;
    file_progress_label->setAccessibleDescription(tr("Progress of the current file"));
    progress_lines_layout->addWidget(file_progress_label, 1);
    batch_progress_label = new QLabel;
    batch_progress_label->setAccessibleDescription(tr("Progress of the batch"));
    batch_progress_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    progress_lines_layout->addWidget(batch_progress_label);
    for (QLabel* line : {file_progress_label, batch_progress_label}) {
        line->setTextFormat(Qt::PlainText);
        line->setMinimumHeight(line->fontMetrics().height());
        // Cut at a narrow window's edge rather than widening it.
        line->setMinimumWidth(1);
    }
    progress_layout->addLayout(progress_lines_layout);
    log_text = new QTextEdit;
    log_text->setReadOnly(true);
    log_text->setMaximumHeight(100);
    log_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    progress_layout->addWidget(log_text);
    progress_group->setLayout(progress_layout);
    main_layout->addWidget(progress_group);
}
