// The window converting real files with the real FFmpeg: a good file, a text file posing as
// media, and another good file, into a chosen output folder; and whole trees, a music library
// and a camera card, into one output folder that keeps their folders.

#include "encoding/ffmpeg_path.h"
#include "encoding/settings_probe.h"
#include "support/files.h"
#include "support/processes.h"
#include "support/test_limits.h"
#include "support/window_controls.h"
#include "support/window_test_helpers.h"
#include "ui/encoder_window.h"
#include "ui/file_list_feeder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDevice>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <functional>

// Qt Test runs the private slots in the order declared, initTestCase first, and takes the rows for
// tree_into_one_output_folder from the slot with the _data ending. The helpers are plain members,
// so they are not run as tests. Each test builds its own EncoderWindow and temporary folders; what
// the tests share is FFMPEG_PATH and ffprobe, so a test that changes FFMPEG_PATH has to put it
// back.
class TestWindowRealFfmpeg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void batch_with_a_text_file_in_the_middle();
    void tree_into_one_output_folder_data();
    void tree_into_one_output_folder();
    void a_library_sync_converts_only_what_is_new();
    void a_cover_that_the_output_cannot_hold_is_noted();
    void a_failed_entry_names_the_cause();
    void replaygain_is_written_only_when_ticked();
    void settings_that_cannot_work_are_said_before_start();
    void the_settings_are_tried_on_the_listed_inputs_sound();

private:
    // A failed check inside returns from this helper alone, not from the test that called it; the
    // caller learns of it through QTest::currentTestFailed().
    void make_media(const QString& path);
    // Runs a program to its end, puts its exit status in *status and returns what it printed.
    static QString run(const QString& program, const QStringList& arguments, int* status);
    QString ffprobe;
};

QString TestWindowRealFfmpeg::run(const QString& program, const QStringList& arguments, int* status)
{
    QByteArray errors;
    QByteArray output;
    *status = run_to_end(program, arguments, &errors, &output);
    // Errors come before output. A run with "-v error" that goes well leaves the first part empty,
    // so callers can compare the whole text with the expected answer, and a failed run still has
    // its reason in the text.
    return QString::fromLocal8Bit(errors) + QString::fromLocal8Bit(output);
}

void TestWindowRealFfmpeg::initTestCase()
{
    // The batches below start whatever FFMPEG_PATH names, so the window and the tests' own calls
    // use the same program. findExecutable gives an empty string when PATH has no such program,
    // and a skip here skips the whole class.
    FFMPEG_PATH = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    if (FFMPEG_PATH.isEmpty() || ffprobe.isEmpty())
        QSKIP("ffmpeg and ffprobe are needed");
}

