#include "app/utils/app_badge/launcher_entry_badge.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace tavrin {
namespace {

using test::waitUntil;

// Keeps the launcher-entry signals one connection receives.
class SignalRecorder : public QObject {
    Q_OBJECT
public:
    QList<QDBusMessage> received;

public slots:
    void take(const QDBusMessage &message) { received.append(message); }
};

// A session bus of the test's own: a dbus-daemon child with a
// configuration that listens in a temporary folder, a connection for the
// badge and one that listens for its signal.
class LauncherEntryBadgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile config(dir.filePath(QStringLiteral("bus.conf")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
                                    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                                    "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                    "<auth>EXTERNAL</auth><policy context=\"default\">"
                                    "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                    "<allow own=\"*\"/></policy></busconfig>")
                         .arg(dir.path())
                         .toUtf8());
        config.close();
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--print-address"),
                      QStringLiteral("--nofork")});
        ASSERT_TRUE(daemon.waitForStarted()) << "dbus-daemon is missing";
        ASSERT_TRUE(waitUntil([&] { return daemon.canReadLine(); }));
        const QString address = QString::fromUtf8(daemon.readLine()).trimmed();

        badgeBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, badgeName));
        listenerBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, listenerName));
        ASSERT_TRUE(badgeBus->isConnected());
        ASSERT_TRUE(listenerBus->isConnected());
        ASSERT_TRUE(listenerBus->connect(QString(), LauncherEntryBadge::objectPath, LauncherEntryBadge::interfaceName,
                                         QStringLiteral("Update"), &recorder, SLOT(take(QDBusMessage))));
        // A call answered after the match rule was added: the bus has it.
        ASSERT_TRUE(listenerBus->interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")).value());
    }

    void TearDown() override
    {
        badgeBus.reset();
        listenerBus.reset();
        QDBusConnection::disconnectFromBus(badgeName);
        QDBusConnection::disconnectFromBus(listenerName);
        if (daemon.state() != QProcess::NotRunning) {
            daemon.terminate();
            daemon.waitForFinished();
        }
    }

    const QString badgeName = QStringLiteral("badge-under-test");
    const QString listenerName = QStringLiteral("badge-listener");
    QTemporaryDir dir;
    QProcess daemon;
    std::unique_ptr<QDBusConnection> badgeBus;
    std::unique_ptr<QDBusConnection> listenerBus;
    SignalRecorder recorder;
};

TEST_F(LauncherEntryBadgeTest, EachCountIsSignalledForTheDesktopFileAndShownOnlyAboveZero)
{
    LauncherEntryBadge badge(*badgeBus);
    ASSERT_TRUE(badge.isSupported());
    const struct {
        qint64 count;
        bool visible;
    } cases[] = {{3, true}, {0, false}, {5000000000, true}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.count);
        const qsizetype before = recorder.received.size();
        badge.setCount(row.count);
        ASSERT_TRUE(waitUntil([&] { return recorder.received.size() == before + 1; }));
        const QDBusMessage &update = recorder.received.last();
        EXPECT_EQ(update.type(), QDBusMessage::SignalMessage);
        EXPECT_EQ(update.path(), QStringLiteral("/com/tavrin/Trader/LauncherEntry"));
        EXPECT_EQ(update.interface(), QStringLiteral("com.canonical.Unity.LauncherEntry"));
        EXPECT_EQ(update.member(), QStringLiteral("Update"));
        EXPECT_EQ(update.signature(), QStringLiteral("sa{sv}"));
        ASSERT_EQ(update.arguments().size(), 2);
        EXPECT_EQ(update.arguments().at(0).toString(), QStringLiteral("application://tavrin-trader.desktop"));
        const QVariantMap properties = qdbus_cast<QVariantMap>(update.arguments().at(1));
        EXPECT_EQ(properties.size(), 2);
        const QVariant count = properties.value(QStringLiteral("count"));
        EXPECT_EQ(count.metaType(), QMetaType::fromType<qlonglong>()); // int64 on the bus
        EXPECT_EQ(count.toLongLong(), row.count);
        const QVariant visible = properties.value(QStringLiteral("count-visible"));
        EXPECT_EQ(visible.metaType(), QMetaType::fromType<bool>());
        EXPECT_EQ(visible.toBool(), row.visible);
    }
}

TEST_F(LauncherEntryBadgeTest, WithoutABusThereIsNoBadge)
{
    const QString name = QStringLiteral("badge-without-bus");
    {
        LauncherEntryBadge badge(QDBusConnection::connectToBus(QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("none")), name));
        EXPECT_FALSE(badge.isSupported());
    }
    QDBusConnection::disconnectFromBus(name);

    // A bus that goes away takes the badge with it.
    LauncherEntryBadge badge(*badgeBus);
    daemon.terminate();
    ASSERT_TRUE(daemon.waitForFinished());
    EXPECT_TRUE(waitUntil([&] { return !badge.isSupported(); }));
}

} // namespace
} // namespace tavrin

#include "launcher_entry_badge_test.moc"
