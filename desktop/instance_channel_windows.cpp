// Windows: a named pipe, whose access list admits only this user.

#include "desktop/instance_channel.h"

#include <QDir>
#include <QLocalServer>

#include <windows.h>

std::optional<InstanceChannel> instance_channel(const DesktopSession& session)
{
    // Pipe names are shared by every session on the machine: the user and the session id are
    // part of the name.
    DWORD session_id = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session_id);
    DesktopSession keyed = session;
    keyed.runtime_dir = qEnvironmentVariable("USERDOMAIN") + u'\\' +
                        qEnvironmentVariable("USERNAME") + u'/' + QString::number(session_id);
    const QString key = session_key(keyed);
    return InstanceChannel{QStringLiteral("quillmoth-instance-") + key,
                           QDir::tempPath() + QStringLiteral("/quillmoth-instance-") + key +
                               QStringLiteral(".lock")};
}

void restrict_to_this_user(QLocalServer& server)
{
    server.setSocketOptions(QLocalServer::UserAccessOption);
}

bool peer_is_this_user(qintptr)
{
    return true; // the pipe's access list has already turned everyone else away
}