void TestWindowRealFfmpeg::batch_with_a_text_file_in_the_middle()
{
    QTemporaryDir inputs;
    QTemporaryDir outputs;
    const QString first = inputs.filePath(QStringLiteral("first.wav"));
    const QString fake = inputs.filePath(QStringLiteral("notes.wav"));
    const QString last = inputs.filePath(QStringLiteral("last.flac"));
    int status = 0;
    // The lavfi source makes 0.3 seconds of tone without any input file, and FFmpeg picks the
    // container from the extension, so one command serves both the .wav and the .flac.
    for (const QString& path : {first, last}) {
        run(FFMPEG_PATH,
            {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
             "sine=frequency=440:duration=0.3", "-y", path},
            &status);
        QCOMPARE(status, 0);
    }
    QFile text(fake);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("These are notes, not sound.\n");
    // Closing writes out the buffered text; FFmpeg would otherwise find an empty file just below
    // and might give another reason than the batch gets.
    text.close();

    // FFmpeg's own last words on the text file, as it says them when run by hand.
    const QString direct = run(FFMPEG_PATH, {"-hide_banner", "-i", fake}, &status).trimmed();
    QVERIFY(status > 0); // its own refusal, not a crash or a hang
    // Section -1 is the text after the last newline. It relies on the trimmed() above: with the
    // final newline still there, this would be an empty string.
    const QString last_error_line = direct.section(u'\n', -1);
    QVERIFY(!last_error_line.isEmpty());

    EncoderWindow w;
    w.show();
    // The paths go straight into the list widget, with the broken one between two good ones, so a
    // batch that stopped at the first failure would never reach last.flac.
    controls(w).file_list->addItems({first, fake, last});
    w.set_output_folder(outputs.path());
    MessageBoxCloser closer;
    controls(w).encode_btn->click();
    // The box shown at the end of the batch is the sign that it is over. The closer is in place
    // before the click, so it can record and close that box while the test waits.
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    const QStringList lines = controls(w).log_text->toPlainText().split(u'\n');
    // The filter keeps lines that contain the text, and a size of exactly 1 also catches a result
    // that is logged twice.
    QCOMPARE(lines.filter(QStringLiteral("\u2713 first_encoded.mp3: Success")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral("\u2713 last_encoded.mp3: Success")).size(), 1);
    // value(0) gives an empty string when no line matches, so a missing entry fails the next check
    // with a message instead of reading past the end of the list.
    const QString failure = lines.filter(QStringLiteral("notes_encoded.mp3")).value(0);
    QVERIFY2(failure.startsWith(QStringLiteral("\u2717 notes_encoded.mp3: FFmpeg error: ")),
             qPrintable(failure));
    QVERIFY2(controls(w).log_text->toPlainText().contains(last_error_line),
             qPrintable(controls(w).log_text->toPlainText()));
    // The count is of files dealt with, not of successes: the failed notes.wav is the third of the
    // 3.
    QCOMPARE(lines.constLast(), QStringLiteral("Completed 3/3 files"));

    for (const QString name : {"first_encoded.mp3", "last_encoded.mp3"}) {
        const QString output = outputs.filePath(name);
        QVERIFY2(QFile::exists(output), qPrintable(output));
        // noprint_wrappers and nokey leave the bare codec name, one line for each stream. An
        // output with a single MP3 stream prints "mp3" and a newline, which trimmed() takes off.
        const QString probe = run(ffprobe,
                                  {"-v", "error", "-show_entries", "stream=codec_name", "-of",
                                   "default=noprint_wrappers=1:nokey=1", output},
                                  &status);
        QCOMPARE(status, 0);
        QCOMPARE(probe.trimmed(), QStringLiteral("mp3"));
    }
}

// A short real file of the kind its name says: sound for audio names, a clip with sound for
// a camera's .MOV; a .txt-named "bad" file is text posing as media.
void TestWindowRealFfmpeg::make_media(const QString& path)
{
    // Neither QFile nor FFmpeg makes missing parent folders, so they are made here for both kinds
    // of file.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // The name alone decides: "Music/Broken/Only Album/bad.wav" has the base name "bad" and
    // becomes text in spite of its extension. The QFile closes itself, and so writes out its text,
    // on return.
    if (QFileInfo(path).baseName().startsWith(QLatin1String("bad"))) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Not sound at all.\n");
        return;
    }
    QStringList arguments = {"-hide_banner",
                             "-loglevel",
                             "error",
                             "-f",
                             "lavfi",
                             "-i",
                             "sine=frequency=440:duration=0.3"};
    // The match is case-sensitive, so only an upper-case .MOV becomes a clip. The test picture is
    // a second input beside the tone; with no -map, FFmpeg takes one video and one audio stream
    // from the two.
    if (path.endsWith(QLatin1String(".MOV")))
        arguments << QStringList{"-f",   "lavfi", "-i",   "testsrc=size=64x48:rate=10:duration=0.3",
                                 "-c:v", "mpeg4", "-c:a", "aac",
                                 "-f",   "mov"};
    int status = 0;
    run(FFMPEG_PATH, arguments << QStringList{"-y", path}, &status);
    QCOMPARE(status, 0);
}

