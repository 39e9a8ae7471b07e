#pragma once

// Looking at a real X server's windows as a window manager would, for tests that drive the
// shipped program: which top-level windows are mapped, their titles and sizes, in stacking
// order; closing one the way a window manager does; and where the window's controls lie.
// Xlib stays in x_windows.cpp: its macros clash with Qt's names.

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Xvfb;
struct _XDisplay;
using XConnection = _XDisplay;

// A connection of the test's own to the server, on which a request about a window that has
// just gone is no reason to end the test program (Xlib's default).
XConnection* open_x_connection(const QString& display);
void close_x_connection(XConnection* x);

struct TopWindow
{
    QString id; // as xdotool takes it
    QString title;
    QSize size;
    QPoint position;
};

// The top-level windows that are mapped now, as the server sees them at this request, from
// the bottom of the stack to its top.
QList<TopWindow> viewable_windows(XConnection* x);

// A plain window of the test's own over area, on top of the others.
QString cover_with_window(XConnection* x, const QRect& area);

// What a window manager sends when the user closes a window.
void send_delete_window(XConnection* x, const QString& window);

// Where the window's controls lie. The test program runs itself with CONTROL_CENTRES as its
// first argument (see control_centres_main) on the test's X server, where it lays out the same
// window off screen and reads each named control's centre.
inline constexpr char CONTROL_CENTRES[] = "--control-centres";

struct WindowLayout
{
    QSize window_size;
    QHash<QString, QPoint> centres; // in window coordinates
    QString error;
};

WindowLayout window_layout(const QString& display, const QStringList& controls);

// The helper run: prints the window's size and the centre of each control named after
// CONTROL_CENTRES.
int control_centres_main(int argc, char** argv);

// What a test that drives the shipped program sets up first: an X server of its own, a
// connection to it, and where the window's controls lie on it.
class XTestServer
{
public:
    XTestServer();
    ~XTestServer();
    Q_DISABLE_COPY_MOVE(XTestServer)

    // What this machine lacks to drive the program on an X server, or nothing.
    static QString missing_tools();
    // Starts the server with screen ("1280x1024x24") and reads where controls lie; returns
    // what went wrong, or nothing. Sets DISPLAY for this process, for xdotool.
    QString start(const QString& screen, const QStringList& controls);

    // Clicks control in window until condition holds (true), or the safety limit passes. A
    // click that lands before the window takes input is lost; clicking again is harmless where
    // the control disables itself once it acted.
    bool click_until(const QString& window, const QString& control,
                     const std::function<bool()>& condition) const;

    // Ends the X server, as a display that is lost does; this program's connection goes first,
    // so that its loss does not end this program too.
    void end_server();

    QString display;
    XConnection* x = nullptr;
    WindowLayout layout;

private:
    std::unique_ptr<Xvfb> xvfb;
};
