// quillmoth-convert as users and farm schedulers run it: the real binary with the real FFmpeg
// (the fake one where a file must be slow), without a display.

#include "convert/convert_inputs.h"
#include "convert/convert_run.h"
#include "encoding/build_command.h"
#include "encoding/ffmpeg_path.h"
#include "support/fake_ffmpeg.h"
#include "support/files.h"
#include "support/processes.h"
#include "support/test_limits.h"
#include "support/tmpfs_disk.h"
#include "support/window_controls.h"
#include "ui/encoder_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <functional>
#include <numeric>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <unistd.h>
#endif

using SetWindow = std::function<void(const WindowControls&)>;
// Registers the function type with Qt's meta-type system so that a data row can carry it in a
// QVariant. It has to stand at global scope and after the alias, and before the code that adds or
// fetches a SetWindow column.
Q_DECLARE_METATYPE(SetWindow)

namespace {

// The path of the built binary comes in as a macro at compile time, so the tests start exactly
// that file and don't search the PATH for it. The macro must expand to a string literal for
// QStringLiteral to accept it.
const QString CONVERT = QStringLiteral(QUILLMOTH_CONVERT_BINARY);

// What one finished run of the binary left behind. Both streams are kept apart because the tests
// read the JSON and the dry-run lists from out, and the log lines, summary and refusals from err.
struct Ran
{
    // Stays apart from the real exit codes 0 to 255: -1 means that the process was ended by a
    // signal, the kill after a timeout included.
    int status = -1;
    QString out;
    QString err;
};

// Runs the binary to its end and collects status and output. The default environment is evaluated
// anew at each call, so it contains the XDG_STATE_HOME that initTestCase() sets. An empty
// working_dir leaves the child in the test's own working folder; tests that pass relative file
// names must give one.
Ran run_convert_binary(
    const QStringList& arguments, const QString& working_dir = {},
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!working_dir.isEmpty())
        process.setWorkingDirectory(working_dir);
    process.start(CONVERT, arguments);
    // A run that hangs is killed after WAIT_MS. The second wait is needed before the exit status
    // and the streams are read, and the kill makes exitStatus() a CrashExit, which becomes -1
    // below.
    if (!process.waitForFinished(WAIT_MS)) {
        process.kill();
        process.waitForFinished();
    }
    // The output is decoded as UTF-8 because the tests compare the check mark, cross and middle
    // dot that the log lines contain.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Generates a 440 Hz tone with the real FFmpeg, which picks the codec from the extension of path,
// and returns false if FFmpeg ended with anything but 0. The parent folders are made first because
// FFmpeg doesn't create them for its output.
bool make_clip(const QString& path, const QString& seconds = QStringLiteral("0.5"))
{
    QDir().mkpath(QFileInfo(path).path());
    return run_to_end(QStringLiteral("ffmpeg"),
                      {"-v", "error", "-f", "lavfi", "-i",
                       QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-y",
                       path}) == 0;
}

// Three album folders of two tracks, and one file on its own beside them.
const QStringList LIBRARY = {"Alpha Band/First Album/01 Intro.flac",
                             "Alpha Band/First Album/02 It's.flac",
                             "Alpha Band/Second Album/01 Intro.flac",
                             "Alpha Band/Second Album/02 Song.flac",
                             "Beta Band/Live/01 Intro.flac",
                             "Beta Band/Live/02 Last.flac",
                             "single.flac"};

// The regular files below root, relative, sorted; hidden ones too.
QStringList files_below(const QString& root)
{
    QStringList files;
    // Folders are recognised by their trailing slash and dropped, so an empty folder goes
    // unnoticed here. Tests that must show that not even a folder was made compare tree_of()
    // itself with an empty list.
    for (const QString& entry : tree_of(root)) {
        if (!entry.endsWith(u'/'))
            files.append(entry);
    }
    return files;
}

// Returns the codec and sample rate of the first audio stream as one comma-separated line, such as
// "mp3,44100". If ffprobe can't read the file the result is empty, so a comparison with an
// expected codec fails.
QString codec_of(const QString& file)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-select_streams", "a:0", "-show_entries",
                 "stream=codec_name,sample_rate", "-of", "csv=p=0", file});
    probe.waitForFinished(WAIT_MS);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