// Each row must give its values in the order of the columns added here, since they are streamed in
// by position and checked by type.
void TestWindowRealFfmpeg::tree_into_one_output_folder_data()
{
    QTest::addColumn<QStringList>("files"); // below the inputs; "a=b" makes a a link to b
    QTest::addColumn<QString>("added");     // the folder added, as a drop adds it
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("in_the_way");  // a file put below the output folder first
    QTest::addColumn<QStringList>("outputs"); // the whole output tree after the batch
    QTest::addColumn<QString>("streams");     // of every output, as ffprobe names them
    QTest::addColumn<int>("failures");

    // Names repeat across albums; a hidden folder and a link out of the tree bring nothing; the
    // broken file is alone in its album, whose folders must not stay behind empty.
    const QStringList library = {"Music/Alpha Band/First Album/01 Intro.wav",
                                 "Music/Alpha Band/First Album/02 Song.flac",
                                 "Music/Alpha Band/Second Album/01 Intro.wav",
                                 "Music/Beta Band/Live/01 Intro.wav",
                                 "Music/Broken/Only Album/bad.wav",
                                 "Music/.hidden/secret.wav",
                                 "Music/cover.jpg",
                                 "Outside/elsewhere.wav",
                                 "Music/Links=../Outside"};
    // Folders end in a slash and files do not. The order matters too, because the list is compared
    // as a whole with what tree_of() returns. Both library rows start with this part and differ
    // only in what they expect for Beta Band.
    const QStringList library_out = {"Music/",
                                     "Music/Alpha Band/",
                                     "Music/Alpha Band/First Album/",
                                     "Music/Alpha Band/First Album/01 Intro_encoded.mp3",
                                     "Music/Alpha Band/First Album/02 Song_encoded.mp3",
                                     "Music/Alpha Band/Second Album/",
                                     "Music/Alpha Band/Second Album/01 Intro_encoded.mp3"};
    // The one failure is bad.wav. "01 Intro" comes out three times without a clash because each
    // copy stays in its own album folder.
    QTest::newRow("music library")
        << library << "Music"
        << "mp3" << QString()
        << library_out + QStringList{"Music/Beta Band/", "Music/Beta Band/Live/",
                                     "Music/Beta Band/Live/01 Intro_encoded.mp3"}
        << "mp3" << 1;
    // A plain file already has the name of the folder that Beta Band needs, so its one song fails
    // along with bad.wav, which makes 2. The blocking file is expected to be still there, listed
    // without a slash.
    QTest::newRow("music library, a file in the way of one band")
        << library << "Music"
        << "mp3"
        << "Music/Beta Band" << library_out + QStringList{"Music/Beta Band"} << "mp3" << 2;
    // Two folders of the card hold the same clip name, and the .THM beside one of them must give
    // no output. ffprobe prints one line per stream, picture first, hence "h264", a newline and
    // "aac".
    QTest::newRow("camera card") << QStringList{"DCIM/100CANON/MVI_0001.MOV",
                                                "DCIM/100CANON/MVI_0001.THM",
                                                "DCIM/101CANON/MVI_0001.MOV"}
                                 << "DCIM"
                                 << "mp4" << QString()
                                 << QStringList{"DCIM/", "DCIM/100CANON/",
                                                "DCIM/100CANON/MVI_0001_encoded.mp4",
                                                "DCIM/101CANON/",
                                                "DCIM/101CANON/MVI_0001_encoded.mp4"}
                                 << "h264\naac" << 0;
}

