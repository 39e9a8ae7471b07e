#pragma once

// The parts of AT-SPI that a Qt program talks to, as stand-ins on a private session bus: the
// accessibility bus's launcher, which tells where that bus is (here, the session bus itself)
// and that a screen reader is on, and the registry, with which the program's screen-reader
// bridge registers its tree. They answer on a thread of their own: Qt asks them with blocking
// calls from the main thread.

#include "support/test_limits.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QString>
#include <QThread>

// An accessible object on the bus as AT-SPI names one: its connection and its path, "(so)".
struct AtspiReference
{
    QString service;
    QDBusObjectPath path;
};
Q_DECLARE_METATYPE(AtspiReference)

inline QDBusArgument& operator<<(QDBusArgument& argument, const AtspiReference& reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument& operator>>(const QDBusArgument& argument, AtspiReference& reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

class FakeAccessibilityLauncher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")

public:
    explicit FakeAccessibilityLauncher(QString address) : address(std::move(address)) {}

public slots:
    QString GetAddress() { return address; }

private:
    const QString address;
};

class FakeAccessibilityStatus : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(bool IsEnabled READ enabled)
    Q_PROPERTY(bool ScreenReaderEnabled READ enabled)

public:
    explicit FakeAccessibilityStatus(QObject* launcher) : QDBusAbstractAdaptor(launcher) {}
    bool enabled() const { return true; }
};

// The registry's socket: it keeps where the program's tree is, as a screen reader learns it.
class FakeAtspiRegistry : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.atspi.Socket")

public:
    static constexpr const char* ROOT_PATH = "/org/a11y/atspi/accessible/root";

    explicit FakeAtspiRegistry(QString own_name) : own_name(std::move(own_name)) {}

    // Any thread: the connection of the last program that registered, empty before one did.
    QString embedded()
    {
        const QMutexLocker locker(&lock);
        return plugged;
    }

public slots:
    AtspiReference Embed(const AtspiReference& plug)
    {
        {
            const QMutexLocker locker(&lock);
            plugged = plug.service;
        }
        return {own_name, QDBusObjectPath(QLatin1String(ROOT_PATH))};
    }

private:
    const QString own_name;
    QMutex lock;
    QString plugged;
};

// All three on the bus at `address`, from `start` until the object goes.
class FakeAccessibilityBus
{
public:
    static constexpr const char* CONNECTION = "fake a11y bus";

    explicit FakeAccessibilityBus(QString address) : address(std::move(address)) {}
    ~FakeAccessibilityBus()
    {
        // Each goes on its own thread, as the thread ends.
        if (launcher != nullptr)
            launcher->deleteLater();
        if (registry != nullptr)
            registry->deleteLater();
        thread.quit();
        // A thread still running as its QThread goes would end the program without a word.
        if (!thread.wait(WAIT_MS))
            qFatal("the fake accessibility bus's thread did not end");
        QDBusConnection::disconnectFromBus(QLatin1String(CONNECTION));
    }
    Q_DISABLE_COPY_MOVE(FakeAccessibilityBus)

    // True when every part took its name and path.
    bool start()
    {
        qDBusRegisterMetaType<AtspiReference>();
        qDBusRegisterMetaType<QList<AtspiReference>>();
        QDBusConnection bus = QDBusConnection::connectToBus(address, QLatin1String(CONNECTION));
        if (!bus.isConnected())
            return false;
        launcher = new FakeAccessibilityLauncher(address);
        new FakeAccessibilityStatus(launcher);
        registry = new FakeAtspiRegistry(bus.baseService());
        launcher->moveToThread(&thread);
        registry->moveToThread(&thread);
        thread.start();
        return bus.registerObject(QStringLiteral("/org/a11y/bus"), launcher,
                                  QDBusConnection::ExportAllSlots |
                                      QDBusConnection::ExportAdaptors) &&
               bus.registerObject(QLatin1String(FakeAtspiRegistry::ROOT_PATH), registry,
                                  QDBusConnection::ExportAllSlots) &&
               bus.registerService(QStringLiteral("org.a11y.atspi.Registry")) &&
               bus.registerService(QStringLiteral("org.a11y.Bus"));
    }

    FakeAtspiRegistry* registry = nullptr; // lives and goes on the thread

private:
    const QString address;
    QThread thread;
    FakeAccessibilityLauncher* launcher = nullptr;
};