// The names of a file's own tags as ffprobe reads them, in capitals.
QStringList tag_names_of(const QString& file)
{
    // With "_" as separator ffprobe prints lines such as format_tags_replaygain_track_gain="-3.20
    // dB". The part before the first "=" is cut at "tags_" and put in capitals, which gives
    // REPLAYGAIN_TRACK_GAIN; capitals make the check independent of how a container spells its tag
    // names.
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-show_entries", "format_tags", "-of", "flat=s=_", file});
    probe.waitForFinished(WAIT_MS);
    QStringList names;
    for (const QString& line :
         QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        names << line.section(u'=', 0, 0).section(QStringLiteral("tags_"), 1).toUpper();
    return names;
}

// The outputs each "converted" JSON line names, in the order they came.
QStringList converted_outputs(const QString& json_lines)
{
    // A line that isn't a JSON object parses to an empty one and is passed over, as are events
    // with another state, such as "converting". Repeated outputs are kept on purpose: callers
    // compare the length of this list with the size of a set made from it to find files converted
    // twice.
    QStringList outputs;
    for (const QString& line : json_lines.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        if (object.value("event").toString() == u"file" &&
            object.value("state").toString() == u"converted")
            outputs.append(object.value("output").toString());
    }
    return outputs;
}

// A folder of its own whose ffmpeg is the fake one, first on the PATH.
QProcessEnvironment with_fake_ffmpeg(const QString& folder)
{
    // The link gives the fake program the name "ffmpeg", and putting its folder in front of the
    // old PATH makes it win over a real one. The change is made in the returned copy, so helpers
    // such as make_clip() still run the real FFmpeg.
    QDir().mkpath(folder);
    QFile::link(QStringLiteral(FAKE_FFMPEG), folder + QStringLiteral("/ffmpeg"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", folder + u':' + environment.value("PATH"));
    return environment;
}

// Tries to listen on the port on all interfaces. The probing server is closed when the function
// returns, which releases the port again for the daemon that is to use it.
bool port_is_free(quint16 port)
{
    QTcpServer server;
    return server.listen(QHostAddress::Any, port);
}

// Tries the 2000 ports beginning at from and returns 0 if none can be opened, which the caller has
// to check. from must not exceed 63535: beyond that the 16-bit counter would wrap round before it
// reached the bound.
quint16 free_port(quint16 from)
{
    for (quint16 port = from; port < from + 2000; ++port) {
        if (port_is_free(port))
            return port;
    }
    return 0;
}

} // namespace

// QTest runs the private slots in the order of their declaration, and calls a slot ending in _data
// first to get the rows for the test of the same name. Each test builds its files in a temporary
// folder of its own, so the tests share nothing but the state folder and can be run one by one.
class TestConvertBinary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void converts_tree_data();
    void converts_tree();
    void dry_run_prints_the_windows_lists_data();
    void dry_run_prints_the_windows_lists();
    void refuses_before_any_ffmpeg_data();
    void refuses_before_any_ffmpeg();
    void refused_settings_end_with_ffmpegs_line();
    void missing_input_fails_alone();
    void inputs_are_followed_as_the_system_follows_them();
    void full_disk_stops_with_3_data();
    void full_disk_stops_with_3();
    void stop_signal_cancels_data();
    void stop_signal_cancels();
    void links_no_gui();
    void parts_split_by_album_data();
    void parts_split_by_album();
    void gnu_parallel_runs_three_parts_data();
    void gnu_parallel_runs_three_parts();
    void a_rerun_with_skip_fills_in_a_failed_part();
    void slurm_array_runs_three_parts();

private:
    // Creates the LIBRARY files as short real recordings under root, for tests whose files go
    // through the real FFmpeg.
    void make_library(const QString& root);

    // A member rather than a local of initTestCase(), because the folder is deleted with this
    // object and has to last through all the tests.
    QTemporaryDir state_home;
};

// Runs once before the tests. A QSKIP here skips the whole class, so the check of the binary comes
// first: a binary that wasn't built is a failure, while a machine without FFmpeg is a skip.
void TestConvertBinary::initTestCase()
{
    QVERIFY(QFileInfo(CONVERT).isExecutable());
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        QSKIP("no ffmpeg on the PATH");
    // The records of unfinished outputs stay in the test's own folder.
    qputenv("XDG_STATE_HOME", state_home.path().toLocal8Bit());
}

void TestConvertBinary::make_library(const QString& root)
{
    // The track with an apostrophe and the folders with spaces are there to exercise names that
    // need care in paths and messages.
    for (const QString& file : LIBRARY)
        QVERIFY(make_clip(root + u'/' + file));
}

void TestConvertBinary::converts_tree_data()
{
    // The codec column holds what codec_of() returns, the codec name and the sample rate in one
    // string, and gain_tags says whether both ReplayGain tags must be present or both absent.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<bool>("gain_tags");
    // No options at all: the outcome pins down the binary's defaults, MP3 at 44100 Hz without
    // ReplayGain tags.
    QTest::newRow("the window's first state") << QStringList{} << "mp3"
                                              << "mp3,44100" << false;
    QTest::newRow("ogg, 48000 Hz, 2 at once")
        << QStringList{"--format",        "ogg", "--sample-rate", "48000", "--audio-bitrate", "96",
                       "--files-at-once", "2",   "--json"}
        << "ogg"
        << "vorbis,48000" << false;
    // Writes one option as --format=wav and the others as name and value apart, so both spellings
    // are covered.
    QTest::newRow("wav at 24 bits, kept metadata")
        << QStringList{"--format=wav", "--bit-depth", "24", "--keep-metadata"} << "wav"
        << "pcm_s24le,44100" << false;
    // FFmpeg reads the gain tags as the stream's ReplayGain side data: one more field.
    QTest::newRow("flac with ReplayGain")
        << QStringList{"--format", "flac", "--replaygain"} << "flac"
        << "flac,44100," << true;
}

// Converts the whole library once per row and checks names, codecs, tags and messages of the
// result. Folder and output are given relative to the working directory, and "out" is made
// beforehand because the binary refuses an output folder that doesn't exist.
void TestConvertBinary::converts_tree()
{
    QFETCH(QStringList, options);
    QFETCH(QString, extension);
    QFETCH(QString, codec);
    QFETCH(bool, gain_tags);
    QTemporaryDir dir;
    const QString library = dir.filePath("Music");
    make_library(library);
    QVERIFY(QDir().mkdir(dir.filePath("out")));

    const Ran ran =
        run_convert_binary(options + QStringList{"--output-dir", "out", "Music"}, dir.path());
    QVERIFY2(ran.status == 0, qPrintable(ran.err));
    QStringList expected;
    // The output repeats the tree from the named folder down. chopped(5) takes off ".flac", so
    // "single.flac" becomes "Music/single_encoded.mp3" in the first row.
    for (const QString& file : LIBRARY)
        expected.append(QStringLiteral("Music/") + file.chopped(5) + QStringLiteral("_encoded.") +
                        extension);
    // files_below() returns sorted names, so the expected ones need the same order; replacing the
    // extension may have changed it.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(files_below(dir.filePath("out")), expected);
    for (const QString& output : expected) {
        QCOMPARE(codec_of(dir.filePath("out/" + output)), codec);
        // Every file is in an album of its folder, the one on its own too.
        const QStringList tags = tag_names_of(dir.filePath("out/" + output));
        // The comparison works both ways: rows without --replaygain fail if either tag turns up,
        // not just the ReplayGain row if one is lacking.
        for (const char* tag : {"REPLAYGAIN_TRACK_GAIN", "REPLAYGAIN_ALBUM_GAIN"})
            QVERIFY2(tags.contains(QLatin1String(tag)) == gain_tags,
                     qPrintable(output + u' ' + tags.join(u',')));
    }
    // Each file's line as the window's log has it, and the summary.
    QVERIFY2(ran.err.contains(QStringLiteral("\u2713 02 It's_encoded.%1: ").arg(extension)),
             qPrintable(ran.err));
    // Seven is the number of files in LIBRARY and has to change along with it.
    QVERIFY2(ran.err.contains(QStringLiteral("quillmoth-convert: 7 converted")),
             qPrintable(ran.err));
    if (options.contains("--json"))
        QCOMPARE(converted_outputs(ran.out).size(), LIBRARY.size());
}

void TestConvertBinary::dry_run_prints_the_windows_lists_data()
{
    // Each row states one batch twice, as options for the binary and as actions on the window's
    // controls. The test passes if both lead to the same FFmpeg argument lists.
    QTest::addColumn<QStringList>("options");
    // What a user does to the window's controls for the same batch.
    QTest::addColumn<SetWindow>("set_window");
    using Set = SetWindow;
    // The lambda is wrapped in Set because the value streamed into a row must have exactly the
    // column's type; a bare lambda has a type of its own.
    QTest::newRow("first state") << QStringList{} << Set([](const WindowControls&) {});
    QTest::newRow("format picks codecs")
        << QStringList{"--format", "webm", "--video"} << Set([](const WindowControls& c) {
               c.format_combo->setCurrentText("webm");
               c.audio_only_check->setChecked(false);
           });
    QTest::newRow("format audio only keeps mp3's ticked box")
        << QStringList{"--format", "flac"}
        << Set([](const WindowControls& c) { c.format_combo->setCurrentText("flac"); });
    // The format is chosen before the codec on both sides, so the row shows that a codec named
    // explicitly stands against the one that comes with the format.
    QTest::newRow("codec given after the format")
        << QStringList{"--format", "mp4",           "--audio-codec", "libvorbis",
                       "--video",  "--video-codec", "libx265",       "--video-bitrate",
                       "900",      "--size",        "720p",          "--fps",
                       "25",       "--sample-rate", "48000"}
        << Set([](const WindowControls& c) {
               c.format_combo->setCurrentText("mp4");
               c.audio_codec_combo->setCurrentText("libvorbis");
               c.audio_only_check->setChecked(false);
               c.video_codec_combo->setCurrentText("libx265");
               c.video_bitrate_spin->setValue(900);
               // The command line says 720p and the window has two fields, so the preset must come
               // out as 1280 by 720.
               c.width_spin->setValue(1280);
               c.height_spin->setValue(720);
               c.fps_combo->setCurrentText("25");
               c.sample_rate_combo->setCurrentText("48000");
           });
    // The bit depth is set on both sides although the format isn't WAV, so the row checks that it
    // makes no difference between the two lists.
    QTest::newRow("mpeg, copy reshaped, wav depth ignored")
        << QStringList{"--format", "mpg",         "--video", "--video-codec",   "copy", "--size",
                       "640x360",  "--bit-depth", "32f",     "--audio-bitrate", "320"}
        << Set([](const WindowControls& c) {
               c.format_combo->setCurrentText("mpg");
               c.audio_only_check->setChecked(false);
               c.video_codec_combo->setCurrentText("copy");
               c.width_spin->setValue(640);
               c.height_spin->setValue(360);
               c.bit_depth_combo->setCurrentText("32f");
               c.audio_bitrate_spin->setValue(320);
           });
    QTest::newRow("aiff at 8 bits")
        << QStringList{"--format", "aiff", "--bit-depth", "8"} << Set([](const WindowControls& c) {
               c.format_combo->setCurrentText("aiff");
               c.bit_depth_combo->setCurrentText("8");
           });
}

// Compares the binary's dry run with the command lists that the window's own code builds inside
// this process, so the two front ends can't drift apart unnoticed. A change to the defaults or to
// the building of jobs in just one of them fails here.
void TestConvertBinary::dry_run_prints_the_windows_lists()
{
    QFETCH(QStringList, options);
    QFETCH(SetWindow, set_window);
    QTemporaryDir dir;
    // The space, the apostrophe and the dollar sign are characters a shell would interpret, so the
    // printed lines are right only if the quoting is. The entry "out/" makes the output folder.
    QVERIFY(make_tree(dir.path(), {"Music/A/01 x.flac", "Music/A/02 y'z.flac", "Music/B/1.wav",
                                   "one $file.mov", "out/"}));

    const Ran ran = run_convert_binary(
        options + QStringList{"--dry-run", "--output-dir", "out", "Music", "one $file.mov"},
        dir.path());
    QVERIFY2(ran.status == 0, qPrintable(ran.err));

    EncoderWindow window;
    const WindowControls controls(window);
    set_window(controls);
    window.set_output_folder(dir.filePath("out"));
    window.add_input_files({dir.filePath("Music"), dir.filePath("one $file.mov")});
    // The window lists a folder's files after add_input_files() has returned, so the jobs can't be
    // built at once. Four rows are three tracks from Music plus the single file.
    WAIT_UNTIL(controls.file_list->count() == 4);
    // Set before the lists are built, so that the window's side works with the ffmpeg found on the
    // PATH, where the binary looks for it too.
    FFMPEG_PATH = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QStringList expected;
    for (const EncodingJob& job : window.build_jobs()) {
        QStringList quoted;
        for (const QString& argument : build_command(job))
            quoted.append(shell_quoted(argument));
        expected.append(quoted.join(u' '));
    }
    // One line per job, and in the same order as the window's jobs; the lines aren't sorted before
    // the comparison.
    QCOMPARE(ran.out.split(u'\n', Qt::SkipEmptyParts), expected);
    // And a shell reads each line back as the very list.
    const QList<EncodingJob> jobs = window.build_jobs();
    // printf repeats its format for each argument, so the shell prints one argument per line and
    // the split gives the list back. This relies on no argument being empty or containing a
    // newline, since either would change the number of lines.
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        QProcess shell;
        shell.start(QStringLiteral("sh"),
                    {"-c", QStringLiteral("printf '%s\\n' ") + expected.at(i)});
        QVERIFY(shell.waitForFinished(WAIT_MS));
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                 build_command(jobs.at(i)));
    }
    // Nothing ran: no output, no folder made.
    QCOMPARE(tree_of(dir.filePath("out")), QStringList{});
}