void TestWindowRealFfmpeg::tree_into_one_output_folder()
{
    QFETCH(QStringList, files);
    QFETCH(QString, added);
    QFETCH(QString, format);
    QFETCH(QString, in_the_way);
    QFETCH(QStringList, outputs);
    QFETCH(QString, streams);
    QFETCH(int, failures);

    QTemporaryDir inputs;
    QTemporaryDir out;
    for (const QString& file : files) {
        if (file.contains(u'=')) {
            // For "Music/Links=../Outside" the part after "=" is the target and the part before it
            // the link's own path. The target is relative to the folder holding the link, so it
            // leads to Outside beside Music. Music must exist by then, which is why the link comes
            // last in the row.
            QVERIFY(QFile::link(file.section(u'=', 1), inputs.filePath(file.section(u'=', 0, 0))));
        } else if (file.endsWith(QLatin1String(".jpg")) || file.endsWith(QLatin1String(".THM"))) {
            QVERIFY(make_tree(inputs.path(), {file}));
        } else {
            make_media(inputs.filePath(file));
            // make_media() can only return from itself when a check fails, so the test has to stop
            // here or it would go on with an incomplete tree.
            if (QTest::currentTestFailed())
                return;
        }
    }
    if (!in_the_way.isEmpty())
        QVERIFY(make_tree(out.path(), {in_the_way}));
    // Taken after the last input is made and before the window exists, so any difference found
    // later comes from the window or its batch.
    const QStringList inputs_before = tree_of(inputs.path());

    EncoderWindow w;
    w.show();
    w.add_input_files({inputs.filePath(added)});
    // Listing a folder can go on after add_input_files() returns. Starting before the feeder is
    // idle could run a batch on part of the tree.
    QTRY_VERIFY_WITH_TIMEOUT(!w.findChild<FileListFeeder*>()->is_busy(), WAIT_MS);
    controls(w).format_combo->setCurrentText(format);
    // The camera row expects a video stream in its output, which needs the audio-only box off; the
    // mp3 rows leave the box as it is.
    if (format != u"mp3")
        controls(w).audio_only_check->setChecked(false);
    w.set_output_folder(out.path());
    MessageBoxCloser closer;
    controls(w).encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
    // The batch ran: no clash stopped it, though names repeat.
    QCOMPARE(closer.seen.constFirst(), QStringLiteral("Complete|All encoding jobs finished!"));

    const QString log = controls(w).log_text->toPlainText();
    // Each failed entry adds one cross followed by a space to the log, so the count of that pair
    // is the number of failures.
    QCOMPARE(log.count(QStringLiteral("\u2717 ")), failures);
    if (!in_the_way.isEmpty()) {
        // The message shows the path with the platform's own separators, so the expected path is
        // turned the same way before the comparison.
        const QString blocked = QDir::toNativeSeparators(out.filePath(in_the_way));
        QVERIFY2(log.contains(QStringLiteral(": Could not create folder %1: ").arg(blocked)),
                 qPrintable(log));
    }
    // Nothing else is written, in the output folder or among the inputs.
    QCOMPARE(tree_of(out.path()), outputs);
    QCOMPARE(tree_of(inputs.path()), inputs_before);
    for (const QString& output : outputs) {
        // Passes over the folders, which end in a slash, and the file put in the way, which has no
        // extension; neither is media that ffprobe could read.
        if (!output.endsWith(u'.' + format))
            continue;
        int status = 0;
        const QString probe = run(ffprobe,
                                  {"-v", "error", "-show_entries", "stream=codec_name", "-of",
                                   "default=noprint_wrappers=1:nokey=1", out.filePath(output)},
                                  &status);
        QCOMPARE(status, 0);
        QCOMPARE(probe.trimmed(), streams);
    }
}

