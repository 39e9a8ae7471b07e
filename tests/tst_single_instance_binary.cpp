// The shipped program started more than once on one X server (Xvfb, no window manager), as a
// file manager's "Open With" starts it: a later start hands its files to the window that is
// open and ends, a bare one brings that window to the front, a killed program's channel is
// taken over, garbage on the channel changes nothing, two starts at one moment end with one
// window, and --new-instance opens a window of its own.
//
// What a window lists is read from what it converts: "Start Encoding" is clicked (see
// tst_real_binary for how) and the fake ffmpeg records the input of each run.

#include "desktop/hand_over_message.h"
#include "desktop/instance_channel.h"
#include "support/fake_ffmpeg.h"
#include "support/test_limits.h"
#include "support/x_windows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

const QString TITLE = QStringLiteral("Quillmoth");

} // namespace

class TestSingleInstanceBinary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void a_later_start_hands_over_its_files();
    void a_bare_later_start_brings_the_window_to_the_front();
    void a_killed_program_does_not_block_the_next_start();
    void files_handed_over_during_a_batch_join_the_next();
    void garbage_on_the_channel_changes_nothing();
    void a_program_that_does_not_answer_does_not_stop_a_start();
    void two_starts_at_one_moment_end_with_one_window();
    void new_instance_opens_a_window_of_its_own();

private:
    QProcess* start(const QStringList& arguments, const QString& home = QStringLiteral("home"));
    bool ended_with_0(QProcess* program);
    QList<TopWindow> main_windows();
    QString wait_for_main_window();
    QString socket_path() const;
    QStringList converted() const;
    bool convert_all(const QString& window, int files);
    QString path(const QString& name) const { return work + u'/' + name; }

    XTestServer server;
    std::unique_ptr<QTemporaryDir> temp;
    QString work;
    QProcessEnvironment environment;
    std::vector<std::unique_ptr<QProcess>> programs;
};

