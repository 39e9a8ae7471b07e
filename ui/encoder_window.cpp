#include "encoder_window.h"

#include "ffmpeg_path.h"
#include "file_drop_filter.h"
#include "file_list_feeder.h"
#include "output_clashes.h"
#include "product_names.h"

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
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

namespace {

// Entry lists: each entry's text is itself the setting's value.
const QStringList FORMATS = {"mp3", "wav", "flac", "aiff", "aac", "m4a",  "ogg", "mp4", "mkv",
                             "avi", "mov", "webm", "flv",  "wmv", "mpeg", "mpg", "m4v", "3gp"};
const QStringList AUDIO_CODECS = {"aac",  "mp3",       "mp2",       "libvorbis", "libopus",
                                  "flac", "pcm_s16le", "pcm_s24le", "pcm_s32le", "pcm_f32le"};
const QStringList BIT_DEPTHS = {"8", "16", "24", "32", "32f"};
const QStringList SAMPLE_RATES = {"22050", "44100", "48000", "96000", "192000"};
const QStringList VIDEO_CODECS = {"libx264",    "libx265", "libvpx-vp9", "mpeg4",
                                  "mpeg2video", "libxvid", "libx264rgb", "copy"};
const QStringList FRAME_RATES = {"Original", "23.976", "24", "25", "29.97", "30", "50", "60"};
const QString ORIGINAL = QStringLiteral("Original");

// Texts of the file list, the folder choice and the batch display.
const QString SAME_AS_INPUT = QStringLiteral("(Same as input)");
const QString SELECT_FILES_TITLE = QStringLiteral("Select Media Files");
const QString MEDIA_FILTER = QStringLiteral(
    "Media Files (*.mp4 *.mkv *.avi *.mov *.flv *.wmv *.mpeg *.mpg *.m4v *.3gp *.mp3 *.wav "
    "*.flac *.aac *.m4a *.ogg *.aiff *.aif);;All Files (*.*)");
const QString SELECT_DIR_TITLE = QStringLiteral("Select Output Directory");
const QString SELECT_INPUT_DIR_TITLE = QStringLiteral("Select a Folder to Add");
const QString NO_FILES_TITLE = QStringLiteral("No Files");
const QString NO_FILES_TEXT = QStringLiteral("Please add files to encode.");
const QString START_LINE = QStringLiteral("Starting batch encode of %1 file(s)...");
const QString SLOW_NOTE_LINE =
    QStringLiteral("Note: VP9/WebM encoding can be slow. Please be patient.");
const QString CANCELLING_LINE = QStringLiteral("Cancelling encoding...");
const QString ENCODING_STATUS = QStringLiteral("Encoding file %1/%2: %3");
const QString STARTING_FILE_LINE = QStringLiteral("--- Starting file %1/%2: %3 ---");
const QString SUCCESS_MARK = QStringLiteral("\u2713");
const QString FAILURE_MARK = QStringLiteral("\u2717");
const QString RESULT_LINE = QStringLiteral("%1 %2: %3");
const QString COMPLETED_LINE = QStringLiteral("Completed %1/%2 files");
const QString COMPLETE_STATUS = QStringLiteral("Encoding complete!");
const QString COMPLETE_TITLE = QStringLiteral("Complete");
const QString COMPLETE_TEXT = QStringLiteral("All encoding jobs finished!");
const QString CLASH_TITLE = QStringLiteral("Output Clash");
const QString CLASH_TEXT = QStringLiteral(
    "Nothing was started: %1 output file(s) would overwrite an input or another file's "
    "output.\n\n%2\n\nRemove or rename those entries, or choose another output folder.");
const QString CLASH_OVERWRITES_INPUT = QStringLiteral("%1 would overwrite the input %2");
const QString CLASH_SHARED_OUTPUT = QStringLiteral("%1 would be written from both %2 and %3");
const QString CLASH_MORE = QStringLiteral("...and %1 more");
constexpr qsizetype CLASHES_NAMED = 5;
const QString NO_WORKER_LINE =
    QStringLiteral("Encoding could not start: the system would not create a worker thread.");
const QString NO_WORKER_STATUS = QStringLiteral("Encoding could not start");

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

// "clip.final.mov" gives "clip.final"; a name without a dot, or with only dots before its
// last one (".mp4", "..mp4"), stays whole.
QString output_stem(const QString& file_name)
{
    const qsizetype dot = file_name.lastIndexOf(u'.');
    if (dot < 0)
        return file_name;
    const QString before = file_name.left(dot);
    const bool only_dots =
        std::all_of(before.cbegin(), before.cend(), [](QChar c) { return c == u'.'; });
    return only_dots ? file_name : before;
}

} // namespace