// A library converted once, then again a month later: "Skip" converts only the file that
// failed the first time, "Overwrite if older" only the one changed since.
void TestWindowRealFfmpeg::a_library_sync_converts_only_what_is_new()
{
    QTemporaryDir root;
    const QString library = root.filePath(QStringLiteral("Library"));
    const QString out = root.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    for (const char* name : {"a.wav", "b.wav", "bad.wav"})
        make_media(library + u'/' + QLatin1String(name));
    // FFmpeg behind a script that notes each input it is given.
    const QString record = root.filePath(QStringLiteral("runs"));
    const QString wrapper = root.filePath(QStringLiteral("ffmpeg"));
    QFile script(wrapper);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script notes its second argument, so it depends on the batch command having the input
    // path there. "$@" then passes the arguments on unchanged, and exec puts FFmpeg in the shell's
    // place, so the window gets FFmpeg's own output and exit status.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$2\" >> '" + QFile::encodeName(record) + "'\nexec '" +
                 QFile::encodeName(FFMPEG_PATH) + "' \"$@\"\n");
    script.close();
    // A file made by QFile is not executable by default, and the window could not start the script
    // without this permission.
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    const QString real_ffmpeg = FFMPEG_PATH;
    FFMPEG_PATH = wrapper;
    // Gives the file names noted since the last call and removes the record, so each check sees
    // one batch only. With no record, because nothing was started, the list is empty.
    const auto runs = [&] {
        QFile file(record);
        const QStringList inputs =
            file.open(QIODevice::ReadOnly)
                ? QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                : QStringList();
        file.remove();
        QStringList names;
        for (const QString& input : inputs)
            names << QFileInfo(input).fileName();
        return names;
    };

    EncoderWindow w;
    w.show();
    w.set_output_folder(out);
    auto* existing = w.findChild<QComboBox*>(QStringLiteral("existing_outputs_combo"));
    MessageBoxCloser closer;
    // Runs the list as one batch; the batch line's summary afterwards.
    QString summary;
    // The closer's list is cleared after each batch, so waiting for a size of 1 works again next
    // time. If the wait runs out, only the lambda returns, and summary keeps its earlier text.
    const auto convert = [&](const QString& policy) {
        existing->setCurrentText(policy);
        controls(w).encode_btn->click();
        QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
        closer.seen.clear();
        summary = controls(w).batch_progress_label->text();
    };
    w.add_input_files({library});
    QTRY_COMPARE_WITH_TIMEOUT(controls(w).file_list->count(), 3, WAIT_MS);
    convert(QStringLiteral("Overwrite"));
    // Only the start of the summary is compared; what follows the counts is left open.
    QVERIFY2(summary.startsWith(QStringLiteral("2 converted \u00b7 1 failed")),
             qPrintable(summary));
    // The broken file is also handed to FFmpeg, once, and the inputs are started in list order.
    QCOMPARE(runs(), QStringList({"a.wav", "b.wav", "bad.wav"}));
    const QString a_out = out + QStringLiteral("/Library/a_encoded.mp3");
    // Remembered so that the later batches can be shown to leave this output untouched, and not
    // just to report it as skipped.
    const QDateTime a_made = QFileInfo(a_out).lastModified();

    // The failed file mended; "Skip" starts FFmpeg for it alone.
    int status = 0;
    // Uses the real program, not FFMPEG_PATH, so that mending the file adds nothing to the
    // script's record.
    run(real_ffmpeg,
        {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=0.3", "-f", "wav", "-y",
         library + QStringLiteral("/bad.wav")},
        &status);
    QCOMPARE(status, 0);
    convert(QStringLiteral("Skip"));
    // a and b have outputs from the first batch and are skipped; bad.wav failed then and left
    // none, so it is the one converted.
    QVERIFY2(summary.startsWith(QStringLiteral("1 converted \u00b7 2 skipped")),
             qPrintable(summary));
    QCOMPARE(runs(), QStringList({"bad.wav"}));
    QVERIFY(
        log_lines(controls(w).log_text)
            .contains(QStringLiteral("\u2713 a_encoded.mp3: Skipped: the output already exists")));
    QCOMPARE(QFileInfo(a_out).lastModified(), a_made);

    // b changed since it was converted: "Overwrite if older" remakes its output only.
    QFile b_input(library + QStringLiteral("/b.wav"));
    // setFileTime() needs an open file, and ReadWrite opens it without cutting off its contents,
    // so b.wav stays valid sound.
    QVERIFY(b_input.open(QIODevice::ReadWrite));
    // A minute ahead puts the input clearly after its output, even where file times are coarse or
    // the whole test takes less than a second. The outputs of a and bad are still newer than their
    // inputs.
    QVERIFY(b_input.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                QFileDevice::FileModificationTime));
    b_input.close();
    convert(QStringLiteral("Overwrite if older"));
    QVERIFY2(summary.startsWith(QStringLiteral("1 converted \u00b7 2 skipped")),
             qPrintable(summary));
    QCOMPARE(runs(), QStringList({"b.wav"}));
    QCOMPARE(QFileInfo(a_out).lastModified(), a_made);
    // The script goes away with the temporary folder, so the tests that follow need the real path
    // back.
    FFMPEG_PATH = real_ffmpeg;
}