void TestConvertBinary::refuses_before_any_ffmpeg_data()
{
    // The said column is a fragment of the message on the error stream, chosen to show that the
    // refusal names the allowed values or the reason and not merely that something failed.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("said");
    QTest::newRow("unknown format") << QStringList{"--format", "mp5"} << "allowed: mp3, wav";
    QTest::newRow("unknown option") << QStringList{"--colour"} << "unknown option '--colour'";
    QTest::newRow("bit rate out of range")
        << QStringList{"--audio-bitrate", "500"} << "from 64 to 320";
    QTest::newRow("sample rate") << QStringList{"--sample-rate", "44000"} << "22050, 44100";
    QTest::newRow("video with mp3") << QStringList{"--video"} << "mp3 is audio only";
    // A size given as width and height is a valid form, so this row is about its range: the
    // message must still offer the presets.
    QTest::newRow("size") << QStringList{"--size", "8000x10"} << "720p, 1080p, 4k";
    QTest::newRow("fps") << QStringList{"--fps", "26"} << "original, 23.976";
    QTest::newRow("existing") << QStringList{"--existing", "keep"} << "overwrite, skip, older";
    QTest::newRow("files at once") << QStringList{"--files-at-once", "0"} << "from 1 to";
    QTest::newRow("part beyond parts") << QStringList{"--part", "4/3"} << "K from 1 to N";
    QTest::newRow("missing output folder")
        << QStringList{"--output-dir", "nowhere"} << "it must exist";
    QTest::newRow("value missing") << QStringList{"--format"} << "needs a value";
    // With the default format, in.flac would be written to in_encoded.mp3, and this row names that
    // very file as a second input. Converting would overwrite a source, so the whole batch is
    // refused.
    QTest::newRow("an output that is an input")
        << QStringList{"in_encoded.mp3"} << "nothing was started";
}

