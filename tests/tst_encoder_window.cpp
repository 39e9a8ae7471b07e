// The window without a batch: its first state, the settings rules, the file list and output
// folder with their dialogs, the jobs it builds and the output names, and file drops.

#include "encoding/ffmpeg_path.h"
#include "encoding/settings_probe.h"
#include "files/output_path.h"
#include "support/test_limits.h"
#include "support/window_controls.h"
#include "support/window_test_helpers.h"
#include "ui/encoder_window.h"
#include "ui/frame_pacer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <chrono>
#include <functional>
#include <memory>

namespace {

// Index order is kept, so a comparison with a list checks the order of the choices as well as
// which ones there are. A combo without entries gives an empty list.
QStringList entries(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// The search goes through all descendants, hidden ones too, and compares the whole label, so "Add
// Files" does not match "Add Folder...". With two buttons of one text the first found is returned.
// Several tests use the result without a null check; first_state verifies that the texts they ask
// for exist.
QPushButton* button(QWidget* window, const QString& text)
{
    for (QPushButton* candidate : window->findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// Far beyond what a frame's timer takes in a sanitizer build on a loaded machine, yet a wait
// that fails, three times this long, names its check well within the file's time limit.
constexpr int PAINT_WAIT_MS = 10000;

// A frame of a 60 Hz display, rounded up to whole milliseconds.
constexpr std::chrono::milliseconds DISPLAY_FRAME{17};

// Opening for writing creates the file empty, or empties one that is there, and the QFile closes
// it on leaving. A failure ends the whole program through qFatal, since QVERIFY returns no value
// and so does not fit a function that has a result. The path comes back so that a call can stand
// in an initialiser.
QString touch(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(path));
    return path;
}

} // namespace

// Each test, and each row of a data-driven test, runs between init and cleanup and so gets a
// window of its own: no test may count on controls another one set. A slot whose name ends in
// _data fills the table for the slot without that ending. Most tests act on the controls as a user
// would and read the outcome from the controls, from build_jobs or from the file list.
class TestEncoderWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, ahead of the first init, so the path is already set when the first window is
    // constructed. FAKE_FFMPEG has to be a string literal given at build time, because
    // QStringLiteral takes nothing else.
    void initTestCase() { FFMPEG_PATH = QStringLiteral(FAKE_FFMPEG); }
    void init() { window = std::make_unique<EncoderWindow>(); }
    // Qt Test calls this after a failed check too, so a test that returned early still has its
    // window destroyed before the next one is made.
    void cleanup() { window.reset(); }

    void first_state();
    void geometry_and_scrolling();
    void settings_rules_data();
    void settings_rules();
    void bit_depth_follows_audio_codec_by_hand();
    void audio_only_has_the_settings_checked_again();
    void presets_data();
    void presets();
    void spin_ranges_data();
    void spin_ranges();
    void log_accepts_no_typing();
    void changes_within_a_frame_are_all_painted();

    void add_files_appends_in_dialog_order();
    void add_files_cancelled_changes_nothing();
    void remove_and_clear();
    void output_folder_is_chosen_one_way();
    void start_without_files_only_warns();
    void a_batch_cut_short_is_told_without_blocking();

    void jobs_from_controls_data();
    void jobs_from_controls();
    void output_paths_data();
    void output_paths();

    void drop_appends_local_files_only();

private:
    // Owned here and null between tests. Tests bind it to a reference at their start, which stays
    // good until cleanup.
    std::unique_ptr<EncoderWindow> window;
};

// Values, choices and enabled states are read before the window is shown, visibility only after
// it. The expected texts are written out in full, so adding, renaming or reordering a choice has
// to be repeated here.
void TestEncoderWindow::first_state()
{
    EncoderWindow& w = *window;
    QCOMPARE(w.windowTitle(), QStringLiteral("Quillmoth"));
    QVERIFY(!w.batch_run());
    // No folder chosen is an empty optional and not an empty path; the label's "(Same as input)"
    // further down is how the user sees that state.
    QCOMPARE(chosen_output_folder(w), std::nullopt);
    QCOMPARE(controls(w).file_list->count(), 0);

    QCOMPARE(entries(controls(w).format_combo),
             QStringList({"mp3", "wav", "flac", "aiff", "aac", "m4a", "ogg", "mp4", "mkv", "avi",
                          "mov", "webm", "flv", "wmv", "mpeg", "mpg", "m4v", "3gp"}));
    QCOMPARE(entries(controls(w).audio_codec_combo),
             QStringList({"aac", "mp3", "mp2", "libvorbis", "libopus", "flac", "pcm_s16le",
                          "pcm_s24le", "pcm_s32le", "pcm_f32le"}));
    QCOMPARE(entries(controls(w).bit_depth_combo), QStringList({"8", "16", "24", "32", "32f"}));
    QCOMPARE(entries(controls(w).sample_rate_combo),
             QStringList({"22050", "44100", "48000", "96000", "192000"}));
    QCOMPARE(entries(controls(w).video_codec_combo),
             QStringList({"libx264", "libx265", "libvpx-vp9", "mpeg4", "mpeg2video", "libxvid",
                          "libx264rgb", "copy"}));
    QCOMPARE(entries(controls(w).fps_combo),
             QStringList({"Original", "23.976", "24", "25", "29.97", "30", "50", "60"}));

    // Both rules ran at the end of construction: the codec rule moved the codec from its
    // first entry "aac" to "mp3" and ticked the box, whose nested run hid the video
    // settings; the bit-depth rule disabled the depth choice.
    QCOMPARE(controls(w).format_combo->currentText(), QStringLiteral("mp3"));
    QVERIFY(controls(w).audio_only_check->isChecked());
    QCOMPARE(controls(w).audio_only_check->text(), QStringLiteral("Audio Only (Extract/Convert)"));
    QCOMPARE(controls(w).audio_codec_combo->currentText(), QStringLiteral("mp3"));
    // The disabled combo still holds a value, and that value matters: build_jobs takes the bit
    // depth even while the choice is disabled, as a row of jobs_from_controls_data shows.
    QCOMPARE(controls(w).bit_depth_combo->currentText(), QStringLiteral("16"));
    QVERIFY(!controls(w).bit_depth_combo->isEnabled());
    QCOMPARE(controls(w).sample_rate_combo->currentText(), QStringLiteral("44100"));
    QCOMPARE(controls(w).audio_bitrate_spin->value(), 192);
    QCOMPARE(controls(w).audio_bitrate_spin->text(), QStringLiteral("192 kbps"));
    // Unticked at first: outputs are what FFmpeg's lists alone make of them.
    const auto* keep = w.findChild<QCheckBox*>(QStringLiteral("keep_metadata_check"));
    QVERIFY(keep != nullptr);
    QVERIFY(!keep->isChecked());
    QCOMPARE(keep->text(), QStringLiteral("Keep cover art, tags and dates"));
    // A shared parent widget is what places the box among the audio settings; the video group,
    // which gets hidden, would be the wrong home for it.
    QCOMPARE(keep->parentWidget(), controls(w).audio_bitrate_spin->parentWidget());
    // Beside it, unticked at first too: no output is measured nor tagged.
    const auto* replaygain = w.findChild<QCheckBox*>(QStringLiteral("replaygain_check"));
    QVERIFY(replaygain != nullptr);
    QVERIFY(!replaygain->isChecked());
    QCOMPARE(replaygain->text(), QStringLiteral("Write ReplayGain tags"));
    QCOMPARE(replaygain->parentWidget(), keep->parentWidget());
    for (const QComboBox* combo : w.findChildren<QComboBox*>())
        QVERIFY(!combo->isEditable());

    // Before this, isVisible() is false for each child of the window, so the check that the video
    // group is hidden would pass whatever the rules had done.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!controls(w).video_group->isVisible());
    QCOMPARE(controls(w).video_group->title(), QStringLiteral("Video Settings"));
    QCOMPARE(controls(w).video_codec_combo->currentText(), QStringLiteral("libx264"));
    QCOMPARE(controls(w).video_bitrate_spin->text(), QStringLiteral("2000 kbps"));
    // A size of 0 is shown as this word in place of the number, and means that no size is asked
    // for: presets steps from 1 down to 0 to see the same text, and the jobs then carry no width
    // or height.
    QCOMPARE(controls(w).width_spin->text(), QStringLiteral("Original"));
    QCOMPARE(controls(w).height_spin->text(), QStringLiteral("Original"));
    QCOMPARE(controls(w).fps_combo->currentText(), QStringLiteral("Original"));

    QCOMPARE(controls(w).output_dir_label->text(), QStringLiteral("(Same as input)"));
    QCOMPARE(controls(w).output_dir_label->styleSheet(), QStringLiteral("color: #888;"));
    QCOMPARE(controls(w).encode_btn->text(), QStringLiteral("Start Encoding"));
    QVERIFY(controls(w).encode_btn->isEnabled());
    QCOMPARE(controls(w).cancel_btn->text(), QStringLiteral("Cancel"));
    QVERIFY(!controls(w).cancel_btn->isEnabled());
    QCOMPARE(controls(w).progress_bar->minimum(), 0);
    QCOMPARE(controls(w).progress_bar->maximum(), 100);
    // QProgressBar holds -1, one below its minimum of 0, until it is given a value. That sets a
    // bar which has never been used apart from one standing at 0 percent.
    QCOMPARE(controls(w).progress_bar->value(), -1);
    QCOMPARE(controls(w).status_label->text(), QStringLiteral("Ready"));
    // The progress lines are empty; a screen reader reads their text as their name, and their
    // description says what they are.
    for (const char* name : {"file_progress_label", "batch_progress_label"}) {
        // The labels are found by object name since they have no text to go by. Passing the name
        // to QVERIFY2 tells which of the two is absent.
        const auto* line = w.findChild<QLabel*>(QLatin1String(name));
        QVERIFY2(line != nullptr, name);
        QVERIFY(line->text().isEmpty());
        // By default a QLabel guesses whether its text is rich text. With the format fixed to
        // plain, text that happens to look like markup is shown as written.
        QCOMPARE(line->textFormat(), Qt::PlainText);
        QVERIFY(line->accessibleName().isEmpty());
        QVERIFY(!line->accessibleDescription().isEmpty());
    }
    QVERIFY(controls(w).log_text->toPlainText().isEmpty());
    QVERIFY(controls(w).log_text->isReadOnly());

    // Other tests look some of these up and click them without checking for null, so a renamed
    // button is reported here by its text.
    for (const char* text : {"Add Files", "Add Folder...", "Remove Selected", "Clear All",
                             "Browse...", "Start Encoding", "Cancel", "720p", "1080p", "4K"})
        QVERIFY2(button(&w, QString::fromLatin1(text)) != nullptr, text);
}

// The size limits come first, then the scroll area and the scroll bars, which are looked at while
// the window has its smallest size, where room is tightest.
void TestEncoderWindow::geometry_and_scrolling()
{
    EncoderWindow& w = *window;
    QCOMPARE(w.minimumSize(), QSize(950, 750));
    QCOMPARE(w.size(), QSize(1100, 850));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(400, 300);
    // The request for 400 by 300 is raised to the minimum of 950 by 750. The window system may
    // apply a new size later, so the check is retried instead of made once.
    QTRY_COMPARE(w.size(), QSize(950, 750));

    // The file list and the log scroll too, but they derive from QAbstractScrollArea and not from
    // QScrollArea, so this search does not return either of them.
    auto* scroll = w.findChild<QScrollArea*>();
    QVERIFY(scroll != nullptr);
    QVERIFY(scroll->widgetResizable());
    QCOMPARE(scroll->minimumHeight(), 280);
    QCOMPARE(scroll->maximumHeight(), 400);
    QCOMPARE(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QVERIFY(scroll->height() >= 280 && scroll->height() <= 400);
    QCOMPARE(controls(w).file_list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(controls(w).log_text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Both widgets are empty here, so there is nothing to scroll; the bars show only because their
    // policy is always on.
    QVERIFY(controls(w).file_list->verticalScrollBar()->isVisible());
    QVERIFY(controls(w).log_text->verticalScrollBar()->isVisible());
    QCOMPARE(controls(w).file_list->minimumHeight(), 120);
    QCOMPARE(controls(w).log_text->maximumHeight(), 100);
    QCOMPARE(controls(w).encode_btn->minimumHeight(), 40);
    QCOMPARE(controls(w).cancel_btn->minimumHeight(), 40);
}

// Each step is "format:X", "codec:X", "video:X", "depth:X", "click" (the audio-only box,
// as a user clicks it). The outcome is read after the last step.
void TestEncoderWindow::settings_rules_data()
{
    // A row gives only the steps and the final state. Each starts from a new window, that is from
    // mp3 with the box ticked and libx264 as the hidden video codec, so an outcome equal to that
    // start proves little unless a step first moves away from it.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("audio_codec");
    QTest::addColumn<QString>("video_codec");
    QTest::addColumn<bool>("audio_only");
    QTest::addColumn<bool>("depth_enabled");

    QTest::newRow("mp4 keeps the box ticked") << QStringList{"format:mp4"} << "aac"
                                              << "libx264" << true << false;
    QTest::newRow("mp4 then untick shows video") << QStringList{"format:mp4", "click"} << "aac"
                                                 << "libx264" << false << false;
    // The first two clicks untick and tick the box again. mp3 and libx265 are then picked by hand
    // while it is ticked, and the third click, an untick, puts aac and libx264 back: in mp4 a
    // change of the box applies the format's codecs anew.
    QTest::newRow("hand-picked codecs reset by an untick")
        << QStringList{"format:mp4", "click", "click", "codec:mp3", "video:libx265", "click"}
        << "aac"
        << "libx264" << false << false;
    QTest::newRow("hand-picked codecs reset by a tick")
        << QStringList{"format:mp4", "click", "codec:mp3", "video:libx265", "click"} << "aac"
        << "libx264" << true << false;
    // The click unticks the box for a moment, and the rule for mp3 ticks it again within the same
    // click. The video settings are therefore hidden once the step is over.
    QTest::newRow("mp3 undoes an untick") << QStringList{"click"} << "mp3"
                                          << "libx264" << true << false;
    // mkv comes first because it lets the box stay unticked; choosing mp3 afterwards is then what
    // ticks it.
    QTest::newRow("mp3 chosen while unticked ticks the box")
        << QStringList{"format:mkv", "click", "format:mp3"} << "mp3"
        << "libx264" << true << false;
    QTest::newRow("wav selects pcm, box kept") << QStringList{"format:wav"} << "pcm_s16le"
                                               << "libx264" << true << true;
    // Unlike mp3, aiff leaves an unticked box alone, though it too is a sound format. Only the
    // codec moves, from mp3 to pcm_s16le, which also enables the bit depth.
    QTest::newRow("aiff unticked selects pcm")
        << QStringList{"format:mkv", "click", "format:aiff"} << "pcm_s16le"
        << "libx264" << false << true;
    QTest::newRow("flac") << QStringList{"format:flac"} << "flac"
                          << "libx264" << true << true;
    QTest::newRow("aac") << QStringList{"format:aac"} << "aac"
                         << "libx264" << true << false;
    QTest::newRow("m4a") << QStringList{"format:m4a"} << "aac"
                         << "libx264" << true << false;
    // Going through flac first enables the bit depth, so the row also shows ogg disabling it
    // again. From the start state it would have been disabled already.
    QTest::newRow("ogg") << QStringList{"format:flac", "format:ogg"} << "libvorbis"
                         << "libx264" << true << false;
    QTest::newRow("webm") << QStringList{"format:webm"} << "libvorbis"
                          << "libvpx-vp9" << true << false;
    QTest::newRow("mpeg") << QStringList{"format:mpeg"} << "mp2"
                          << "mpeg2video" << true << false;
    QTest::newRow("mpg") << QStringList{"format:mpg"} << "mp2"
                         << "mpeg2video" << true << false;
    // webm first sets libvorbis and libvpx-vp9, so both codecs have to be changed by mov. Coming
    // straight from the start state, libx264 would be there without any rule; the m4v row goes
    // through mpeg for the same reason.
    QTest::newRow("mov") << QStringList{"format:webm", "format:mov"} << "aac"
                         << "libx264" << true << false;
    QTest::newRow("m4v") << QStringList{"format:mpeg", "format:m4v"} << "aac"
                         << "libx264" << true << false;
    for (const char* format : {"mkv", "avi", "flv", "wmv", "3gp"}) {
        // wav sets pcm_s16le and mpeg4 is picked by hand, neither being what a new window holds.
        // If the format chosen next had a codec rule, one of the two would be lost.
        QTest::addRow("%s changes no codec", format)
            << QStringList{"format:wav", "video:mpeg4", QStringLiteral("format:") + format}
            << "pcm_s16le"
            << "mpeg4" << true << true;
        // In these formats an untick does not reset a hand-picked codec either: libopus, chosen
        // while the format was still mp3, outlasts both the change of format and the click. In mp4
        // the same click would bring aac back.
        QTest::addRow("%s unticked shows video", format)
            << QStringList{"codec:libopus", QStringLiteral("format:") + format, "click"}
            << "libopus"
            << "libx264" << false << false;
    }
}

// The steps are replayed on a shown window, because the outcome includes what is visible.
void TestEncoderWindow::settings_rules()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, audio_codec);
    QFETCH(QString, video_codec);
    QFETCH(bool, audio_only);
    QFETCH(bool, depth_enabled);

    EncoderWindow& w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Not the first value of 16, so a rule that reset the depth would be noticed at the end. The
    // combo is disabled at this point; that stops the user but not a call from code.
    controls(w).bit_depth_combo->setCurrentText(QStringLiteral("24"));
    for (const QString& step : steps) {
        // Takes what follows the first colon, so "format:mp4" gives "mp4". "click" has no colon
        // and gives an empty value, which its branch does not use.
        const QString value = step.section(u':', 1);
        if (step == u"click")
            controls(w).audio_only_check->click();
        else if (step.startsWith(u"format:"))
            controls(w).format_combo->setCurrentText(value);
        else if (step.startsWith(u"codec:"))
            controls(w).audio_codec_combo->setCurrentText(value);
        else if (step.startsWith(u"video:"))
            controls(w).video_codec_combo->setCurrentText(value);
        // Checked after each step and not just at the end, since the video group must follow the
        // box at once, also when a rule and not the user changed the box.
        QCOMPARE(controls(w).video_group->isVisible(), !controls(w).audio_only_check->isChecked());
    }
    QCOMPARE(controls(w).audio_codec_combo->currentText(), audio_codec);
    QCOMPARE(controls(w).video_codec_combo->currentText(), video_codec);
    QCOMPARE(controls(w).audio_only_check->isChecked(), audio_only);
    QCOMPARE(controls(w).video_group->isVisible(), !audio_only);
    // The preset buttons sit inside the video group and have no visibility rule of their own to
    // satisfy; this one must come and go with the group.
    QCOMPARE(button(&w, QStringLiteral("720p"))->isVisible(), !audio_only);
    QCOMPARE(controls(w).bit_depth_combo->isEnabled(), depth_enabled);
    QCOMPARE(controls(w).bit_depth_combo->currentText(), QStringLiteral("24"));
}

// Covers the ten audio codecs the combo offers: flac and the four pcm ones enable the bit depth,
// the others disable it. The format stays at mp3 throughout, so it is the codec and not the format
// that decides.
void TestEncoderWindow::bit_depth_follows_audio_codec_by_hand()
{
    EncoderWindow& w = *window;
    controls(w).bit_depth_combo->setCurrentText(QStringLiteral("32f"));
    // Enabled and disabled cases alternate, and the window starts out disabled, so each selection
    // has to flip the state. A rule that failed to run would leave the previous state and be
    // caught at that codec.
    const struct
    {
        const char* codec;
        bool enabled;
    } cases[] = {{"pcm_f32le", true}, {"libopus", false}, {"flac", true},      {"aac", false},
                 {"pcm_s24le", true}, {"mp2", false},     {"pcm_s32le", true}, {"libvorbis", false},
                 {"pcm_s16le", true}, {"mp3", false}};
    for (const auto& c : cases) {
        controls(w).audio_codec_combo->setCurrentText(QString::fromLatin1(c.codec));
        QVERIFY2(controls(w).bit_depth_combo->isEnabled() == c.enabled, c.codec);
        // Disabling must not touch the value, which is why the one picked by the user is still
        // there when a codec enables the choice again.
        QCOMPARE(controls(w).bit_depth_combo->currentText(), QStringLiteral("32f"));
    }
}

// For a video format "Audio Only" changes no other control, yet what FFmpeg is asked to try:
// each tick and untick has the settings checked again.
void TestEncoderWindow::audio_only_has_the_settings_checked_again()
{
    EncoderWindow& w = *window;
    auto* probe = w.findChild<SettingsProbe*>(QStringLiteral("settings_probe"));
    QVERIFY(probe);
    // Choosing mp4 leaves the box ticked, whereas with mp3 an untick would be undone. That makes
    // the first click below an untick and the second a tick, the order of the values in the loop.
    controls(w).format_combo->setCurrentText(QStringLiteral("mp4"));
    QVERIFY(controls(w).audio_only_check->isChecked());
    for (const bool audio_only : {false, true}) {
        // The change of format or the click before may have left a check waiting or running.
        // Stopping it first means that a busy probe afterwards can come only from this click.
        probe->cancel();
        QVERIFY(!probe->is_busy());
        controls(w).audio_only_check->click();
        QCOMPARE(controls(w).audio_only_check->isChecked(), audio_only);
        QVERIFY2(probe->is_busy(), audio_only ? "ticked" : "unticked");
    }
    // The last click started another check; it is stopped so that none is under way when the
    // window is destroyed.
    probe->cancel();
}

void TestEncoderWindow::presets_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("720p") << "720p" << 1280 << 720;
    QTest::newRow("1080p") << "1080p" << 1920 << 1080;
    QTest::newRow("4K") << "4K" << 3840 << 2160;
}

// The window is never shown and the video group is hidden, yet the clicks work: click() needs the
// button to be enabled, not visible.
void TestEncoderWindow::presets()
{
    QFETCH(QString, preset);
    QFETCH(int, width);
    QFETCH(int, height);

    EncoderWindow& w = *window;
    QPushButton* preset_btn = button(&w, preset);
    QVERIFY(preset_btn != nullptr);
    // With minimum and maximum both at 60 the width is fixed, so the layout gives the presets
    // equal widths whatever their text.
    QCOMPARE(preset_btn->minimumWidth(), 60);
    QCOMPARE(preset_btn->maximumWidth(), 60);
    QVERIFY(controls(w).video_group->isAncestorOf(preset_btn));

    preset_btn->click();
    QCOMPARE(controls(w).width_spin->value(), width);
    QCOMPARE(controls(w).height_spin->value(), height);
    QCOMPARE(controls(w).width_spin->text(), QString::number(width));
    QCOMPARE(controls(w).height_spin->text(), QString::number(height));

    // One step down from 1 reaches 0, shown as "Original", while the height keeps the preset's
    // value. Width and height are thus independent, and a preset can be undone for one of them
    // alone.
    controls(w).width_spin->setValue(1);
    controls(w).width_spin->stepDown();
    QCOMPARE(controls(w).width_spin->text(), QStringLiteral("Original"));
    QCOMPARE(controls(w).height_spin->value(), height);
}

// The lower ends differ in kind: 0 for width and height stands for the original size, while 64 and
// 500 are real bit rates, in kbps.
void TestEncoderWindow::spin_ranges_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::newRow("width") << "width" << 0 << 7680;
    QTest::newRow("height") << "height" << 0 << 4320;
    QTest::newRow("audio bitrate") << "audio" << 64 << 320;
    QTest::newRow("video bitrate") << "video" << 500 << 50000;
}