namespace {

// One batch of the window's list with `box` ticked or not: the file is converted all the same,
// its result in the log is what it always is, and the first entry's tooltip holds `note` only
// when ticked. The caller stops on QTest::currentTestFailed().
void convert_with_box(EncoderWindow& w, MessageBoxCloser& closer, QCheckBox* box, bool ticked,
                      const QString& result, const QString& note)
{
    box->setChecked(ticked);
    controls(w).encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);
    // Emptied for the next round, which again waits for exactly one box.
    closer.seen.clear();
    QVERIFY(log_lines(controls(w).log_text).contains(result));
    const QString tooltip = controls(w).file_list->item(0)->toolTip();
    // Comparing with ticked checks both ways: the note must be there when the box is ticked and
    // must be gone when it is not.
    QVERIFY2(tooltip.contains(note) == ticked, qPrintable(tooltip));
}

} // namespace

void TestWindowRealFfmpeg::a_cover_that_the_output_cannot_hold_is_noted()
{
    QTemporaryDir root;
    const QString cover = root.filePath(QStringLiteral("cover.png"));
    const QString song = root.filePath(QStringLiteral("song.flac"));
    int status = 0;
    const QString said =
        run(FFMPEG_PATH,
            {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=32x32", "-frames:v", "1", cover},
            &status);
    QVERIFY2(status == 0, qPrintable(said));
    // Both inputs are mapped so that the picture goes in with the sound. It is copied as PNG, and
    // attached_pic marks it as a cover instead of an ordinary video stream.
    run(FFMPEG_PATH,
        {"-v", "error", "-f", "lavfi", "-i", "sine=duration=0.3", "-i", cover, "-map", "0", "-map",
         "1", "-c:v", "copy", "-disposition:v", "attached_pic", "-metadata", "title=Song", song},
        &status);
    QCOMPARE(status, 0);

    EncoderWindow w;
    w.show();
    w.add_input_files({song});
    QTRY_COMPARE_WITH_TIMEOUT(controls(w).file_list->count(), 1, WAIT_MS);
    controls(w).format_combo->setCurrentText(QStringLiteral("wav"));
    auto* keep = w.findChild<QCheckBox*>(QStringLiteral("keep_metadata_check"));
    QVERIFY(keep != nullptr);
    MessageBoxCloser closer;
    const QString note = QStringLiteral("Cover art not kept: wav files cannot hold it");
    // Ticked comes first, so the second round also shows that a note left by an earlier batch is
    // taken away.
    for (const bool ticked : {true, false}) {
        convert_with_box(w, closer, keep, ticked,
                         QStringLiteral("\u2713 song_encoded.wav: Success"), note);
        if (QTest::currentTestFailed())
            return;
    }
}

// The box reaches the batch: ticked, the album of a folder with a broken file says, in the
// tooltip of the entry that converted before it, why it has no album gain; unticked, nothing.
void TestWindowRealFfmpeg::replaygain_is_written_only_when_ticked()
{
    QTemporaryDir root;
    const QString song = root.filePath(QStringLiteral("a song.wav"));
    const QString broken = root.filePath(QStringLiteral("b broken.wav"));
    int status = 0;
    run(FFMPEG_PATH, {"-v", "error", "-f", "lavfi", "-i", "sine=duration=0.5", song}, &status);
    QCOMPARE(status, 0);
    QVERIFY(write_file(broken, "not a wav file\n"));

    EncoderWindow w;
    w.show();
    // The good file is added first because convert_with_box() reads the tooltip of row 0.
    w.add_input_files({song, broken});
    QTRY_COMPARE_WITH_TIMEOUT(controls(w).file_list->count(), 2, WAIT_MS);
    auto* replaygain = w.findChild<QCheckBox*>(QStringLiteral("replaygain_check"));
    QVERIFY(replaygain != nullptr);
    MessageBoxCloser closer;
    const QString note = QStringLiteral("Album gain not written: a file of this album failed");
    for (const bool ticked : {true, false}) {
        convert_with_box(w, closer, replaygain, ticked,
                         QStringLiteral("\u2713 a song_encoded.mp3: Success"), note);
        if (QTest::currentTestFailed())
            return;
        // Ticked, the output carries its track gain; unticked, no gain at all.
        const QString tags = run(ffprobe,
                                 {"-v", "error", "-show_entries", "format_tags", "-of", "flat",
                                  root.filePath(QStringLiteral("a song_encoded.mp3"))},
                                 &status);
        QVERIFY2(status == 0, qPrintable(tags));
        QCOMPARE(tags.contains(QStringLiteral("REPLAYGAIN_TRACK_GAIN")), ticked);
    }
}

// The real FFmpeg's reasons, not its "Conversion failed!": a sample rate libopus refuses and an
// input that is gone.
void TestWindowRealFfmpeg::a_failed_entry_names_the_cause()
{
    QTemporaryDir inputs;
    const QString song = inputs.filePath(QStringLiteral("song.wav"));
    // Only the path is made here, never the file, so FFmpeg has nothing to open for the second
    // entry.
    const QString gone = inputs.filePath(QStringLiteral("gone.wav"));
    int status = 0;
    run(FFMPEG_PATH,
        {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=0.3", "-y", song},
        &status);
    QCOMPARE(status, 0);

    EncoderWindow w;
    w.show();
    controls(w).file_list->addItems({song, gone});
    controls(w).format_combo->setCurrentText(QStringLiteral("ogg"));
    controls(w).audio_codec_combo->setCurrentText(QStringLiteral("libopus"));
    // The expected message quotes this rate, and libopus would accept 48000, so the test first
    // makes sure that the window starts at 44100.
    QCOMPARE(controls(w).sample_rate_combo->currentText(), QStringLiteral("44100"));
    MessageBoxCloser closer;
    controls(w).encode_btn->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, WAIT_MS);

    // The reason is read from the list entry's accessible description, the text that a screen
    // reader gets, and not from the log.
    const auto said = [&](int row) {
        return controls(w).file_list->item(row)->data(Qt::AccessibleDescriptionRole).toString();
    };
    QCOMPARE(said(0),
             QStringLiteral("Failed: libopus: Specified sample rate 44100 is not supported"));
    QCOMPARE(said(1), "Failed: " + gone + ": No such file or directory");
}

// FFmpeg, asked as the settings change, says beside Start why they cannot work, and a change
// to settings that work takes the line away; Start stays as it is.
void TestWindowRealFfmpeg::settings_that_cannot_work_are_said_before_start()
{
    EncoderWindow w;
    w.show();
    auto* probe = w.findChild<SettingsProbe*>(QStringLiteral("settings_probe"));
    auto* line = w.findChild<QLabel*>(QStringLiteral("settings_problem_label"));
    QVERIFY(probe && line);
    const WindowControls c = controls(w);
    // The steps run in order on one window and each starts from the settings the last one left:
    // "ogg with aac" still has the 48000 Hz set one step earlier.
    const struct
    {
        const char* step;
        std::function<void()> change;
        // A part of FFmpeg's line that the window shows; null for settings that work.
        const char* reason;
    } steps[] = {
        {"mp3 at 48000 Hz", [&] { c.sample_rate_combo->setCurrentText("48000"); }, nullptr},
        {"ogg with libopus at 44100 Hz",
         [&] {
             c.sample_rate_combo->setCurrentText("44100");
             c.format_combo->setCurrentText("ogg");
             c.audio_codec_combo->setCurrentText("libopus");
         },
         "libopus: Specified sample rate 44100 is not supported"},
        {"ogg with libopus at 48000 Hz", [&] { c.sample_rate_combo->setCurrentText("48000"); },
         nullptr},
        {"ogg with aac", [&] { c.audio_codec_combo->setCurrentText("aac"); },
         "ogg: Unsupported codec id in stream 0"},
        {"back to mp3", [&] { c.format_combo->setCurrentText("mp3"); }, nullptr},
        {"mp3 at 192000 Hz", [&] { c.sample_rate_combo->setCurrentText("192000"); },
         "Specified sample rate 192000 is not supported"},
        {"mp4 with libx264 at an odd width",
         [&] {
             // The rate goes back to 44100 so that the 192000 Hz of the step before cannot be the
             // cause. The odd width is then the fault: libx264 needs even sizes for the usual
             // 4:2:0 picture, so 1281 fails and 1280 works in the next step.
             c.sample_rate_combo->setCurrentText("44100");
             c.format_combo->setCurrentText("mp4");
             c.audio_only_check->setChecked(false);
             c.width_spin->setValue(1281);
             c.height_spin->setValue(720);
         },
         "libx264"},
        {"mp4 at 720p", [&] { c.width_spin->setValue(1280); }, nullptr},
    };
    for (const auto& step : steps) {
        step.change();
        // The probe must be busy as soon as the change returns. Otherwise the wait below could end
        // at once and read the line that belongs to the previous step.
        QVERIFY2(probe->is_busy(), step.step);
        QTRY_VERIFY2_WITH_TIMEOUT(!probe->is_busy(), step.step, WAIT_MS);
        const QString shown = line->text();
        if (step.reason == nullptr) {
            QVERIFY2(shown.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(step.step, shown)));
        } else {
            QVERIFY2(shown.startsWith(QStringLiteral("These settings cannot work: ")) &&
                         shown.contains(QLatin1String(step.reason)),
                     qPrintable(QStringLiteral("%1: \"%2\"").arg(step.step, shown)));
        }
        // Checked after every step, with or without a problem shown: the line informs but does not
        // block Start.
        QVERIFY(c.encode_btn->isEnabled());
    }
}