QString output_path_for(const QString& input_file, const QString& format,
                        const std::optional<QString>& output_dir, const QString& source_folder)
{
    const QFileInfo input(input_file);
    const QString name = output_stem(input.fileName()) + QStringLiteral("_encoded.") + format;
    if (output_dir.has_value() && !source_folder.isEmpty()) {
        // ~/Music/Alpha Band/01.flac into ~/Phone gives ~/Phone/Music/Alpha Band/01....
        const QString place = QDir(source_folder).relativeFilePath(input.path());
        return QDir::toNativeSeparators(QDir::cleanPath(
            *output_dir + u'/' + QFileInfo(source_folder).fileName() + u'/' + place + u'/' + name));
    }
    const QString folder = output_dir.has_value() ? *output_dir : input.path();
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

EncoderWindow::EncoderWindow()
{
    init_ui();
}

EncoderWindow::~EncoderWindow()
{
    stop_batch_for_quit();
}

void EncoderWindow::set_desktop(BatchDesktop* batch_desktop)
{
    desktop = batch_desktop;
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

    // Files dropped from a file manager join the list as if chosen with "Add Files"; a dropped
    // folder brings its media files.
    auto* drop_filter = new FileDropFilter(this);
    connect(drop_filter, &FileDropFilter::files_dropped, this, &EncoderWindow::add_input_files);
    installEventFilter(drop_filter);
    setAcceptDrops(true);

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
    if (folder.isEmpty())
        return;
    output_dir = folder;
    output_dir_label->setText(folder);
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

    QList<EncodingJob> batch;
    batch.reserve(file_list->count());
    for (int row = 0; row < file_list->count(); ++row) {
        EncodingJob job = shared;
        job.input_file = file_list->item(row)->text();
        job.output_file =
            output_path_for(job.input_file, format, output_dir,
                            file_list->item(row)->data(SOURCE_FOLDER_ROLE).toString());
        batch.append(job);
    }
    return batch;
}

void EncoderWindow::start_encoding()
{
    if (file_list->count() == 0) {
        QMessageBox::warning(this, NO_FILES_TITLE, NO_FILES_TEXT);
        return;
    }

    // With "-y", an output that is an input or another entry's output would destroy it
    // silently; refused before anything changes, the window stays as it was.
    QList<EncodingJob> batch = build_jobs();
    if (const QList<OutputClash> clashes = find_output_clashes(batch); !clashes.isEmpty()) {
        warn_about_clashes(clashes);
        return;
    }
    jobs = std::move(batch);
    const int total = static_cast<int>(jobs.size());

    progress_bar->setMaximum(total);
    progress_bar->setValue(0);
    log_text->clear();
    encode_btn->setEnabled(false);
    cancel_btn->setEnabled(true);
    append_log(START_LINE.arg(total));
    append_log(SLOW_NOTE_LINE);

    // The previous worker emitted finished before "Start Encoding" came back; its destructor
    // still waits for the thread's last instructions before the object goes.
    encoding_thread = std::make_unique<EncodingThread>(jobs, job_time_limit);
    if (output_dir.has_value())
        encoding_thread->set_output_folder(*output_dir);
    connect(encoding_thread.get(), &EncodingThread::job_started, this,
            &EncoderWindow::on_job_started);
    connect(encoding_thread.get(), &EncodingThread::job_complete, this,
            &EncoderWindow::on_job_complete);
    connect(encoding_thread.get(), &EncodingThread::all_complete, this,
            &EncoderWindow::on_all_complete);
    connect(encoding_thread.get(), &QThread::finished, this, &EncoderWindow::on_encoding_finished);
    connect(encoding_thread.get(), &EncodingThread::job_progress, this,
            &EncoderWindow::on_job_progress);
    // A thread that could not be created leaves only Qt's warning: it never emits started,
    // nor finished. One that has already run to its end emitted started before its run.
    const auto started = std::make_shared<std::atomic_bool>(false);
    connect(
        encoding_thread.get(), &QThread::started, encoding_thread.get(),
        [started] { *started = true; }, Qt::DirectConnection);
    start_worker(*encoding_thread);
    if (!encoding_thread->isRunning() && !*started) {
        give_up_start();
        return;
    }
    follow_batch(total);
}

void EncoderWindow::follow_batch(int total)
{
    ++batch_number;
    running_file = 0;
    batch_clock.start();
    batch_estimate = BatchEstimate(total);
    batch_progress_text.reset();
    outcome = {};

    if (const QString ffprobe = ffprobe_beside(FFMPEG_PATH); !ffprobe.isEmpty()) {
        QStringList inputs;
        for (const EncodingJob& job : std::as_const(jobs))
            inputs << job.input_file;
        duration_reader = std::make_unique<DurationReader>(ffprobe, inputs, duration_pace);
        connect(duration_reader.get(), &DurationReader::duration_read, this,
                [this, batch = batch_number](int index, double seconds) {
                    if (batch == batch_number)
                        on_duration_read(index, seconds);
                });
        duration_reader->start_reading();
    }

    if (desktop != nullptr) {
        desktop->batch_started(total);
        desktop_has_batch = true;
    }
}

void EncoderWindow::warn_about_clashes(const QList<OutputClash>& clashes)
{
    QStringList lines;
    for (const OutputClash& clash : clashes.first(std::min(clashes.size(), CLASHES_NAMED))) {
        const QString output = QDir::toNativeSeparators(clash.output_file);
        const QString input = QDir::toNativeSeparators(clash.input_file);
        const QString other = QDir::toNativeSeparators(clash.other_file);
        lines.append(clash.kind == OutputClash::Kind::OverwritesInput
                         ? CLASH_OVERWRITES_INPUT.arg(output, other)
                         : CLASH_SHARED_OUTPUT.arg(output, other, input));
    }
    if (clashes.size() > CLASHES_NAMED)
        lines.append(CLASH_MORE.arg(clashes.size() - CLASHES_NAMED));
    QMessageBox::warning(this, CLASH_TITLE,
                         CLASH_TEXT.arg(QString::number(clashes.size()), lines.join(u'\n')));
}

void EncoderWindow::give_up_start()
{
    encoding_thread.reset();
    append_log(NO_WORKER_LINE);
    encode_btn->setEnabled(true);
    cancel_btn->setEnabled(false);
    status_label->setText(NO_WORKER_STATUS);
}

void EncoderWindow::cancel_encoding()
{
    if (!encoding_thread || !encoding_thread->isRunning())
        return;
    append_log(CANCELLING_LINE);
    outcome.cancelled = true;
    encoding_thread->cancel();
    cancel_btn->setEnabled(false);
}

void EncoderWindow::on_job_started(int current, int total, const QString& filename)
{
    progress_bar->setMaximum(0);
    progress_bar->setMinimum(0);
    status_label->setText(ENCODING_STATUS.arg(current).arg(total).arg(filename));
    clear_file_progress();
    file_clock.start();
    running_file = current;
    show_batch_progress();
    append_log(STARTING_FILE_LINE.arg(current).arg(total).arg(filename));
    process_pending_events();
}

void EncoderWindow::on_job_complete(const QString& output_file, bool success,
                                    const QString& message, int completed)
{
    const int total = static_cast<int>(jobs.size());
    const QString mark = success ? SUCCESS_MARK : FAILURE_MARK;
    append_log(RESULT_LINE.arg(mark, QFileInfo(output_file).fileName(), message));
    append_log(COMPLETED_LINE.arg(completed).arg(total));
    progress_bar->setMaximum(total);
    progress_bar->setValue(completed);
    clear_file_progress();
    if (success)
        ++outcome.converted;
    else if (!outcome.cancelled)
        ++outcome.failed;
    batch_estimate.file_done(completed);
    show_batch_progress();
    process_pending_events();
}

void EncoderWindow::on_all_complete()
{
    const int total = static_cast<int>(jobs.size());
    progress_bar->setMaximum(total);
    progress_bar->setValue(total);
    clear_file_progress();
    running_file = 0;
    batch_progress_label->setText(QString());
}

void EncoderWindow::on_job_progress(int current, double fraction, qint64 seconds_left)
{
    // The worker sends none after a job's job_complete, and notifications arrive in order, so
    // each one belongs to the file that the status line names. While a folder is read, the
    // file line says how far that has got; the batch line goes on.
    if (!file_list_feeder->is_busy())
        file_progress_label->setText(
            file_progress_text.line(fraction, file_clock.elapsed() / 1000, seconds_left));
    batch_estimate.file_progress(current, fraction);
    show_batch_progress();
}

void EncoderWindow::on_duration_read(int index, double seconds)
{
    batch_estimate.set_duration(index, seconds);
    show_batch_progress();
}

void EncoderWindow::show_batch_progress()
{
    if (running_file == 0)
        return;
    const double elapsed = static_cast<double>(batch_clock.elapsed()) / 1000;
    batch_progress_label->setText(batch_progress_text.line(
        running_file, static_cast<int>(jobs.size()), batch_estimate.fraction(),
        static_cast<qint64>(elapsed), batch_estimate.seconds_left(elapsed)));
    if (desktop_has_batch)
        desktop->batch_progress(batch_estimate.fraction());
}

void EncoderWindow::stop_following_batch(bool tell_user)
{
    // No ffprobe outlives its batch: the running one is killed and reaped, which takes as
    // long as the kill, not as long as the probe.
    duration_reader.reset();
    if (!desktop_has_batch)
        return;
    desktop_has_batch = false;
    desktop->batch_ended(outcome, tell_user);
}

void EncoderWindow::clear_file_progress()
{
    file_progress_text.reset();
    if (!file_list_feeder->is_busy())
        file_progress_label->setText(QString()); // unlike clear(), a no-op when already empty
}

void EncoderWindow::on_encoding_finished()
{
    encode_btn->setEnabled(true);
    cancel_btn->setEnabled(false);
    status_label->setText(COMPLETE_STATUS);
    // Told before the box opens: the box takes the focus, and it stays open until answered.
    stop_following_batch(!isActiveWindow());
    QMessageBox::information(this, COMPLETE_TITLE, COMPLETE_TEXT);
}

void EncoderWindow::append_log(const QString& line)
{
    // QTextEdit::append guesses rich text line by line, so a file named "<b>bold<b>.wav" or an
    // HTML-looking FFmpeg message would be rendered instead of shown. Inserted as text, each
    // line break of a multi-line message still starts a paragraph of its own.
    QScrollBar* scroll_bar = log_text->verticalScrollBar();
    const bool at_bottom = scroll_bar->value() >= scroll_bar->maximum();
    QTextCursor cursor(log_text->document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    if (!log_text->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    cursor.endEditBlock();
    if (at_bottom)
        scroll_bar->setValue(scroll_bar->maximum());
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
    if (!encoding_thread)
        return;
    encoding_thread->cancel();
    encoding_thread->wait();
    stop_following_batch(false);
}