void TestConvertBinary::refuses_before_any_ffmpeg()
{
    QFETCH(QStringList, options);
    QFETCH(QString, said);
    QTemporaryDir dir;
    QVERIFY(make_tree(dir.path(), {"in.flac", "in_encoded.mp3"}));
    // The fake FFmpeg leaves a record at this path when it runs, so the absence of the file at the
    // end proves that the refusal came before any FFmpeg was started.
    QProcessEnvironment environment = with_fake_ffmpeg(dir.filePath("bin"));
    environment.insert("FAKE_FFMPEG_RECORD", dir.filePath("runs"));

    // The options come after the input so that a lone "--format" is the last argument and really
    // lacks its value. In front of the input it would take "in.flac" as the value.
    const Ran ran = run_convert_binary(QStringList{"in.flac"} + options, dir.path(), environment);
    QCOMPARE(ran.status, 2);
    QVERIFY2(ran.err.contains(said), qPrintable(ran.err));
    QVERIFY(!QFileInfo::exists(dir.filePath("runs")));
}

void TestConvertBinary::refused_settings_end_with_ffmpegs_line()
{
    // AAC can't be stored in an Ogg file, but that is known to FFmpeg rather than to the option
    // parser. The run therefore ends with status 2 like a refused option, quotes FFmpeg's own
    // line, and leaves neither a file nor a folder in "out".
    QTemporaryDir dir;
    make_library(dir.filePath("Music"));
    QVERIFY(QDir().mkdir(dir.filePath("out")));
    const Ran ran = run_convert_binary(
        {"--format", "ogg", "--audio-codec", "aac", "--output-dir", "out", "Music"}, dir.path());
    QCOMPARE(ran.status, 2);
    QVERIFY2(ran.err.contains("these settings cannot work: ogg: Unsupported codec id in stream 0"),
             qPrintable(ran.err));
    QCOMPARE(tree_of(dir.filePath("out")), QStringList{});
}

void TestConvertBinary::missing_input_fails_alone()
{
    // The missing file stands between two good ones, so the output for c.flac shows that the run
    // went on after the failure. Status 1 tells a run with failed files apart from one refused
    // outright, which gives 2. Without --output-dir the outputs land beside their inputs.
    QTemporaryDir dir;
    QVERIFY(make_clip(dir.filePath("a.flac")));
    QVERIFY(make_clip(dir.filePath("c.flac")));
    const Ran ran = run_convert_binary({"a.flac", "gone.flac", "c.flac"}, dir.path());
    QCOMPARE(ran.status, 1);
    QVERIFY(QFileInfo(dir.filePath("a_encoded.mp3")).size() > 0);
    QVERIFY(QFileInfo(dir.filePath("c_encoded.mp3")).size() > 0);
    QVERIFY(!QFileInfo::exists(dir.filePath("gone_encoded.mp3")));
    QVERIFY2(ran.err.contains(QStringLiteral("\u2717 gone_encoded.mp3: ")), qPrintable(ran.err));
    QVERIFY2(ran.err.contains("2 converted \u00b7 1 failed"), qPrintable(ran.err));
}

// ".." after a linked folder climbs from the link's target, as the system and the window's
// command line have it, not from the link by the text.
void TestConvertBinary::inputs_are_followed_as_the_system_follows_them()
{
    // The link leads to real/deeper, so "link/.." is the folder "real". Cleaning the path as text
    // would give the temporary folder itself, which has no x.flac. The file may be empty because
    // its path is looked at here and nothing is converted.
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("real/deeper")));
    QVERIFY(QFile::link(dir.filePath("real/deeper"), dir.filePath("link")));
    QVERIFY(write_file(dir.filePath("real/x.flac"), {}));
    const ConvertInputs file = read_inputs({"link/../x.flac"}, dir.path());
    QCOMPARE(file.entries.size(), 1);
    QCOMPARE(file.entries.first().input_file, dir.filePath("real/x.flac"));
    const ConvertInputs folder = read_inputs({"link/.."}, dir.path());
    QCOMPARE(folder.entries.size(), 1);
    QCOMPARE(folder.entries.first().input_file, dir.filePath("real/x.flac"));
    // For a folder argument the entry also remembers the resolved folder it came from.
    QCOMPARE(folder.entries.first().source_folder, dir.filePath("real"));
}