void TestEncoderWindow::spin_ranges()
{
    QFETCH(QString, spin);
    QFETCH(int, minimum);
    QFETCH(int, maximum);

    EncoderWindow& w = *window;
    // Only three names are compared; "video", the last row of the table, takes the final branch.
    QSpinBox* box = spin == u"width"    ? controls(w).width_spin
                    : spin == u"height" ? controls(w).height_spin
                    : spin == u"audio"  ? controls(w).audio_bitrate_spin
                                        : controls(w).video_bitrate_spin;
    // A value out of range is brought to the nearest end and not refused: 7681 for the width
    // becomes 7680, and -1 becomes 0. The steps that follow show that the box does not wrap round,
    // which would take 7680 to 0.
    box->setValue(maximum + 1);
    QCOMPARE(box->value(), maximum);
    box->stepUp();
    QCOMPARE(box->value(), maximum);
    box->setValue(minimum - 1);
    QCOMPARE(box->value(), minimum);
    box->stepDown();
    QCOMPARE(box->value(), minimum);
}

void TestEncoderWindow::log_accepts_no_typing()
{
    EncoderWindow& w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // With the focus in the log, its being read-only is the reason left for the typed keys to have
    // no effect.
    controls(w).log_text->setFocus();
    QTest::keyClicks(controls(w).log_text, QStringLiteral("typed"));
    QVERIFY(controls(w).log_text->toPlainText().isEmpty());
}

