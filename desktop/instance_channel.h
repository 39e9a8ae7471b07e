#pragma once

#include <QString>

#include <optional>

class QLocalServer;

// What tells one desktop session of a user from another: where the program shows its windows
// and the user's runtime folder.
struct DesktopSession
{
    QString platform; // Qt's platform plugin as chosen ("xcb", "offscreen:..."), if chosen
    QString display;  // X11
    QString wayland_display;
    QString runtime_dir; // XDG_RUNTIME_DIR
};

// Where the starts of one session meet: the local socket the running program listens on, and
// the lock that keeps two starts from taking it over at once.
struct InstanceChannel
{
    QString socket_name;
    QString lock_file;
};

// The channel of session, in a place that only this user can reach (made if missing); nothing
// for a session without a screen to raise a window on (offscreen), or without a private place.
std::optional<InstanceChannel> instance_channel(const DesktopSession& session);

// Keeps others out of a server about to listen, where the place alone does not.
void restrict_to_this_user(QLocalServer& server);

// True if the other end of a connected local socket runs as this user.
bool peer_is_this_user(qintptr socket_descriptor);

// The part of a channel's name that tells sessions apart.
QString session_key(const DesktopSession& session);