// The real FFmpeg writing onto a disk of 2 MB, each output about 1.4 MB: the second file meets
// the full disk, and the run ends there, naming the disk; the third never starts. Needs to
// mount a tmpfs (root).
void TestConvertBinary::full_disk_stops_with_3_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("overwrite") << "overwrite"
                               << "three.wav" << QStringList{"one_encoded.mp3"};
    // three's output is there already, so the next file to make room for is four.
    QTest::newRow("skip") << "skip"
                          << "four.wav" << QStringList{"one_encoded.mp3", "three_encoded.mp3"};
}

void TestConvertBinary::full_disk_stops_with_3()
{
    QFETCH(QString, existing);
    QFETCH(QString, next);
    QFETCH(QStringList, left);
    QTemporaryDir dir;
    const QString disk = dir.filePath("disk");
    QVERIFY(QDir().mkpath(disk));
    // The disk has 2,097,152 bytes, so one output of about 1.4 MB fits and two don't. The object
    // is declared after dir and so is destroyed before it, which keeps the temporary folder from
    // being removed while the disk object still exists.
    const TmpfsDisk tmpfs(disk, 2 * 1024 * 1024);
    if (!tmpfs.mounted())
        QSKIP("a tmpfs cannot be mounted here (root is needed)");
    // The inputs are written beside the mounted disk, not onto it, so they take none of its space.
    for (const char* name : {"one", "two", "three", "four"}) {
        QCOMPARE(
            make_minute_wav(QStringLiteral("ffmpeg"), dir.filePath(QLatin1String(name) + ".wav")),
            0);
    }
    // A small file of 100 bytes is enough for --existing skip to pass over three.wav and leaves
    // almost all of the disk for the first output.
    if (existing == u"skip")
        QVERIFY(write_file(disk + "/three_encoded.mp3", QByteArray(100, 'o')));
    const Ran ran = run_convert_binary({"--json", "--existing", existing, "--output-dir", "disk",
                                        "one.wav", "two.wav", "three.wav", "four.wav"},
                                       dir.path());
    // Status 3 is kept for a full disk, apart from 1 for failed files and 2 for refused settings,
    // so that a scheduler can tell them apart.
    QCOMPARE(ran.status, 3);
    QVERIFY2(ran.err.contains(disk), qPrintable(ran.err));
    QVERIFY2(ran.err.contains("The next file, " + next), qPrintable(ran.err));
    QVERIFY(QFileInfo(disk + "/one_encoded.mp3").size() > 1000000);
    // The exact list shows that the cut output of two.wav was removed: it is neither under its
    // final name nor under a hidden one, since files_below() lists hidden files too.
    QCOMPARE(files_below(disk), left);
    QVERIFY2(!ran.out.contains("three_encoded.mp3\",\"state\":\"converting"), qPrintable(ran.out));
}

void TestConvertBinary::stop_signal_cancels_data()
{
    // The statuses follow the shell's convention of 128 plus the signal number: SIGTERM is 15 and
    // gives 143, SIGINT is 2 and gives 130.
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("status");
    QTest::newRow("SIGTERM") << int(SIGTERM) << 143;
    QTest::newRow("SIGINT, Ctrl+C") << int(SIGINT) << 130;
}

void TestConvertBinary::stop_signal_cancels()
{
    QFETCH(int, signal);
    QFETCH(int, status);
    QTemporaryDir dir;
    QVERIFY(QDir().mkdir(dir.filePath("out")));
    QProcessEnvironment environment = with_fake_ffmpeg(dir.filePath("bin"));
    const QString pids = dir.filePath("pids");
    environment.insert("FAKE_FFMPEG_PIDS", pids);
    // A slow file that has begun its output when the signal comes, and one after it.
    const QString started = dir.filePath("started");
    // The text is a script for the fake FFmpeg: it begins the output, writes the note file that
    // the test waits for, and then hangs until it is stopped.
    write_fake_ffmpeg_script(dir.filePath("slow.flac"),
                             QStringLiteral("output\nnote %1 begun\nhang\n").arg(started));
    // This script would finish at once if it were started, and its output would then show up in
    // the final check of the folder.
    write_fake_ffmpeg_script(dir.filePath("next.flac"), QStringLiteral("output\n"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    process.start(CONVERT, {"--output-dir", "out", "slow.flac", "next.flac"});
    QVERIFY(process.waitForStarted(WAIT_MS));
    // The signal must not be sent before the first file is under way, or the test would stop a
    // program with nothing to cancel. The check after it confirms that there is an unfinished
    // output to clean up.
    WAIT_UNTIL(QFileInfo::exists(started));
    QVERIFY(!temporary_files(dir.filePath("out")).isEmpty());
    ::kill(pid_t(process.processId()), signal);
    QVERIFY(process.waitForFinished(WAIT_MS));
    // A process killed by the signal itself would report CrashExit. NormalExit shows that the
    // binary caught the signal, tidied up and chose its exit code itself.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    // No FFmpeg left, nothing cut under an output's name, nothing hidden left behind.
    WAIT_UNTIL(no_fake_ffmpeg_alive(pids));
    QCOMPARE(tree_of(dir.filePath("out")), QStringList{});
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains("cancelled"), qPrintable(err));
}

void TestConvertBinary::links_no_gui()
{
    // ldd lists indirect dependencies as well, so a GUI library pulled in by another library is
    // noticed too. Finding libQt6Core first shows that ldd worked and that Qt is linked
    // dynamically; without that, the two absences would prove nothing.
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {CONVERT});
    QVERIFY(ldd.waitForFinished(WAIT_MS));
    const QString libraries = QString::fromUtf8(ldd.readAllStandardOutput());
    QVERIFY2(libraries.contains("libQt6Core"), qPrintable(libraries));
    QVERIFY2(!libraries.contains("Qt6Gui"), qPrintable(libraries));
    QVERIFY2(!libraries.contains("Qt6Widgets"), qPrintable(libraries));
}

void TestConvertBinary::parts_split_by_album_data()
{
    QTest::addColumn<int>("parts");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
    QTest::newRow("more parts than albums") << 9;
}