// The file dialog is driven for real, with files that exist on disk, because Qt's dialog does not
// accept names of files it cannot find when it opens files.
void TestEncoderWindow::add_files_appends_in_dialog_order()
{
    QTemporaryDir dir;
    const QString a = touch(dir.filePath("a.mp3"));
    const QString b = touch(dir.filePath("b.wav"));
    const QString c = touch(dir.filePath("c.txt")); // only "All Files" would show it

    EncoderWindow& w = *window;
    // One entry is there beforehand, so the test can tell adding to the list from replacing it;
    // being one of the files chosen below, it also shows how duplicates are treated.
    controls(w).file_list->addItem(a);
    QString title;
    QStringList filters;
    // The title and filters are copied out while the dialog is open and compared after it has
    // closed, when the dialog itself may no longer be used.
    QVERIFY(act_on_modal<QFileDialog>(
        [&] { button(&w, QStringLiteral("Add Files"))->click(); },
        [&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            // Qt's own dialog reads several quoted names from this field as several files. The
            // object name belongs to that dialog, so the lookup depends on the system's native one
            // not being shown.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("\"%1\" \"%2\" \"%3\"").arg(a, b, c));
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides its override
        }));

    QCOMPARE(title, QStringLiteral("Select Media Files"));
    QCOMPARE(filters,
             QStringList({"Media Files (*.mp4 *.mkv *.avi *.mov *.flv *.wmv *.mpeg *.mpg *.m4v "
                          "*.3gp *.mp3 *.wav *.flac *.aac *.m4a *.ogg *.aiff *.aif)",
                          "All Files (*.*)"}));
    // A path already listed is listed again.
    QCOMPARE(listed(controls(w).file_list), QStringList({a, a, b, c}));
}

