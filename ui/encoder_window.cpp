#include "encoder_window.h"

#include "file_drop_filter.h"
#include "file_list_feeder.h"
#include "file_states.h"
#include "frame_pacer.h"
#include "log_lines.h"
#include "output_clashes.h"
#include "output_path.h"
#include "product_names.h"
#include "when_done_box.h"
#include "window_texts.h"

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
                window->set_power_abilities(abilities);
        });
    }
}

void EncoderWindow::set_power_abilities(const PowerAbilities& abilities)
{
    // Offered only where the system says the session may; the tip says why not.
    auto* choices = qobject_cast<QStandardItemModel*>(when_done_combo->model());
    const struct
    {
        WhenDone action;
        bool may;
        const QString& why_not;
    } offers[] = {{WhenDone::Suspend, abilities.suspend, CANNOT_SUSPEND_TIP},
                  {WhenDone::PowerOff, abilities.power_off, CANNOT_POWER_OFF_TIP}};
    for (const auto& offer : offers) {
        QStandardItem* choice = choices->item(static_cast<int>(offer.action));
        choice->setEnabled(offer.may);
        choice->setToolTip(offer.may ? QString() : offer.why_not);
    }
}

void EncoderWindow::set_batch_pace(const BatchRun::Pace& pace)
{
    batch_pace = pace;
}

void EncoderWindow::set_output_folder(const QString& folder)
{
    output_dir = folder;
    output_dir_label->setText(folder);
}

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
    connect(file_list_feeder, &FileListFeeder::line_changed, file_progress_label, &QLabel::setText);
    connect(file_list_feeder, &FileListFeeder::problems_found, this,
            &EncoderWindow::show_reading_problems);
    connect(file_list_feeder, &FileListFeeder::idle, this, [this] {
        if (std::exchange(start_waits_for_list, false))
            start_encoding();
    });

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
    };
    for (const auto& [control, name] : controls)
        control->setObjectName(QLatin1String(name));
}

void EncoderWindow::name_unlabelled_controls()
{
    // Controls without a field label or text of their own; a screen reader would otherwise say
    // only "list" or a bare percentage.
    file_list->setAccessibleName(QStringLiteral("Input Files"));
    progress_bar->setAccessibleName(QStringLiteral("Progress"));
    log_text->setAccessibleName(QStringLiteral("Log"));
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
    auto* file_group = new QGroupBox(QStringLiteral("Input Files"));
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
    auto* add_files_btn = new QPushButton(QStringLiteral("Add Files"));
    add_files_btn->setObjectName(QStringLiteral("add_files_btn"));
    connect(add_files_btn, &QPushButton::clicked, this, &EncoderWindow::add_files);
    file_btn_layout->addWidget(add_files_btn);
    auto* add_folder_btn = new QPushButton(QStringLiteral("Add Folder..."));
    add_folder_btn->setObjectName(QStringLiteral("add_folder_btn"));
    connect(add_folder_btn, &QPushButton::clicked, this, &EncoderWindow::add_folder);
    file_btn_layout->addWidget(add_folder_btn);
    auto* remove_files_btn = new QPushButton(QStringLiteral("Remove Selected"));
    remove_files_btn->setObjectName(QStringLiteral("remove_files_btn"));
    connect(remove_files_btn, &QPushButton::clicked, this, &EncoderWindow::remove_files);
    file_btn_layout->addWidget(remove_files_btn);
    auto* clear_files_btn = new QPushButton(QStringLiteral("Clear All"));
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
    add_field(format_layout, QStringLiteral("Output Format:"), format_combo);
    format_layout->addStretch();
    settings_layout->addLayout(format_layout);

    // Qt 6.4 has no checkStateChanged; stateChanged fires on every change of the tick.
    audio_only_check = new QCheckBox(QStringLiteral("Audio Only (Extract/Convert)"));
    connect(audio_only_check, &QCheckBox::stateChanged, this, &EncoderWindow::update_codec_options);
    settings_layout->addWidget(audio_only_check);

    build_audio_group(settings_layout);
    build_video_group(settings_layout);

    settings_scroll->setWidget(settings_widget);
    main_layout->addWidget(settings_scroll);
}