// Tests the split directly, without running the binary: the parts must cover the list exactly
// once, keep each album whole, stay in list order and be the same on every call. Processes on
// different machines each work out their own part, so these rules are what keeps them from
// converting a file twice or leaving one out.
void TestConvertBinary::parts_split_by_album()
{
    QFETCH(int, parts);
    QList<ListEntry> entries;
    // Albums of 5, 1, 3, 2 and 4 files, one listed again at the end.
    const int sizes[] = {5, 1, 3, 2, 4};
    for (int album = 0; album < 5; ++album) {
        for (int track = 0; track < sizes[album]; ++track)
            entries.append({QStringLiteral("/m/album%1/%2.flac").arg(album).arg(track), "/m"});
    }
    // This entry has index 15 and repeats index 5, the one track of album1, but without a source
    // folder. It must follow its album into the same part, so the grouping goes by the file's own
    // folder.
    entries.append({QStringLiteral("/m/album1/0.flac"), {}});

    QList<int> seen;
    // Parts are counted from 1, as in --part K/N. With nine parts and five albums some parts are
    // empty, and the checks below hold for those as well.
    for (int part = 1; part <= parts; ++part) {
        const QList<int> chosen = entries_of_part(entries, part, parts);
        QVERIFY(std::is_sorted(chosen.begin(), chosen.end()));
        // Every file of an album in the part of its album's first file.
        for (const int index : chosen) {
            const QString album = QFileInfo(entries.at(index).input_file).path();
            for (int other = 0; other < entries.size(); ++other) {
                if (QFileInfo(entries.at(other).input_file).path() == album)
                    QVERIFY(chosen.contains(other));
            }
        }
        // The same list splits the same way every time.
        QCOMPARE(entries_of_part(entries, part, parts), chosen);
        seen.append(chosen);
    }
    // The indices of all the parts, put together and sorted, must be exactly 0 to 15. A missing
    // entry or one given to two parts would change the list.
    std::sort(seen.begin(), seen.end());
    QList<int> all(entries.size());
    std::iota(all.begin(), all.end(), 0);
    QCOMPARE(seen, all);
    // The list has 16 entries, so with three parts at least one part gets 6 or more. The limit of
    // 6 is therefore the tightest that any split could meet.
    if (parts == 3) {
        // 5 | 4+1+... : no part is left with more than the largest album and one more.
        for (int part = 1; part <= parts; ++part)
            QVERIFY(entries_of_part(entries, part, parts).size() <= 6);
    }
}

void TestConvertBinary::gnu_parallel_runs_three_parts_data()
{
    QTest::addColumn<QStringList>("machines");
    QTest::newRow("this machine") << QStringList{};
    // The --sshlogin form, through a stand-in for ssh that runs each task here, as a machine
    // that sees the same storage at the same paths would.
    QTest::newRow("--sshlogin, two machines") << QStringList{"nodeA", "nodeB"};
}