// The two paths do not exist, which is no obstacle: an entry of the list is plain text. They are
// there so that a cancel that emptied the list would be seen.
void TestEncoderWindow::add_files_cancelled_changes_nothing()
{
    EncoderWindow& w = *window;
    controls(w).file_list->addItems({"/x/one.mp3", "/x/two.mp3"});
    QVERIFY(act_on_modal<QFileDialog>([&] { button(&w, QStringLiteral("Add Files"))->click(); },
                                      [](QFileDialog* dialog) { dialog->reject(); }));
    QCOMPARE(listed(controls(w).file_list), QStringList({"/x/one.mp3", "/x/two.mp3"}));
}

void TestEncoderWindow::remove_and_clear()
{
    EncoderWindow& w = *window;
    QPushButton* remove_btn = button(&w, QStringLiteral("Remove Selected"));
    QPushButton* clear_btn = button(&w, QStringLiteral("Clear All"));

    // Every entry goes, a selected one among them.
    controls(w).file_list->addItems({"/x/old.mp3", "/x/old.mp3", "/x/older.mp3"});
    // A selected entry in the middle of the list, with a duplicate before it, makes sure that
    // clearing depends on neither the selection nor the text.
    controls(w).file_list->item(1)->setSelected(true);
    clear_btn->click();
    QCOMPARE(controls(w).file_list->count(), 0);

    controls(w).file_list->addItems({"/x/a.mp3", "/x/b.mp3", "/x/c.mp3"});
    remove_btn->click(); // nothing selected
    QCOMPARE(listed(controls(w).file_list), QStringList({"/x/a.mp3", "/x/b.mp3", "/x/c.mp3"}));

    // In this mode selecting an entry deselects the one before, so one click on the button removes
    // at most one file.
    QCOMPARE(controls(w).file_list->selectionMode(), QAbstractItemView::SingleSelection);
    controls(w).file_list->item(1)->setSelected(true);
    remove_btn->click();
    QCOMPARE(listed(controls(w).file_list), QStringList({"/x/a.mp3", "/x/c.mp3"}));
    // After a removal Qt may move the selection to a neighbour, so an empty selection is not
    // required, only that the removed path is no longer the selected one.
    QVERIFY(controls(w).file_list->selectedItems().isEmpty() ||
            controls(w).file_list->selectedItems().constFirst()->text() != u"/x/b.mp3");

    // Drops whatever selection the removal left behind. Index 1 is now c.mp3, since b.mp3 is gone,
    // and only a.mp3 remains afterwards.
    controls(w).file_list->clearSelection();
    controls(w).file_list->item(1)->setSelected(true);
    remove_btn->click();
    QCOMPARE(listed(controls(w).file_list), QStringList({"/x/a.mp3"}));

    clear_btn->click();
    QCOMPARE(controls(w).file_list->count(), 0);
}

