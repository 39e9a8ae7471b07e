/*
 * Looks at and acts on the windows of an X server through Xlib, and clicks their controls with
 * xdotool. Where to click comes from a second run of the same test program: control_centres_main
 * prints one line of text per control, and window_layout parses them into a WindowLayout.
 * XTestServer ties the two together. Its start must come before click_until, which uses the
 * centres stored there, and the connection is closed before the server object goes, both in
 * end_server and on destruction.
 */
#include "support/x_windows.h"

#include "support/test_limits.h"
#include "support/xvfb_server.h"
#include "ui/encoder_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Windows come and go between two requests.
int ignore_x_error(Display*, XErrorEvent*)
{
    // Xlib ignores the value; what counts is returning at all, since its default handler exits the
    // process. The failed call then reports a zero status or no data to its caller.
    return 0;
}

// Empty when the window is gone, the property is not set or its items are not 8 bits wide. The
// length 1024 counts 32-bit units, so text beyond 4096 bytes is cut off.
QString text_property(Display* x, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, window, property, 0, 1024, False, AnyPropertyType, &type, &format,
                           &count, &remaining, &data) != Success ||
        data == nullptr)
        return {};
    const QString text = format == 8 ? QString::fromUtf8(reinterpret_cast<const char*>(data),
                                                         static_cast<qsizetype>(count))
                                     : QString();
    XFree(data);
    return text;
}

} // namespace

XConnection* open_x_connection(const QString& display)
{
    // The handler belongs to the whole process, not to one connection.
    XSetErrorHandler(ignore_x_error);
    return XOpenDisplay(display.toLatin1().constData());
}

void close_x_connection(XConnection* x)
{
    if (x != nullptr)
        XCloseDisplay(x);
}

QList<TopWindow> viewable_windows(XConnection* x)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    QList<TopWindow> found;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count) == 0)
        return found;
    const Atom net_name = XInternAtom(x, "_NET_WM_NAME", False);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        // A window destroyed since XQueryTree gives 0 here and is skipped.
        if (XGetWindowAttributes(x, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable)
            continue;
        QString title = text_property(x, children[i], net_name);
        if (title.isEmpty())
            title = text_property(x, children[i], XA_WM_NAME);
        // The id is written in decimal, the form send_delete_window reads back with toULong. The
        // position is relative to the root window, the parent of each of these.
        found.append({QString::number(children[i]), title,
                      QSize(attributes.width, attributes.height),
                      QPoint(attributes.x, attributes.y)});
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

QString cover_with_window(XConnection* x, const QRect& area)
{
    const Window window = XCreateSimpleWindow(x, DefaultRootWindow(x), area.x(), area.y(),
                                              static_cast<unsigned>(area.width()),
                                              static_cast<unsigned>(area.height()), 0, 0, 0);
    XMapRaised(x, window);
    // Waits until the server has handled both requests, so that a following viewable_windows
    // already sees the window.
    XSync(x, False);
    return QString::number(window);
}

void send_delete_window(XConnection* x, const QString& window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.toULong();
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(x, window.toULong(), False, NoEventMask, &event);
    XFlush(x);
}

WindowLayout window_layout(const QString& display, const QStringList& controls)
{
    QProcess layout;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child must lay out its window with the X11 platform plugin, whichever one the test
    // itself runs on.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display);
    layout.setProcessEnvironment(env);
    layout.start(QCoreApplication::applicationFilePath(),
                 QStringList{QString::fromLatin1(CONTROL_CENTRES)} + controls);
    WindowLayout result;
    if (!layout.waitForFinished(WAIT_MS) || layout.exitStatus() != QProcess::NormalExit ||
        layout.exitCode() != 0) {
        // window_size stays invalid here, which is how start recognises the failure; after a
        // timeout the error text may be empty.
        result.error = QString::fromLocal8Bit(layout.readAllStandardError());
        return result;
    }
    for (const QByteArray& line : layout.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // "encode_btn 412 655" gives the centre (412, 655). The empty piece after the last newline
        // has one field and is dropped.
        if (fields.size() != 3)
            continue;
        if (fields[0] == "window")
            result.window_size = QSize(fields[1].toInt(), fields[2].toInt());
        else
            result.centres.insert(QString::fromLatin1(fields[0]),
                                  {fields[1].toInt(), fields[2].toInt()});
    }
    return result;
}

int control_centres_main(int argc, char** argv)
{
    QApplication app(argc, argv);
    EncoderWindow window;
    // show() still lays out the window and makes its children count as visible, which the
    // isVisible check below needs, but nothing is mapped on the server.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    QApplication::processEvents();
    QTextStream out(stdout);
    out << "window " << window.width() << ' ' << window.height() << '\n';
    // argv[1] is CONTROL_CENTRES itself, so the names start at 2.
    for (int i = 2; i < argc; ++i) {
        const auto* control = window.findChild<QWidget*>(QString::fromLatin1(argv[i]));
        if (control == nullptr || !control->isVisible()) {
            QTextStream(stderr) << "no visible control named " << argv[i]
                                << (control ? " (hidden)" : " (none)") << "\n";
            return 1;
        }
        const QPoint centre = control->mapTo(&window, control->rect().center());
        out << argv[i] << ' ' << centre.x() << ' ' << centre.y() << '\n';
    }
    return 0;
}

XTestServer::XTestServer() = default;

// Defined where Xvfb is a complete type, as the unique_ptr needs to delete it.
XTestServer::~XTestServer()
{
    close_x_connection(x);
}

QString XTestServer::missing_tools()
{
    for (const char* tool : {"Xvfb", "xdotool", "xdpyinfo"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QStringLiteral("%1 is needed").arg(QLatin1String(tool));
    }
    return {};
}

QString XTestServer::start(const QString& screen, const QStringList& controls)
{
    xvfb = std::make_unique<Xvfb>(screen);
    if (xvfb->display.isEmpty())
        return QStringLiteral("Xvfb did not start");
    display = xvfb->display;
    qputenv("DISPLAY", display.toLatin1());
    x = open_x_connection(display);
    if (x == nullptr)
        return QStringLiteral("no connection to Xvfb");
    layout = window_layout(display, controls);
    if (!layout.window_size.isValid())
        return QStringLiteral("the window's layout could not be read: ") + layout.error;
    return {};
}

bool XTestServer::click_until(const QString& window, const QString& control,
                              const std::function<bool()>& condition) const
{
    // The control must be among those given to start: a name not found yields (0, 0).
    const QPoint centre = layout.centres.value(control);
    QDeadlineTimer deadline(WAIT_MS);
    while (!deadline.hasExpired()) {
        // The pointer leaves the control first: a move that does not move is never reported,
        // and --sync would wait for it.
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"),
                      {"mousemove", "0", "0", "mousemove", "--sync", "--window", window,
                       QString::number(centre.x()), QString::number(centre.y()), "click", "1"});
        xdotool.waitForFinished(WAIT_MS);
        // Polls for up to a second before the next click. The condition is first tested after a
        // click, so one is made even if it held already.
        if (QTest::qWaitFor(condition, 1000))
            return true;
    }
    return false;
}

void XTestServer::end_server()
{
    close_x_connection(x);
    // Keeps the destructor from closing the same connection again.
    x = nullptr;
    xvfb.reset();
}