// A 7.1 input that libvorbis cannot take is said once it is listed, as FFmpeg says it, and the
// line goes with the input.
void TestWindowRealFfmpeg::the_settings_are_tried_on_the_listed_inputs_sound()
{
    QTemporaryDir inputs;
    QVERIFY(inputs.isValid());
    const QString surround = inputs.filePath(QStringLiteral("surround.flac"));
    int status = 0;
    // anullsrc gives endless silence, here with the eight channels of 7.1; "-t 0.5" ends it.
    run(FFMPEG_PATH,
        {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i", "anullsrc=r=48000:cl=7.1", "-t",
         "0.5", "-y", surround},
        &status);
    QCOMPARE(status, 0);

    EncoderWindow w;
    w.show();
    auto* probe = w.findChild<SettingsProbe*>(QStringLiteral("settings_probe"));
    auto* line = w.findChild<QLabel*>(QStringLiteral("settings_problem_label"));
    QVERIFY(probe && line);
    const WindowControls c = controls(w);
    c.format_combo->setCurrentText("ogg");
    c.audio_codec_combo->setCurrentText("libvorbis");
    QTRY_VERIFY_WITH_TIMEOUT(!probe->is_busy(), WAIT_MS);
    // The same settings give no complaint while the list is empty, so the line that appears later
    // is due to the input.
    QCOMPARE(line->text(), QString());

    w.add_input_files({surround});
    QTRY_COMPARE_WITH_TIMEOUT(c.file_list->count(), 1, WAIT_MS);
    // The wait is for the text itself, not for an idle probe, since the probe could still be idle
    // just after the file is listed, before its sound has been tried.
    QTRY_COMPARE_WITH_TIMEOUT(line->text(),
                              QStringLiteral("These settings cannot work: libvorbis: encoder "
                                             "setup failed"),
                              WAIT_MS);

    c.file_list->clear();
    QTRY_VERIFY_WITH_TIMEOUT(line->text().isEmpty(), WAIT_MS);
    // An empty label could still take up room in the layout, so it has to be hidden as well as
    // cleared.
    QVERIFY(line->isHidden());
}

// Makes the application object and runs the slots above. The class is declared in a .cpp file, so
// the code moc generates for Q_OBJECT has to be included after it.
QTEST_MAIN(TestWindowRealFfmpeg)
#include "tst_window_real_ffmpeg.moc"