// Walks through four dialogs in turn: cancel with nothing chosen, choose, cancel with a folder
// chosen, choose again. A cancel keeps what was there before it, so it does not lead back to "same
// as input".
void TestEncoderWindow::output_folder_is_chosen_one_way()
{
    QTemporaryDir first;
    QTemporaryDir second;
    EncoderWindow& w = *window;
    QPushButton* browse_btn = button(&w, QStringLiteral("Browse..."));

    QVERIFY(act_on_modal<QFileDialog>([&] { browse_btn->click(); },
                                      [](QFileDialog* dialog) { dialog->reject(); }));
    QCOMPARE(chosen_output_folder(w), std::nullopt);
    QCOMPARE(controls(w).output_dir_label->text(), QStringLiteral("(Same as input)"));

    QString title;
    QVERIFY(act_on_modal<QFileDialog>(
        [&] { browse_btn->click(); },
        [&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            // No name is typed: accepting a dialog that asks for a folder takes the one it is
            // showing.
            dialog->setDirectory(first.path());
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides its override
        }));
    QCOMPARE(title, QStringLiteral("Select Output Directory"));
    QCOMPARE(chosen_output_folder(w), std::optional<QString>(first.path()));
    QCOMPARE(controls(w).output_dir_label->text(), first.path());
    // The grey style is the same as before a choice, so only the text tells the user that a folder
    // is set.
    QCOMPARE(controls(w).output_dir_label->styleSheet(), QStringLiteral("color: #888;"));

    QVERIFY(act_on_modal<QFileDialog>([&] { browse_btn->click(); },
                                      [](QFileDialog* dialog) { dialog->reject(); }));
    QCOMPARE(chosen_output_folder(w), std::optional<QString>(first.path()));
    QCOMPARE(controls(w).output_dir_label->text(), first.path());

    QVERIFY(act_on_modal<QFileDialog>(
        [&] { browse_btn->click(); },
        [&](QFileDialog* dialog) {
            dialog->setDirectory(second.path());
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides its override
        }));
    // The second folder replaces the first, in the window's state and in the label alike; the two
    // are checked together each time because they must not drift apart.
    QCOMPARE(chosen_output_folder(w), std::optional<QString>(second.path()));
    QCOMPARE(controls(w).output_dir_label->text(), second.path());
}