void EncoderWindow::build_audio_group(QVBoxLayout* settings_layout)
{
    auto* audio_group = new QGroupBox(QStringLiteral("Audio Settings"));
    auto* audio_layout = new QVBoxLayout;

    auto* audio_codec_layout = new QHBoxLayout;
    audio_codec_combo = make_combo(AUDIO_CODECS, 120);
    connect(audio_codec_combo, &QComboBox::currentTextChanged, this,
            &EncoderWindow::update_bit_depth_options);
    add_field(audio_codec_layout, QStringLiteral("Audio Codec:"), audio_codec_combo);
    audio_codec_layout->addStretch();
    audio_layout->addLayout(audio_codec_layout);

    auto* depth_rate_layout = new QHBoxLayout;
    bit_depth_combo = make_combo(BIT_DEPTHS, 80);
    bit_depth_combo->setCurrentText(QStringLiteral("16"));
    add_field(depth_rate_layout, QStringLiteral("Bit Depth:"), bit_depth_combo);
    sample_rate_combo = make_combo(SAMPLE_RATES, 100);
    sample_rate_combo->setCurrentText(QStringLiteral("44100"));
    add_field(depth_rate_layout, QStringLiteral("Sample Rate:"), sample_rate_combo);
    depth_rate_layout->addStretch();
    audio_layout->addLayout(depth_rate_layout);

    auto* audio_bitrate_layout = new QHBoxLayout;
    audio_bitrate_spin = make_spin(64, 320, 192);
    audio_bitrate_spin->setSuffix(QStringLiteral(" kbps"));
    add_field(audio_bitrate_layout, QStringLiteral("Audio Bitrate:"), audio_bitrate_spin);
    audio_bitrate_layout->addStretch();
    audio_layout->addLayout(audio_bitrate_layout);

    audio_group->setLayout(audio_layout);
    settings_layout->addWidget(audio_group);
}

