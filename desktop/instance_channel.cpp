#include "desktop/instance_channel.h"

#include <QCryptographicHash>
#include <QRegularExpression>

QString session_key(const DesktopSession& session)
{
    // ":0" and ":0.0" name the same display; the screen number is no session of its own.
    static const QRegularExpression SCREEN_NUMBER(QStringLiteral(R"(:(\d+)\.\d+$)"));
    const QString display = QString(session.display).replace(SCREEN_NUMBER, QStringLiteral(":\\1"));
    const QByteArray identity =
        (display + u'\n' + session.wayland_display + u'\n' + session.runtime_dir).toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(16));
}