// The hidden files a start removed are named as the outputs they stood for, in a box that
// leaves the window to the user; nothing removed, no box.
void TestEncoderWindow::a_batch_cut_short_is_told_without_blocking()
{
    EncoderWindow& w = *window;
    w.show();
    // The empty list comes first, while no box can be left from an earlier call, so that finding
    // none really means none was made.
    w.tell_cut_short({});
    QCOMPARE(w.findChild<QMessageBox*>(QStringLiteral("cut_short_box")), nullptr);

    // The output's name is found by dropping the leading dot and cutting from ".part-" on:
    // ".night_encoded.mp3.part-Ab12Cd.mp3" becomes "night_encoded.mp3". The folder is kept, which
    // the second path shows with a subfolder.
    w.tell_cut_short({QStringLiteral("/music/out/.night_encoded.mp3.part-Ab12Cd.mp3"),
                      QStringLiteral("/music/out/cd2/.day_encoded.ogg.part-xY34zW.ogg")});
    auto* box = w.findChild<QMessageBox*>(QStringLiteral("cut_short_box"));
    QVERIFY(box != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), WAIT_MS);
    QCOMPARE(box->windowTitle(), QStringLiteral("Last Batch Cut Short"));
    QCOMPARE(box->windowModality(), Qt::NonModal);
    const QString text = box->text();
    // The line breaks are part of the comparison: each output stands on a line of its own, in the
    // order given, with nothing between them.
    QVERIFY2(text.contains(QStringLiteral("\n/music/out/night_encoded.mp3\n/music/out/cd2/"
                                          "day_encoded.ogg\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"Existing outputs: Skip\"")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral(".part-")));
    // The window goes on taking input while the box is up.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // The list is changed from code, which would work behind a modal box as well, so it is the
    // check for an active modal widget that shows the window is not blocked.
    controls(w).file_list->addItem(QStringLiteral("/music/night.flac"));
    QCOMPARE(controls(w).file_list->count(), 1);
    box->close();
}

void TestEncoderWindow::start_without_files_only_warns()
{
    EncoderWindow& w = *window;
    // Stands in for the traces of a finished batch. None of these values is one a new window has,
    // so a start that cleared the log or reset the bar before looking at the file list would be
    // noticed.
    controls(w).log_text->append(QStringLiteral("last batch's log"));
    controls(w).progress_bar->setRange(0, 3);
    controls(w).progress_bar->setValue(2);
    controls(w).status_label->setText(QStringLiteral("Encoding complete!"));

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Has to exist before the click, because the warning appears during it. The icon is copied
    // while the box is open, and "seen" afterwards holds its title and text joined by a bar.
    MessageBoxCloser closer([&](QMessageBox* box) {
        icon = box->icon();
        QCOMPARE(box->parentWidget(), &w);
    });
    controls(w).encode_btn->click();

    QCOMPARE(closer.seen, QStringList({"No Files|Please add files to encode."}));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(controls(w).log_text->toPlainText(), QStringLiteral("last batch's log"));
    QCOMPARE(controls(w).progress_bar->maximum(), 3);
    QCOMPARE(controls(w).progress_bar->value(), 2);
    QCOMPARE(controls(w).status_label->text(), QStringLiteral("Encoding complete!"));
    // The buttons must be as they were before the click: had the window gone over to its encoding
    // state, Cancel would be enabled with no batch to cancel.
    QVERIFY(controls(w).encode_btn->isEnabled());
    QVERIFY(!controls(w).cancel_btn->isEnabled());
    QVERIFY(!w.batch_run());
}

// Steps as in settings_rules, plus "width:N", "height:N", "fps:X", "depth:X", "rate:X",
// "abr:N", "vbr:N". Video fields absent are written "-".
void TestEncoderWindow::jobs_from_controls_data()
{
    // Optional texts are compared as "-" when absent and optional sizes as 0, since a table cell
    // always has some value. The rates are the texts handed on, with their unit: a spin box at 192
    // gives "192k".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("audio_codec");
    QTest::addColumn<QString>("video_codec");
    QTest::addColumn<QString>("audio_bitrate");
    QTest::addColumn<QString>("sample_rate");
    QTest::addColumn<QString>("bit_depth");
    QTest::addColumn<QString>("video_bitrate");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("fps");
    QTest::addColumn<bool>("audio_only");

    QTest::newRow("defaults") << QStringList{} << "mp3"
                              << "mp3"
                              << "-"
                              << "192k"
                              << "44100"
                              << "16"
                              << "-" << 0 << 0 << "-" << true;
    // Audio only leaves out the video codec and the video bit rate, so the 900 set here appears
    // nowhere. Width, height and frame rate are passed on all the same, though their controls are
    // hidden.
    QTest::newRow("audio-only keeps hidden size and rate")
        << QStringList{"width:1280", "height:720", "fps:25", "vbr:900"} << "mp3"
        << "mp3"
        << "-"
        << "192k"
        << "44100"
        << "16"
        << "-" << 1280 << 720 << "25" << true;
    // The height was never set and stays at 0, so it is absent from the job while the width is
    // there: each is decided separately.
    QTest::newRow("video with width only")
        << QStringList{"format:mp4", "click", "width:1280", "vbr:4500"} << "mp4"
        << "aac"
        << "libx264"
        << "192k"
        << "44100"
        << "16"
        << "4500k" << 1280 << 0 << "-" << false;
    // mkv has no codec rule, so the mp3 codec of the start state ends up in an mkv job. "29.97" is
    // passed on as the text of the choice, without being turned into a number.
    QTest::newRow("height only, 29.97")
        << QStringList{"format:mkv", "click", "height:480", "fps:29.97"} << "mkv"
        << "mp3"
        << "libx264"
        << "192k"
        << "44100"
        << "16"
        << "2000k" << 0 << 480 << "29.97" << false;
    QTest::newRow("bit depth taken while disabled")
        << QStringList{"depth:24", "rate:48000", "abr:320"} << "mp3"
        << "mp3"
        << "-"
        << "320k"
        << "48000"
        << "24"
        << "-" << 0 << 0 << "-" << true;
    // The codec stays pcm_s16le although the depth is 32f: the window passes both on as they are
    // chosen, and neither changes the other here.
    QTest::newRow("wav with 32f and 23.976")
        << QStringList{"format:wav", "depth:32f", "fps:23.976", "rate:96000", "abr:64"} << "wav"
        << "pcm_s16le"
        << "-"
        << "64k"
        << "96000"
        << "32f"
        << "-" << 0 << 0 << "23.976" << true;
    // The order matters, since webm sets libvpx-vp9 and a click on the box can reset a codec
    // picked before it; "copy" is therefore chosen after both. The video bit rate is still in the
    // job, although nothing is re-encoded when copying.
    QTest::newRow("webm copy video, 4K preset")
        << QStringList{"format:webm", "click", "video:copy", "4K"} << "webm"
        << "libvorbis"
        << "copy"
        << "192k"
        << "44100"
        << "16"
        << "2000k" << 3840 << 2160 << "-" << false;
}