void EncoderWindow::build_video_group(QVBoxLayout* settings_layout)
{
    video_group = new QGroupBox(QStringLiteral("Video Settings"));
    auto* video_layout = new QVBoxLayout;

    auto* video_codec_layout = new QHBoxLayout;
    video_codec_combo = make_combo(VIDEO_CODECS, 120);
    add_field(video_codec_layout, QStringLiteral("Video Codec:"), video_codec_combo);
    video_codec_layout->addStretch();
    video_layout->addLayout(video_codec_layout);

    auto* video_bitrate_layout = new QHBoxLayout;
    video_bitrate_spin = make_spin(500, 50000, 2000);
    video_bitrate_spin->setSuffix(QStringLiteral(" kbps"));
    add_field(video_bitrate_layout, QStringLiteral("Video Bitrate:"), video_bitrate_spin);
    video_bitrate_layout->addStretch();
    video_layout->addLayout(video_bitrate_layout);

    auto* dimensions_layout = new QHBoxLayout;
    width_spin = make_spin(0, 7680, 0);
    width_spin->setSpecialValueText(ORIGINAL);
    width_spin->setMinimumWidth(100);
    add_field(dimensions_layout, QStringLiteral("Width:"), width_spin);
    height_spin = make_spin(0, 4320, 0);
    height_spin->setSpecialValueText(ORIGINAL);
    height_spin->setMinimumWidth(100);
    add_field(dimensions_layout, QStringLiteral("Height:"), height_spin);
    const struct
    {
        const char* text;
        int width;
        int height;
    } presets[] = {{"720p", 1280, 720}, {"1080p", 1920, 1080}, {"4K", 3840, 2160}};
    for (const auto& preset : presets) {
        auto* preset_btn = new QPushButton(QString::fromLatin1(preset.text));
        preset_btn->setObjectName(QStringLiteral("preset_%1_btn").arg(QLatin1String(preset.text)));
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
    fps_combo = make_combo(FRAME_RATES, 100);
    add_field(fps_layout, QStringLiteral("Frame Rate:"), fps_combo);
    fps_layout->addStretch();
    video_layout->addLayout(fps_layout);

    video_group->setLayout(video_layout);
    settings_layout->addWidget(video_group);
}

void EncoderWindow::build_output_group(QVBoxLayout* main_layout)
{
    auto* output_group = new QGroupBox(QStringLiteral("Output"));
    auto* output_group_layout = new QVBoxLayout;
    auto* output_layout = new QHBoxLayout;
    output_layout->addWidget(new QLabel(QStringLiteral("Output Directory:")));
    output_dir_label = new QLabel(SAME_AS_INPUT);
    // A label guesses rich text as well; a folder named "<i>x" must show as it is named.
    output_dir_label->setTextFormat(Qt::PlainText);
    // Its name is the folder it shows; this says what that folder is for.
    output_dir_label->setAccessibleDescription(QStringLiteral("Output Directory"));
    output_dir_label->setStyleSheet(QStringLiteral("color: #888;"));
    output_layout->addWidget(output_dir_label, 1);
    auto* output_dir_btn = new QPushButton(QStringLiteral("Browse..."));
    output_dir_btn->setObjectName(QStringLiteral("output_dir_btn"));
    connect(output_dir_btn, &QPushButton::clicked, this, &EncoderWindow::select_output_dir);
    output_layout->addWidget(output_dir_btn);
    output_group_layout->addLayout(output_layout);
    auto* existing_outputs_layout = new QHBoxLayout;
    existing_outputs_combo = make_combo(EXISTING_OUTPUTS, 160);
    add_field(existing_outputs_layout, EXISTING_OUTPUTS_LABEL, existing_outputs_combo);
    existing_outputs_layout->addStretch();
    output_group_layout->addLayout(existing_outputs_layout);
    output_group->setLayout(output_group_layout);
    main_layout->addWidget(output_group);
}

void EncoderWindow::build_encode_buttons(QVBoxLayout* main_layout)
{
    auto* encode_btn_layout = new QHBoxLayout;
    encode_btn = new QPushButton(QStringLiteral("Start Encoding"));
    encode_btn->setMinimumHeight(40);
    connect(encode_btn, &QPushButton::clicked, this, &EncoderWindow::start_encoding);
    encode_btn_layout->addWidget(encode_btn);
    cancel_btn = new QPushButton(QStringLiteral("Cancel"));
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
    when_done_combo = make_combo(WHEN_DONE, 140);
    set_power_abilities({});
    connect(when_done_combo, &QComboBox::currentIndexChanged, this, [this] {
        if (batch && batch->is_running())
            batch->set_when_done(WhenDone(when_done_combo->currentIndex()));
    });
    add_field(encode_btn_layout, WHEN_DONE_LABEL, when_done_combo);
    main_layout->addLayout(encode_btn_layout);
}

void EncoderWindow::build_progress_group(QVBoxLayout* main_layout)
{
    auto* progress_group = new QGroupBox(QStringLiteral("Progress"));
    auto* progress_layout = new QVBoxLayout;
    progress_bar = new QProgressBar;
    progress_layout->addWidget(progress_bar);
    status_label = new QLabel(QStringLiteral("Ready"));
    status_label->setTextFormat(Qt::PlainText); // it shows file names, which may look like HTML
    progress_layout->addWidget(status_label);
    // The file's progress at the left of one line and the batch's at its right: a second line
    // would not fit the window's designed height. The line stays while empty, so the log does
    // not jump when progress appears. The accessible names are left to the texts: a screen
    // reader then reads the line itself, and Qt announces each new text as a change of name.
    auto* progress_lines_layout = new QHBoxLayout;
    file_progress_label = new QLabel;
    file_progress_label->setAccessibleDescription(QStringLiteral("Progress of the current file"));
    progress_lines_layout->addWidget(file_progress_label, 1);
    batch_progress_label = new QLabel;
    batch_progress_label->setAccessibleDescription(QStringLiteral("Progress of the batch"));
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
    if (format == u"wav" || format == u"aiff") {
        audio_codec_combo->setCurrentText(QStringLiteral("pcm_s16le"));
    } else if (format == u"flac") {
        audio_codec_combo->setCurrentText(QStringLiteral("flac"));
    } else if (format == u"mp3") {
        audio_codec_combo->setCurrentText(QStringLiteral("mp3"));
        audio_only_check->setChecked(true);
    } else if (format == u"aac" || format == u"m4a") {
        audio_codec_combo->setCurrentText(QStringLiteral("aac"));
    } else if (format == u"ogg") {
        audio_codec_combo->setCurrentText(QStringLiteral("libvorbis"));
    } else if (format == u"webm") {
        audio_codec_combo->setCurrentText(QStringLiteral("libvorbis"));
        video_codec_combo->setCurrentText(QStringLiteral("libvpx-vp9"));
    } else if (format == u"mpeg" || format == u"mpg") {
        audio_codec_combo->setCurrentText(QStringLiteral("mp2"));
        video_codec_combo->setCurrentText(QStringLiteral("mpeg2video"));
    } else if (format == u"mov" || format == u"mp4" || format == u"m4v") {
        audio_codec_combo->setCurrentText(QStringLiteral("aac"));
        video_codec_combo->setCurrentText(QStringLiteral("libx264"));
    }
}

void EncoderWindow::update_bit_depth_options()
{
    const QString codec = audio_codec_combo->currentText();
    bit_depth_combo->setEnabled(codec.startsWith(u"pcm_") || codec == u"flac");
}

void EncoderWindow::add_files()
{
    append_files(QFileDialog::getOpenFileNames(this, SELECT_FILES_TITLE, QString(), MEDIA_FILTER));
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

QList<EncodingJob> EncoderWindow::build_jobs() const
{
    const QString format = format_combo->currentText();
    const bool audio_only = audio_only_check->isChecked();
    const auto positive = [](int value) { return value > 0 ? std::optional(value) : std::nullopt; };

    EncodingJob shared{};
    shared.format = format;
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
    if (fps_combo->currentText() != ORIGINAL)
        shared.video_fps = fps_combo->currentText();
    shared.audio_only = audio_only;

    QList<EncodingJob> jobs;
    jobs.reserve(file_list->count());
    for (int row = 0; row < file_list->count(); ++row) {
        EncodingJob job = shared;
        job.input_file = file_list->item(row)->text();
        job.output_file =
            output_path_for(job.input_file, format, output_dir,
                            file_list->item(row)->data(SOURCE_FOLDER_ROLE).toString());
        jobs.append(job);
    }
    return jobs;
}

void EncoderWindow::start_encoding()
{
    // A batch takes the whole list: while folders are still being read, it starts once their
    // files are all in.
    if (file_list_feeder->is_busy()) {
        start_waits_for_list = true;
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
    batch = std::make_unique<BatchRun>(
        std::move(jobs), output_dir, desktop, [this] { return isActiveWindow(); }, batch_pace);
    batch->set_existing_outputs(ExistingOutputs(existing_outputs_combo->currentIndex()));
    batch->set_when_done(WhenDone(when_done_combo->currentIndex()));
    const int total = batch->total();

    progress_bar->setMaximum(total);
    progress_bar->setValue(0);
    log_text->clear();
    encode_btn->setEnabled(false);
    cancel_btn->setEnabled(true);
    append_log(START_LINE.arg(total));
    append_log(SLOW_NOTE_LINE);

    connect(batch.get(), &BatchRun::job_started, this, &EncoderWindow::on_job_started);
    connect(batch.get(), &BatchRun::job_complete, this, &EncoderWindow::on_job_complete);
    connect(batch.get(), &BatchRun::all_complete, this, &EncoderWindow::on_all_complete);
    connect(batch.get(), &BatchRun::finished, this, &EncoderWindow::on_encoding_finished);
    connect(batch.get(), &BatchRun::file_line_changed, this, &EncoderWindow::show_file_line);
    connect(batch.get(), &BatchRun::batch_line_changed, batch_progress_label, &QLabel::setText);
    connect(batch.get(), &BatchRun::paused_changed, this,
            [this](bool paused) { pause_btn->setText(paused ? RESUME_TEXT : PAUSE_TEXT); });
    file_marks->begin(total);
    connect(batch.get(), &BatchRun::file_state_changed, this,
            [this](int index, FileState state, const QString& message) {
                file_marks->show(index, state, message, batch->jobs().at(index).output_file);
            });
    if (!batch->start())
        give_up_start();
    else
        pause_btn->setEnabled(true);
}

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

void EncoderWindow::warn_about_clashes(const QList<OutputClash>& clashes)
{
    QMessageBox::warning(this, CLASH_TITLE, clash_warning_text(clashes));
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
    if (std::exchange(start_waits_for_list, false)) {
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
    progress_bar->setMaximum(0);
    progress_bar->setMinimum(0);
    status_label->setText(ENCODING_STATUS.arg(current).arg(total).arg(filename));
    append_log(STARTING_FILE_LINE.arg(current).arg(total).arg(filename));
    process_pending_events();
}

void EncoderWindow::on_job_complete(const QString& output_file, bool success,
                                    const QString& message, int completed)
{
    const int total = batch ? batch->total() : 0;
    const QString mark = success ? SUCCESS_MARK : FAILURE_MARK;
    append_log(RESULT_LINE.arg(mark, QFileInfo(output_file).fileName(), message));
    append_log(COMPLETED_LINE.arg(completed).arg(total));
    progress_bar->setMaximum(total);
    progress_bar->setValue(completed);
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

void EncoderWindow::show_file_line(const QString& line)
{
    // While a folder is read, the file line says how far that has got; the batch line goes on.
    if (!file_list_feeder->is_busy())
        file_progress_label->setText(line);
}

void EncoderWindow::on_encoding_finished()
{
    encode_btn->setEnabled(true);
    cancel_btn->setEnabled(false);
    status_label->setText(COMPLETE_STATUS);
    pause_btn->setEnabled(false);
    pause_btn->setText(PAUSE_TEXT);
    // The choice belongs to the batch that has just ended.
    const WhenDone action = batch->action_due();
    when_done_combo->setCurrentIndex(static_cast<int>(WhenDone::Nothing));
    if (action == WhenDone::Nothing) {
        QMessageBox::information(this, COMPLETE_TITLE, COMPLETE_TEXT);
        return;
    }
    if (!count_down_to(action, batch_pace.when_done_delay, this))
        return;
    if (action == WhenDone::Quit)
        close();
    else if (desktop != nullptr)
        desktop->carry_out(action == WhenDone::Suspend ? PowerAction::Suspend
                                                       : PowerAction::PowerOff);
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