void TestConvertBinary::gnu_parallel_runs_three_parts()
{
    QFETCH(QStringList, machines);
    const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
    if (parallel.isEmpty())
        QSKIP("GNU parallel is not installed (Debian's parallel; scripts/setup.sh installs it)");
    QTemporaryDir dir;
    make_library(dir.filePath("Music"));
    QVERIFY(QDir().mkdir(dir.filePath("one")));
    QVERIFY(QDir().mkdir(dir.filePath("shared")));

    // A single run over the whole library gives the reference that the output of the three parts
    // is compared with.
    const Ran one = run_convert_binary({"--output-dir", "one", "Music"}, dir.path());
    QCOMPARE(one.status, 0);

    // Keeps GNU parallel from printing its citation notice.
    QStringList arguments{"--will-cite"};
    const QString hosts = dir.filePath("hosts");
    if (!machines.isEmpty()) {
        // The script takes the place of ssh. Called with "-l user nodeA command" it drops the
        // option with its value, appends nodeA to the hosts file and runs the command in a local
        // bash. The hosts file shows afterwards which machines were given work.
        const QString ssh = dir.filePath("ssh");
        QVERIFY(write_file(ssh,
                           QStringLiteral("#!/bin/bash\n"
                                          "while [[ $1 == -* ]]; do case $1 in -l|-p|-o|-S) "
                                          "shift 2;; *) shift;; esac; done\n"
                                          "echo \"$1\" >> '%1'\nshift\n[[ $1 == -- ]] && shift\n"
                                          // sshd gives the remote command the login shell in
                                          // SHELL, and parallel's remote worker runs the task
                                          // through it: without it the task silently runs
                                          // nothing.
                                          "SHELL=$(getent passwd \"$(id -u)\" | cut -d: -f7)\n"
                                          "export SHELL=${SHELL:-/bin/sh}\n"
                                          "exec bash -c \"$*\"\n")
                               .arg(hosts)
                               .toUtf8(),
                           QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Without --workdir a remote task would start in the login folder.
        arguments << "--ssh" << ssh << "--sshlogin" << machines.join(u',') << "--workdir"
                  << dir.path();
    }
    // The three values after ":::" are put in for the braces, which starts the binary with --part
    // 1/3, 2/3 and 3/3. Input and output folders are absolute, so they mean the same wherever a
    // task runs.
    arguments << CONVERT << "--json"
              << "--part"
              << "{}/3"
              << "--output-dir" << dir.filePath("shared") << dir.filePath("Music") << ":::"
              << "1"
              << "2"
              << "3";
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(parallel, arguments);
    QVERIFY(process.waitForFinished(WAIT_MS));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // parallel's exit code counts the failed tasks, so 0 means that all three succeeded. Its
    // standard output holds the tasks' output one after another, not mixed, so the JSON lines stay
    // whole.
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    // Every output converted by exactly one task, and the same set as one run.
    const QStringList outputs = converted_outputs(out);
    QCOMPARE(QSet<QString>(outputs.begin(), outputs.end()).size(), LIBRARY.size());
    QCOMPARE(outputs.size(), LIBRARY.size());
    QCOMPARE(files_below(dir.filePath("shared")), files_below(dir.filePath("one")));
    QCOMPARE(files_below(dir.filePath("shared")).size(), LIBRARY.size());
    // Makes sure that each named machine was given at least one task. The list is empty in the
    // local row, and the loop then does nothing.
    for (const QString& machine : machines)
        QVERIFY2(read_lines(hosts).contains(machine), qPrintable(read_lines(hosts).join(u' ')));
}

// Part 2 of 3 never ran; the same three commands again with --existing skip convert exactly its
// files and leave the others alone.
void TestConvertBinary::a_rerun_with_skip_fills_in_a_failed_part()
{
    QTemporaryDir dir;
    make_library(dir.filePath("Music"));
    QVERIFY(QDir().mkdir(dir.filePath("out")));
    // Puts the extra options in front of the fixed ones, so the first pass and the rerun differ in
    // nothing but --existing.
    const auto run_part = [&](int part, const QStringList& more) {
        return run_convert_binary(more + QStringList{"--json", "--part",
                                                     QStringLiteral("%1/3").arg(part),
                                                     "--output-dir", "out", "Music"},
                                  dir.path());
    };
    QStringList first;
    for (const int part : {1, 3}) {
        const Ran ran = run_part(part, {});
        QCOMPARE(ran.status, 0);
        first += converted_outputs(ran.out);
    }
    // Part 2 must have files of its own, or the rerun would have nothing to fill in and the test
    // would pass without showing anything.
    QVERIFY(files_below(dir.filePath("out")).size() < LIBRARY.size());

    QStringList filled;
    // All three parts are run again, as a user would repeat the commands without knowing which
    // failed. This works because entries_of_part() is given the list and the part numbers but
    // nothing about existing outputs, so the split is the same as before.
    for (const int part : {1, 2, 3}) {
        const Ran ran = run_part(part, {"--existing", "skip"});
        QCOMPARE(ran.status, 0);
        filled += converted_outputs(ran.out);
    }
    // The two counts add up to the library and the loop below finds no overlap. If the first pass
    // converted five files, the rerun must convert the other two and none of the five again.
    QCOMPARE(filled.size() + first.size(), LIBRARY.size());
    for (const QString& output : filled)
        QVERIFY(!first.contains(output));
    QCOMPARE(files_below(dir.filePath("out")).size(), LIBRARY.size());
}

void TestConvertBinary::slurm_array_runs_three_parts()
{
#ifndef Q_OS_LINUX
    QSKIP("the one-node cluster is started on Linux only");
#else
    // Up to the point where the node is idle, whatever keeps the cluster from coming up skips the
    // test, because it says nothing about the binary. From then on a problem is a failure.
    if (::geteuid() != 0)
        QSKIP("a one-node Slurm cluster needs root to start slurmd and munged");
    // Given a list of folders, findExecutable() searches those instead of the PATH, which for many
    // users lacks the sbin folders. sbatch is an ordinary user command and is looked up on the
    // PATH.
    const QString munged = QStandardPaths::findExecutable("munged", {"/usr/sbin", "/sbin"});
    const QString slurmctld = QStandardPaths::findExecutable("slurmctld", {"/usr/sbin"});
    const QString slurmd = QStandardPaths::findExecutable("slurmd", {"/usr/sbin"});
    const QString sbatch = QStandardPaths::findExecutable("sbatch");
    if (munged.isEmpty() || slurmctld.isEmpty() || slurmd.isEmpty() || sbatch.isEmpty())
        QSKIP("slurm-wlm and munge are not installed (scripts/setup.sh installs them)");

    QTemporaryDir dir;
    const QString cluster = dir.filePath("cluster");
    for (const char* folder : {"state", "spool"})
        QVERIFY(QDir().mkpath(cluster + u'/' + QLatin1String(folder)));
    // munged insists that nobody else may read its key or write its folders.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
    {
        // A fresh random key for this cluster alone. The permissions are narrowed to reading by
        // the owner after the bytes are written and the file is closed.
        QFile key(cluster + "/munge.key");
        QVERIFY(key.open(QIODevice::WriteOnly));
        QByteArray bytes(1024, '\0');
        for (char& byte : bytes)
            byte = char(QRandomGenerator::global()->bounded(256));
        key.write(bytes);
        key.close();
        QVERIFY(key.setPermissions(QFile::ReadOwner));
    }
    // Slurm knows a node by its short host name, so "node1.example" is cut to "node1".
    const QString host = QSysInfo::machineHostName().section(u'.', 0, 0);
    // Starting from the process number keeps tests that run at the same time from all trying the
    // same ports: process 12345 begins at 22345. The node's search begins one above the
    // controller's port, so the two always differ.
    const quint16 controller_port = free_port(20000 + quint16(::getpid() % 10000));
    const quint16 node_port = free_port(controller_port + 1);
    QVERIFY(controller_port != 0 && node_port != 0);
    const QString socket = cluster + "/munge.socket";
    const QString configuration = cluster + "/slurm.conf";
    // Everything the cluster writes is kept under the temporary folder, and the daemons talk over
    // the loopback address. Socket and folder are filled in by one two-argument arg() call, so a
    // percent sign in the socket's path isn't taken for a placeholder. The CPU count is at least
    // 1; it limits how many array tasks can run side by side.
    QVERIFY(write_file(
        configuration,
        QStringLiteral(
            "ClusterName=quillmoth\nSlurmctldHost=%1(127.0.0.1)\nSlurmUser=root\n"
            "SlurmdUser=root\nSlurmctldPort=%2\nSlurmdPort=%3\nAuthType=auth/munge\n"
            "AuthInfo=socket=%4\nCredType=cred/munge\nStateSaveLocation=%5/state\n"
            "SlurmdSpoolDir=%5/spool\nSlurmctldPidFile=%5/slurmctld.pid\n"
            "SlurmdPidFile=%5/slurmd.pid\nSlurmctldLogFile=%5/slurmctld.log\n"
            "SlurmdLogFile=%5/slurmd.log\nProctrackType=proctrack/linuxproc\n"
            "TaskPlugin=task/none\nSelectType=select/cons_tres\nSelectTypeParameters=CR_Core\n"
            "ReturnToService=2\nMpiDefault=none\nJobCompType=jobcomp/none\n"
            "AccountingStorageType=accounting_storage/none\n"
            "JobAcctGatherType=jobacct_gather/none\n"
            "NodeName=%1 NodeAddr=127.0.0.1 CPUs=%6 State=UNKNOWN\n"
            "PartitionName=quillmoth Nodes=%1 Default=YES MaxTime=INFINITE State=UP\n")
            .arg(host)
            .arg(controller_port)
            .arg(node_port)
            .arg(socket, cluster)
            .arg(std::max(QThread::idealThreadCount(), 1))
            .toUtf8()));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The daemons, sinfo and sbatch all get this environment, so they use the test's cluster and
    // not one the machine may already have.
    environment.insert("SLURM_CONF", configuration);
    // Each daemon in the foreground, a child of this test that dies with it.
    std::vector<std::unique_ptr<QProcess>> daemons;
    // Starts a daemon and keeps its QProcess in the vector, whether it started or not, because
    // destroying a QProcess kills its child. The output goes to a file named after the program, so
    // no pipe has to be emptied and why() can quote it later.
    const auto start_daemon = [&](const QString& program, const QStringList& arguments) {
        auto daemon = std::make_unique<QProcess>();
        daemon->setProcessEnvironment(environment);
        daemon->setProcessChannelMode(QProcess::MergedChannels);
        daemon->setStandardOutputFile(cluster + u'/' + QFileInfo(program).fileName() + ".out");
        // Runs in the child before the daemon's program is loaded. It covers a test process that
        // crashes or is killed, when the scope guard below doesn't run.
        daemon->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        daemon->start(program, arguments);
        const bool started = daemon->waitForStarted(WAIT_MS);
        daemons.push_back(std::move(daemon));
        return started;
    };
    // Runs on every way out of the function, the skips and failed checks included. It is declared
    // after the vector and so runs while the processes still exist. Stopping in reverse order
    // leaves munged, which the other two need for authentication, until last.
    const auto stop_daemons = qScopeGuard([&daemons] {
        for (auto it = daemons.rbegin(); it != daemons.rend(); ++it) {
            (*it)->terminate();
            if (!(*it)->waitForFinished(10000)) {
                (*it)->kill();
                (*it)->waitForFinished();
            }
        }
    });
    // Takes the last 600 characters of a log, where the reason for a failed start is most likely
    // to be.
    const auto why = [&cluster](const char* name) {
        return QString::fromUtf8(read_file(cluster + u'/' + QLatin1String(name))).right(600);
    };
    if (!start_daemon(munged, {"-F", "--force", "--socket=" + socket,
                               "--key-file=" + cluster + "/munge.key",
                               "--pid-file=" + cluster + "/munged.pid",
                               "--seed-file=" + cluster + "/munged.seed",
                               "--log-file=" + cluster + "/munged.log"}))
        QSKIP("munged does not start");
    // A started munged isn't ready yet. slurmctld and slurmd authenticate through this socket, so
    // they are started after it has appeared.
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, WAIT_MS))
        QSKIP(qPrintable("munged did not open its socket: " + why("munged.out")));
    if (!start_daemon(slurmctld, {"-D", "-i", "-f", configuration}))
        QSKIP("slurmctld does not start");
    if (!start_daemon(slurmd, {"-D", "-f", configuration}))
        QSKIP("slurmd does not start");
    // Asks the controller for the node's state, without a header line. The comparison is exact, so
    // "idle*", which sinfo prints for a node that doesn't respond, isn't accepted.
    const auto node_idle = [&] {
        QProcess sinfo;
        sinfo.setProcessEnvironment(environment);
        sinfo.start(QStandardPaths::findExecutable("sinfo"), {"-h", "-o", "%T"});
        sinfo.waitForFinished(10000);
        return sinfo.readAllStandardOutput().trimmed() == "idle";
    };
    if (!QTest::qWaitFor(node_idle, WAIT_MS))
        QSKIP(qPrintable("the node did not come up: " + why("slurmctld.log") + why("slurmd.log") +
                         why("slurmd.out")));

    make_library(dir.filePath("Music"));
    QVERIFY(QDir().mkdir(dir.filePath("shared")));
    // Made before the job is submitted because Slurm doesn't create the folder for a task's output
    // files.
    QVERIFY(QDir().mkdir(dir.filePath("logs")));
    QProcess submit;
    submit.setProcessEnvironment(environment);
    submit.setWorkingDirectory(dir.path());
    // --wait keeps sbatch running until the whole array has ended, and a failed task then shows in
    // its exit code. %a becomes the task's index, giving task-1.json to task-3.json. The $SLURM
    // variables pass through here untouched and are expanded by the shell of each task, so the
    // first task gets --part 1/3. The relative folders are resolved from the folder of submission.
    submit.start(sbatch, {"--array=1-3", "--wait", "--output", dir.filePath("logs/task-%a.json"),
                          "--error", dir.filePath("logs/task-%a.err"), "--wrap",
                          shell_quoted(CONVERT) +
                              " --json --part $SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT "
                              "--output-dir shared Music"});
    QVERIFY(submit.waitForFinished(WAIT_MS));
    QVERIFY2(submit.exitCode() == 0, submit.readAllStandardError().constData());

    QStringList outputs;
    for (int task = 1; task <= 3; ++task) {
        const QString log = QStringLiteral("logs/task-%1.json").arg(task);
        outputs += converted_outputs(QString::fromUtf8(read_file(dir.filePath(log))));
        // The message on the error stream confirms that the two Slurm variables reached the binary
        // as the part and the number of parts.
        QVERIFY2(read_file(dir.filePath(QStringLiteral("logs/task-%1.err").arg(task)))
                     .contains("part " + QByteArray::number(task) + " of 3"),
                 qPrintable(QString::fromUtf8(read_file(dir.filePath(log)))));
    }
    // Seven outputs in total and seven different ones: no file was left out and none was converted
    // by two tasks.
    QCOMPARE(outputs.size(), LIBRARY.size());
    QCOMPARE(QSet<QString>(outputs.begin(), outputs.end()).size(), LIBRARY.size());
    QCOMPARE(files_below(dir.filePath("shared")).size(), LIBRARY.size());
#endif
}

// The dry-run test builds an EncoderWindow in this process, which needs a full application object
// with widgets. The converter itself runs as a separate process and gets nothing from it.
QTEST_MAIN(TestConvertBinary)
#include "tst_convert_binary.moc"