void TestEncoderWindow::jobs_from_controls()
{
    QFETCH(QStringList, steps);
    EncoderWindow& w = *window;
    // Two inputs, so that the settings are seen to go into both jobs and the jobs to follow the
    // order of the list.
    controls(w).file_list->addItems({"/in/one.mov", "/in/two.wav"});
    for (const QString& step : steps) {
        const QString value = step.section(u':', 1);
        if (step == u"click")
            controls(w).audio_only_check->click();
        else if (step == u"4K")
            button(&w, step)->click();
        else if (step.startsWith(u"format:"))
            controls(w).format_combo->setCurrentText(value);
        else if (step.startsWith(u"video:"))
            controls(w).video_codec_combo->setCurrentText(value);
        else if (step.startsWith(u"width:"))
            controls(w).width_spin->setValue(value.toInt());
        else if (step.startsWith(u"height:"))
            controls(w).height_spin->setValue(value.toInt());
        else if (step.startsWith(u"fps:"))
            controls(w).fps_combo->setCurrentText(value);
        else if (step.startsWith(u"depth:"))
            controls(w).bit_depth_combo->setCurrentText(value);
        else if (step.startsWith(u"rate:"))
            controls(w).sample_rate_combo->setCurrentText(value);
        else if (step.startsWith(u"abr:"))
            controls(w).audio_bitrate_spin->setValue(value.toInt());
        else if (step.startsWith(u"vbr:"))
            controls(w).video_bitrate_spin->setValue(value.toInt());
        else
            QFAIL(qPrintable(step));
    }

    const auto text = [](const std::optional<QString>& value) {
        return value.has_value() ? *value : QStringLiteral("-");
    };
    const QList<EncodingJob> jobs = w.build_jobs();
    QCOMPARE(jobs.size(), 2);
    for (const EncodingJob& job : jobs) {
        QTEST(job.format, "format");
        QTEST(job.audio_codec, "audio_codec");
        QTEST(text(job.video_codec), "video_codec");
        QTEST(job.audio_bitrate, "audio_bitrate");
        QTEST(job.sample_rate, "sample_rate");
        QTEST(job.bit_depth, "bit_depth");
        QTEST(text(job.video_bitrate), "video_bitrate");
        QTEST(job.video_width.value_or(0), "width");
        QTEST(job.video_height.value_or(0), "height");
        // value_or(0) alone cannot tell an absent width from one that is present and 0. This line
        // rules out the second, so whoever reads a job may take a width that is there as a real
        // size.
        QCOMPARE(job.video_width.has_value(), job.video_width.value_or(0) > 0);
        QCOMPARE(job.video_height.has_value(), job.video_height.value_or(0) > 0);
        QTEST(text(job.video_fps), "fps");
        QTEST(job.audio_only, "audio_only");
    }
    QCOMPARE(jobs[0].input_file, QStringLiteral("/in/one.mov"));
    QCOMPARE(jobs[1].input_file, QStringLiteral("/in/two.wav"));
    // QTEST reads its column by itself, so the format is needed as a variable only for the names
    // below.
    QFETCH(QString, format);
    QCOMPARE(jobs[0].output_file, QStringLiteral("/in/one_encoded.") + format);
    QCOMPARE(jobs[1].output_file, QStringLiteral("/in/two_encoded.") + format);
}

void TestEncoderWindow::output_paths_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("folder"); // empty: no output folder chosen
    QTest::addColumn<QString>("output");

    QTest::newRow("beside input") << "/media/clip.mov"
                                  << "mp3"
                                  << ""
                                  << "/media/clip_encoded.mp3";
    // The stem ends at the last dot, so "clip.final.mov" keeps "clip.final" and loses only "mov".
    QTest::newRow("last dot only") << "/media/clip.final.mov"
                                   << "mkv"
                                   << ""
                                   << "/media/clip.final_encoded.mkv";
    QTest::newRow("no dot") << "/media/clip"
                            << "wav"
                            << ""
                            << "/media/clip_encoded.wav";
    // A leading dot does not start an extension: the whole of ".mp4" is the stem, and the output
    // is not "_encoded.mp4". The next row extends this to "..mp4", where nothing but a dot comes
    // before the last one.
    QTest::newRow("dot file") << "/media/.mp4"
                              << "mp4"
                              << ""
                              << "/media/.mp4_encoded.mp4";
    QTest::newRow("dots only before last") << "/media/..mp4"
                                           << "ogg"
                                           << ""
                                           << "/media/..mp4_encoded.ogg";
    // The dot is dropped along with the empty extension; otherwise the result would be
    // "clip._encoded.flac".
    QTest::newRow("trailing dot") << "/media/clip."
                                  << "flac"
                                  << ""
                                  << "/media/clip_encoded.flac";
    // Only the file name is searched for a dot. Looking through the whole path would cut it at
    // "/my" and lose the folder.
    QTest::newRow("dotted folder") << "/my.media/clip"
                                   << "mp3"
                                   << ""
                                   << "/my.media/clip_encoded.mp3";
    QTest::newRow("output folder") << "/media/clip.mov"
                                   << "webm"
                                   << "/out"
                                   << "/out/clip_encoded.webm";
    // The slash at the end is not doubled, so both ways of writing the folder give the same path.
    QTest::newRow("output folder with slash") << "/media/clip.mov"
                                              << "webm"
                                              << "/out/"
                                              << "/out/clip_encoded.webm";
    QTest::newRow("root folder") << "/clip.wav"
                                 << "mp3"
                                 << ""
                                 << "/clip_encoded.mp3";
    // This row and the next have the same output from different inputs: the name is made from the
    // stem and the chosen format, and the input's extension leaves no trace. With mp3 to mp3 the
    // "_encoded" part keeps the output apart from its input.
    QTest::newRow("same stem, wav") << "/media/clip.wav"
                                    << "mp3"
                                    << ""
                                    << "/media/clip_encoded.mp3";
    QTest::newRow("same stem, mp3") << "/media/clip.mp3"
                                    << "mp3"
                                    << ""
                                    << "/media/clip_encoded.mp3";
}