void TestSingleInstanceBinary::initTestCase()
{
    if (const QString missing = XTestServer::missing_tools(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    // Larger than the window, which then keeps its designed size.
    const QString failure =
        server.start(QStringLiteral("1280x1024x24"), {QStringLiteral("encode_btn")});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestSingleInstanceBinary::init()
{
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    work = temp->filePath(QStringLiteral("work"));
    const QString bin = temp->filePath(QStringLiteral("bin"));
    const QString runtime = temp->filePath(QStringLiteral("runtime"));
    for (const QString& folder :
         {work + QStringLiteral("/album"), bin, runtime, temp->filePath(QStringLiteral("home")),
          temp->filePath(QStringLiteral("home2"))})
        QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    for (const char* name :
         {"own.mp3", "b.wav", "c.mp3", "album/1.flac", "album/2.mp3", "album/notes.txt"}) {
        QFile file(path(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(QStringLiteral(FAKE_FFMPEG), bin + QStringLiteral("/ffmpeg")));

    // The runtime folder is this test's own, so only its own programs meet.
    environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), server.display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("PATH"), bin + u':' + environment.value("PATH"));
    environment.insert(QStringLiteral("FAKE_FFMPEG_RECORD"),
                       temp->filePath(QStringLiteral("record")));
}

void TestSingleInstanceBinary::cleanup()
{
    for (const auto& program : programs) {
        if (program->state() != QProcess::NotRunning) {
            program->kill();
            program->waitForFinished(WAIT_MS);
        }
    }
    programs.clear();
    // Gone with their programs; the next test's windows must not be mistaken for them.
    QTRY_VERIFY_WITH_TIMEOUT(main_windows().isEmpty(), WAIT_MS);
    temp.reset();
}

// Starts the program in the work folder, with home as its home folder (below the test's own).
// Arguments that name the display replace the environment's.
QProcess* TestSingleInstanceBinary::start(const QStringList& arguments, const QString& home)
{
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment own = environment;
    own.insert(QStringLiteral("HOME"), temp->filePath(home));
    if (arguments.contains(QStringLiteral("-display")))
        own.remove(QStringLiteral("DISPLAY"));
    program->setProcessEnvironment(own);
    program->setWorkingDirectory(work);
    program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program->start(QStringLiteral(QUILLMOTH_BINARY), arguments);
    programs.push_back(std::move(program));
    return programs.back().get();
}

bool TestSingleInstanceBinary::ended_with_0(QProcess* program)
{
    // waitForFinished answers false for a program that has already ended.
    if (program->state() != QProcess::NotRunning && !program->waitForFinished(WAIT_MS))
        return false;
    return program->exitStatus() == QProcess::NormalExit && program->exitCode() == 0;
}

// The programs' main windows, bottom of the stack first. The splash shares the title.
QList<TopWindow> TestSingleInstanceBinary::main_windows()
{
    QList<TopWindow> found;
    for (const TopWindow& window : viewable_windows(server.x)) {
        if (window.title == TITLE && window.size == server.layout.window_size)
            found.append(window);
    }
    return found;
}

QString TestSingleInstanceBinary::wait_for_main_window()
{
    return QTest::qWaitFor([this] { return !main_windows().isEmpty(); }, WAIT_MS)
               ? main_windows().constFirst().id
               : QString();
}

// The channel's socket: the only one in the test's runtime folder.
QString TestSingleInstanceBinary::socket_path() const
{
    const QDir folder(environment.value(QStringLiteral("XDG_RUNTIME_DIR")) +
                      QStringLiteral("/quillmoth"));
    const QStringList sockets = folder.entryList({QStringLiteral("instance-*")}, QDir::System);
    return sockets.size() == 1 ? folder.filePath(sockets.constFirst()) : QString();
}

// The input of each ffmpeg run so far, in order.
QStringList TestSingleInstanceBinary::converted() const
{
    QStringList inputs;
    QFile record(temp->filePath(QStringLiteral("record")));
    if (!record.open(QIODevice::ReadOnly))
        return inputs;
    for (const QByteArray& line : record.readAll().split('\n')) {
        const QList<QByteArray> arguments = line.split(' ');
        const qsizetype input = arguments.indexOf("-i") + 1;
        if (input > 0 && input < arguments.size())
            inputs.append(QUrl::fromPercentEncoding(arguments.at(input)));
    }
    return inputs;
}

// Clicks "Start Encoding" in window until its batch has converted files more.
bool TestSingleInstanceBinary::convert_all(const QString& window, int files)
{
    const qsizetype before = converted().size();
    return server.click_until(window, QStringLiteral("encode_btn"), [&] {
        return converted().size() > before;
    }) && QTest::qWaitFor([&] { return converted().size() >= before + files; }, WAIT_MS);
}

void TestSingleInstanceBinary::a_later_start_hands_over_its_files()
{
    QProcess* first = start({path("own.mp3")});
    // Handed over as soon as the first listens, which is before its splash.
    QVERIFY(QTest::qWaitFor([this] { return !socket_path().isEmpty(); }, WAIT_MS));
    QProcess* second = start({"b.wav", path("c.mp3"), "album"}, QStringLiteral("home2"));
    QVERIFY2(ended_with_0(second), "the later start did not end by itself with status 0");
    // It ended before its start-up log, which comes before any splash or window.
    QVERIFY(!QFileInfo::exists(temp->filePath(QStringLiteral("home2/quillmoth_debug.log"))));

    const QString window = wait_for_main_window();
    QVERIFY(!window.isEmpty());
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(main_windows().size(), 1);
    QVERIFY(convert_all(window, 5));
    QCOMPARE(converted(), QStringList({path("own.mp3"), path("b.wav"), path("c.mp3"),
                                       path("album/1.flac"), path("album/2.mp3")}));
}

void TestSingleInstanceBinary::a_bare_later_start_brings_the_window_to_the_front()
{
    start({});
    const QString window = wait_for_main_window();
    QVERIFY(!window.isEmpty());
    const QString cover = cover_with_window(server.x, QRect(0, 0, 1280, 1024));
    QCOMPARE(viewable_windows(server.x).constLast().id, cover);

    // Raised to the top. Whether it also gets the focus is the window manager's call (most
    // refuse a program that was not clicked), and there is none here to ask. The later start
    // names the display as Qt's option, not in its environment: it is the same session.
    QVERIFY(ended_with_0(start({"-display", server.display}, QStringLiteral("home2"))));
    QTRY_COMPARE_WITH_TIMEOUT(viewable_windows(server.x).constLast().id, window, WAIT_MS);
    QCOMPARE(main_windows().size(), 1);
}

void TestSingleInstanceBinary::a_killed_program_does_not_block_the_next_start()
{
    QProcess* first = start({});
    QVERIFY(!wait_for_main_window().isEmpty());
    first->kill(); // SIGKILL: it leaves its socket behind
    QVERIFY(first->waitForFinished(WAIT_MS));
    QVERIFY(!socket_path().isEmpty());

    QProcess* next = start({path("own.mp3")});
    const QString window = wait_for_main_window();
    QVERIFY2(!window.isEmpty(), "no window after the killed program");
    QCOMPARE(next->state(), QProcess::Running);
    // The channel is the new program's now.
    QVERIFY(ended_with_0(start({"b.wav"}, QStringLiteral("home2"))));
    QCOMPARE(main_windows().size(), 1);
    QVERIFY(convert_all(window, 2));
    QCOMPARE(converted(), QStringList({path("own.mp3"), path("b.wav")}));
}

void TestSingleInstanceBinary::files_handed_over_during_a_batch_join_the_next()
{
    // The first file's conversion lasts until the test lets it end.
    const QString release = temp->filePath(QStringLiteral("release"));
    write_fake_ffmpeg_script(path("own.mp3"), QStringLiteral("wait-for ") + release);

    start({path("own.mp3")});
    const QString window = wait_for_main_window();
    QVERIFY(!window.isEmpty());
    QVERIFY(convert_all(window, 1));
    QVERIFY(ended_with_0(start({"b.wav", "c.mp3"}, QStringLiteral("home2"))));

    // The running batch goes on with its own list.
    QFile(release).open(QIODevice::WriteOnly);
    const auto complete_box = [this] {
        for (const TopWindow& shown : viewable_windows(server.x)) {
            if (shown.title == u"Complete")
                return shown.id;
        }
        return QString();
    };
    QVERIFY(QTest::qWaitFor([&] { return !complete_box().isEmpty(); }, WAIT_MS));
    QCOMPARE(converted(), QStringList{path("own.mp3")});
    send_delete_window(server.x, complete_box());
    QTRY_VERIFY_WITH_TIMEOUT(complete_box().isEmpty(), WAIT_MS);
    QVERIFY(convert_all(window, 3));
    QCOMPARE(converted(),
             QStringList({path("own.mp3"), path("own.mp3"), path("b.wav"), path("c.mp3")}));
}

void TestSingleInstanceBinary::garbage_on_the_channel_changes_nothing()
{
    QProcess* first = start({path("own.mp3")});
    const QString window = wait_for_main_window();
    QVERIFY(!window.isEmpty());
    const QString socket = socket_path();
    QVERIFY(!socket.isEmpty());

    const QByteArray garbage[] = {
        "GET / HTTP/1.1\r\n\r\n",
        QByteArray(HAND_OVER_MAGIC) + "\xff\xff\xff\xff",
        encode_hand_over({QStringLiteral("relative.mp3")}),
        QByteArray(4 << 20, '\0'),
    };
    for (const QByteArray& bytes : garbage) {
        QLocalSocket caller;
        caller.connectToServer(socket);
        QVERIFY(caller.waitForConnected(WAIT_MS));
        caller.write(bytes);
        // Cut off, unanswered.
        QTRY_COMPARE_WITH_TIMEOUT(caller.state(), QLocalSocket::UnconnectedState, WAIT_MS);
        QVERIFY(!caller.readAll().contains(HAND_OVER_ACK));
    }
    // One that stays without a word does not keep a start waiting.
    QLocalSocket silent;
    silent.connectToServer(socket);
    QVERIFY(silent.waitForConnected(WAIT_MS));
    QVERIFY(ended_with_0(start({"b.wav"}, QStringLiteral("home2"))));

    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(main_windows().size(), 1);
    QVERIFY(convert_all(window, 2));
    QCOMPARE(converted(), QStringList({path("own.mp3"), path("b.wav")}));
}

void TestSingleInstanceBinary::a_program_that_does_not_answer_does_not_stop_a_start()
{
    // A program whose loop is stuck: it listens, and never takes a caller.
    const std::optional<InstanceChannel> channel =
        instance_channel({QStringLiteral("xcb"), server.display, QString(),
                          environment.value(QStringLiteral("XDG_RUNTIME_DIR"))});
    QVERIFY(channel.has_value());
    const QByteArray native = QFile::encodeName(channel->socket_name);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    QVERIFY(static_cast<size_t>(native.size()) < sizeof address.sun_path);
    qstrcpy(address.sun_path, native.constData());
    const int stuck = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const auto close_stuck = qScopeGuard([stuck] { ::close(stuck); });
    QCOMPARE(::bind(stuck, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QCOMPARE(::listen(stuck, 8), 0);
    struct stat before = {};
    QCOMPARE(::stat(native.constData(), &before), 0);

    QProcess* program = start({path("own.mp3")});
    const QString window = wait_for_main_window();
    QVERIFY2(!window.isEmpty(), "a stuck program kept a start from opening its window");
    QCOMPARE(program->state(), QProcess::Running);
    // The channel is still the stuck program's: a start never removes a socket that listens.
    struct stat after = {};
    QCOMPARE(::stat(native.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
}

void TestSingleInstanceBinary::two_starts_at_one_moment_end_with_one_window()
{
    QProcess* first = start({path("b.wav")});
    QProcess* second = start({path("c.mp3")}, QStringLiteral("home2"));
    QVERIFY(QTest::qWaitFor(
        [&] {
            return first->state() == QProcess::NotRunning ||
                   second->state() == QProcess::NotRunning;
        },
        WAIT_MS));
    QProcess* ended = first->state() == QProcess::NotRunning ? first : second;
    QProcess* running = ended == first ? second : first;
    QVERIFY(ended_with_0(ended));
    const QString window = wait_for_main_window();
    QVERIFY(!window.isEmpty());
    QCOMPARE(running->state(), QProcess::Running);
    QCOMPARE(main_windows().size(), 1);

    // The window lists its own file, then the other's.
    QVERIFY(convert_all(window, 2));
    const QString own = running->arguments().constFirst();
    const QString other = ended->arguments().constFirst();
    QCOMPARE(converted(), QStringList({own, other}));
}

void TestSingleInstanceBinary::new_instance_opens_a_window_of_its_own()
{
    start({});
    QVERIFY(!wait_for_main_window().isEmpty());
    QProcess* independent = start({"--new-instance"}, QStringLiteral("home2"));
    QVERIFY(QTest::qWaitFor([this] { return main_windows().size() == 2; }, WAIT_MS));
    QCOMPARE(independent->state(), QProcess::Running);
    // It does not take the channel: a later start still goes to the first.
    QVERIFY(ended_with_0(start({}, QStringLiteral("home2"))));
    QCOMPARE(main_windows().size(), 2);
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], CONTROL_CENTRES) == 0)
        return control_centres_main(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstanceBinary test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_single_instance_binary.moc"