void TestEncoderWindow::output_paths()
{
    QFETCH(QString, input);
    QFETCH(QString, format);
    QFETCH(QString, folder);
    QFETCH(QString, output);

    const std::optional<QString> output_dir =
        folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
    // The table is written with forward slashes, and the expected path is turned into the
    // platform's form before comparing.
    QCOMPARE(output_path_for(input, format, output_dir), QDir::toNativeSeparators(output));

    // The window applies the same rule to each entry, with its own format and folder.
    EncoderWindow& w = *window;
    controls(w).format_combo->setCurrentText(format);
    // Sets the folder directly, without the dialog. When the row has none the call is left out,
    // and the new window is still at "same as input".
    if (output_dir.has_value())
        w.set_output_folder(*output_dir);
    controls(w).file_list->addItem(input);
    QCOMPARE(w.build_jobs().constFirst().output_file, QDir::toNativeSeparators(output));
}

// Paints are held back to one a frame while the bar and the lines change quickly, but the last
// state is always painted. The window's pacer reads a clock that the test stops and moves, so
// that what falls within a frame does not depend on the machine's speed.
void TestEncoderWindow::changes_within_a_frame_are_all_painted()
{
    EncoderWindow& w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* pacer = w.findChild<FramePacer*>();
    QVERIFY(pacer != nullptr);
    auto now = std::chrono::steady_clock::now();
    // The clock captures the local variable by reference, so adding to "now" is all it takes to
    // move the time the pacer reads. Between those additions its time stands still, however long
    // the test runs.
    pacer->set_clock([&now] { return now; });
    QLabel* status = controls(w).status_label;
    QProgressBar* bar = controls(w).progress_bar;
    QStringList painted;
    // Records what the label says at the moment it is painted, which is what tells a paint that
    // was held back from one that took place. A local class cannot have signals or slots of its
    // own, but an event filter needs neither.
    class PaintSpy : public QObject
    {
    public:
        explicit PaintSpy(std::function<void()> on_paint) : on_paint(std::move(on_paint)) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                on_paint();
            // False lets the event go on to the label, so it is painted as usual and the spy only
            // watches.
            return false;
        }
        std::function<void()> on_paint;
    } spy([&] { painted << status->text(); });
    // Installed once the window is exposed, so that the paints of its first appearance are not
    // counted.
    status->installEventFilter(&spy);
    bar->setRange(0, 200);
    // The label and the bar are changed together, and the events are then handled at once, so a
    // paint that was allowed has been recorded by the time this returns.
    const auto change = [&](int i) {
        status->setText(QStringLiteral("change %1").arg(i));
        bar->setValue(i); // repaints at once, unless held back
        QCoreApplication::processEvents();
    };

    // The first request is painted at once; the changes after it, all within its frame, are not.
    change(0);
    QCOMPARE(painted, QStringList({"change 0"}));
    for (int i = 1; i <= 100; ++i)
        change(i);
    // A hundred changes passed with the clock standing still, and none was painted. The label
    // already says "change 100" by now, but that text never reaches the screen.
    QCOMPARE(painted, QStringList({"change 0"}));

    // A frame of a 60 Hz display later the next change is painted at once, with all that was
    // held back.
    now += DISPLAY_FRAME;
    change(101);
    QCOMPARE(painted, QStringList({"change 0", "change 101"}));

    // One that comes within that frame is painted when the frame is over, with no further
    // change to ask for it.
    now += DISPLAY_FRAME / 2;
    // The clock is 8 ms past the paint of change 101, half of 17 in whole milliseconds, so this
    // one is too early and has to wait.
    change(102);
    QCOMPARE(painted, QStringList({"change 0", "change 101"}));
    // Adds the other 9 ms, which makes exactly 17 since the last paint. Adding half a frame twice
    // would come to 16, and the frame would not be over.
    now += DISPLAY_FRAME - DISPLAY_FRAME / 2;
    // The paint now comes from a timer that runs in real time, not by the test's clock, so the
    // result is awaited instead of read once.
    QTRY_COMPARE_WITH_TIMEOUT(painted, QStringList({"change 0", "change 101", "change 102"}),
                              PAINT_WAIT_MS);
}

void TestEncoderWindow::drop_appends_local_files_only()
{
    EncoderWindow& w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    controls(w).file_list->addItem(QStringLiteral("/in/first.mp3"));

    // Sends the two events a real drag ends with, enter and then drop, and returns whether each
    // was accepted. sendEvent returns only when the event has been handled, so the mime data may
    // live on the stack.
    const auto drop = [&w](const QList<QUrl>& urls) {
        QMimeData mime;
        mime.setUrls(urls);
        // The events go to the window itself, so the point is translated from the middle of the
        // file list into the window's coordinates.
        const QPoint at = controls(w).file_list->mapTo(&w, controls(w).file_list->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &dropped);
        return std::pair(enter.isAccepted(), dropped.isAccepted());
    };

    // With no local file among the links the drag is turned down as soon as it enters, and the
    // drop after it adds nothing.
    QCOMPARE(drop({QUrl(QStringLiteral("https://example.com/remote.mp4"))}),
             std::pair(false, false));
    QCOMPARE(controls(w).file_list->count(), 1);

    // One local file is enough for the whole drop to be accepted; the remote link between the two
    // is passed over. The files are added in the order dropped and not sorted, and the space in
    // the second name arrives as a space.
    QCOMPARE(drop({QUrl::fromLocalFile(QStringLiteral("/in/b.wav")),
                   QUrl(QStringLiteral("https://example.com/remote.mp4")),
                   QUrl::fromLocalFile(QStringLiteral("/in/a b.mkv"))}),
             std::pair(true, true));
    QCOMPARE(listed(controls(w).file_list),
             QStringList({"/in/first.mp3", "/in/b.wav", "/in/a b.mkv"}));
}

// Creates the application object that widgets need and runs the slots. The include after it brings
// in the code moc generates for the class, which is necessary because a Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_MAIN(TestEncoderWindow)
#include "tst_encoder_window.moc"
