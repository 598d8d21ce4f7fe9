/*
 * Checks how user shortcuts are kept: settings validates a map, writes it through the file store
 * and only then publishes it as its value, and restore() goes the other way at start. The fixture
 * runs this against a real temporary folder and counts assignments of the value, so a test can
 * tell an unchanged value from one that was set again. restore() reports trouble as a returned
 * reason, with an empty string for success, while save() throws. The last test covers the chart's
 * arrow keys, which follow the current bindings.
 */
#include "app/utils/desktop/shortcuts/desktop_logical_key.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_file_store.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_messages.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/lease/file_system_exception.h"
#include "app/utils/storage/atomic_file_writer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

namespace tavrin {
namespace {

using K = DesktopLogicalKey;

class DesktopShortcutSettingsTest : public ::testing::Test {
protected:
    // A missing file gives a marker text instead of empty bytes, so it cannot be mistaken for a
    // file that exists and is empty.
    QByteArray content() const
    {
        QFile file(store.file());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // Creates no folder, so a test has to make the store's folder first, by mkpath() or by an
    // earlier save. The fatal assertion leaves only this helper; the calling test goes on.
    void put(const QByteArray &bytes, const QString &path = {}) const
    {
        QFile file(path.isEmpty() ? store.file() : path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QString temporary() const { return AtomicFileWriter::temporaryPath(store.file()); }
    // How many times the value has been assigned since the fixture began.
    int assignments() const { return assignments_; }

    // The order of these members matters: the store's path lies inside dir, and settings works
    // through a pointer to store. Being destroyed in reverse, each goes before what it depends on.
    QTemporaryDir dir;
    DesktopShortcutFileStore store{dir.filePath(QStringLiteral("support"))};
    DesktopShortcutSettings settings{&store};

private:
    int assignments_ = 0;
    // Declared after the counter and settings because the callback writes to the one and
    // subscribes to the other. Subscribing does not count by itself, as tests expect zero before
    // the first assignment.
    Subscription counting_ = settings.value().subscribe([this](const DesktopShortcutBindings &) { ++assignments_; });
};

DesktopShortcutBindings bind(const char *id, QList<DesktopKeyChord> chords)
{
    return {{QString::fromLatin1(id), std::move(chords)}};
}

TEST_F(DesktopShortcutSettingsTest, WithoutAFileEveryCommandKeepsItsDefaults)
{
    EXPECT_EQ(test::runTask(settings.restore()), QString());
    EXPECT_TRUE(settings.value().value().isEmpty());
    EXPECT_EQ(settings.bindings(u"app.search"), QList{DesktopKeyChord(K::character('k'), DesktopKeyChord::Control)});
    // A missing file is no failure and no change: the reason is empty and the value is not even
    // assigned.
    EXPECT_EQ(assignments(), 0);
    EXPECT_FALSE(QFile::exists(store.file()));
    EXPECT_EQ(store.file(), QDir(dir.filePath(QStringLiteral("support"))).filePath(QStringLiteral("desktop-shortcuts-v1.json")));
}

TEST_F(DesktopShortcutSettingsTest, ARestoredFileBecomesTheValue)
{
    const DesktopShortcutBindings saved = bind("chart.previous", {DesktopKeyChord(K::character('h'))});
    QDir().mkpath(dir.filePath(QStringLiteral("support")));
    // Exactly at the size limit: padded with white space.
    QByteArray text = settings.registry().encode(saved).toUtf8();
    // JSON allows white space after the document, so the padding changes the size but not the
    // meaning.
    text += QByteArray(DesktopShortcutFileStore::maxFileBytes - text.size(), ' ');
    put(text);

    EXPECT_EQ(test::runTask(settings.restore()), QString());
    EXPECT_EQ(settings.value().value(), saved);
    EXPECT_EQ(settings.bindings(u"chart.previous"), QList{DesktopKeyChord(K::character('h'))});
    EXPECT_EQ(assignments(), 1);
}

TEST_F(DesktopShortcutSettingsTest, ABadFileGivesDefaultsAndStaysUntouched)
{
    const QByteArray macOS = DesktopShortcutRegistry(true).encode({}).toUtf8();
    // encode() does not apply the rules, which makes it possible to write a binding here that
    // restore() must refuse.
    const QByteArray rejected = settings.registry()
                                    .encode(bind("app.search", {DesktopKeyChord(K::character('k'), DesktopKeyChord::Shift)}))
                                    .toUtf8();
    QByteArray oversized = settings.registry().encode({}).toUtf8();
    // One byte over the limit, so the otherwise valid document fails for its size alone.
    oversized += QByteArray(DesktopShortcutFileStore::maxFileBytes + 1 - oversized.size(), ' ');
    struct Case {
        const char *what;
        QByteArray bytes;
        QString reason; // a part of the logged reason
    };
    const Case cases[] = {
        {"another platform", macOS, DesktopShortcutMessages::incompatiblePlatform()},
        {"malformed", QByteArray(R"({"version": 1, "platform")"), QStringLiteral("FormatException")},
        {"not UTF-8", QByteArray("{\"version\": 1, \"platform\": \"win\xff\"}"), QStringLiteral("UTF-8")},
        {"a rejected binding", rejected, DesktopShortcutMessages::needsModifier()},
        {"oversized", oversized, QStringLiteral("larger than 1048576 bytes")},
        {"empty", QByteArray(), QStringLiteral("FormatException")},
    };
    // A value from an earlier save shows that a failure changes nothing.
    const DesktopShortcutBindings saved = bind("chart.next", {DesktopKeyChord(K::character('l'))});
    // Also creates the store's folder, which the put() calls below rely on.
    test::runTask(settings.save(saved));
    for (const Case &c : cases) {
        put(c.bytes);
        const QString reason = test::runTask(settings.restore());
        EXPECT_TRUE(reason.contains(c.reason)) << c.what << ": " << reason.toStdString();
        EXPECT_EQ(settings.value().value(), saved) << c.what;
        EXPECT_EQ(content(), c.bytes) << c.what;
    }
    // The one assignment is the save above; none of the failed restores touched the value.
    EXPECT_EQ(assignments(), 1);

    // A folder in the file's place cannot be read either.
    QFile::remove(store.file());
    QDir().mkpath(store.file());
    EXPECT_FALSE(test::runTask(settings.restore()).isEmpty());
}

TEST_F(DesktopShortcutSettingsTest, SavingPersistsThenPublishesEvenAnEqualMap)
{
    test::runTask(settings.save({}));
    EXPECT_EQ(QString::fromUtf8(content()), settings.registry().encode({}));
    EXPECT_EQ(assignments(), 1);
    test::runTask(settings.save({}));
    // An equal map is assigned again, so subscribers hear of each successful save and not just of
    // changes.
    EXPECT_EQ(assignments(), 2);

    const DesktopShortcutBindings rebound = bind("editor.save", {DesktopKeyChord(K::character('s'), DesktopKeyChord::Control | DesktopKeyChord::Shift)});
    DesktopShortcutBindings draft = settings.draft();
    draft.set(QStringLiteral("editor.save"), rebound.entries().first().chords);
    EXPECT_TRUE(settings.value().value().isEmpty()); // the draft is a copy
    test::runTask(settings.save(draft));
    EXPECT_EQ(settings.value().value(), rebound);
    EXPECT_EQ(QString::fromUtf8(content()), settings.registry().encode(rebound));

    // What was saved is what the next start restores.
    DesktopShortcutSettings next(&store);
    EXPECT_EQ(test::runTask(next.restore()), QString());
    EXPECT_EQ(next.value().value(), rebound);
}

TEST_F(DesktopShortcutSettingsTest, ARejectedSaveKeepsTheFileAndTheValue)
{
    test::runTask(settings.save(bind("chart.next", {DesktopKeyChord(K::character('l'))})));
    const QByteArray before = content();
    const DesktopShortcutBindings value = settings.value().value();
    try {
        test::runTask(settings.save(bind("app.search", {DesktopKeyChord(K::character('k'), DesktopKeyChord::Shift)})));
        ADD_FAILURE() << "saved";
    } catch (const FormatException &error) {
        EXPECT_EQ(error.message(), DesktopShortcutMessages::needsModifier());
    }
    // The rules are checked before anything is written, so the file keeps its exact bytes.
    EXPECT_EQ(content(), before);
    EXPECT_EQ(settings.value().value(), value);
    EXPECT_EQ(assignments(), 1);
}

TEST_F(DesktopShortcutSettingsTest, AFailedWriteLeavesTheOldStateAndNoTemporary)
{
    // A folder with content in the file's place: the temporary is written,
    // the rename over the folder fails.
    QDir().mkpath(store.file() + QStringLiteral("/inside"));
    EXPECT_THROW(test::runTask(settings.save(bind("chart.next", {DesktopKeyChord(K::character('l'))}))),
                 FileSystemException);
    EXPECT_FALSE(QFile::exists(temporary()));
    EXPECT_TRUE(QDir(store.file()).exists(QStringLiteral("inside")));
    EXPECT_TRUE(settings.value().value().isEmpty());
    EXPECT_EQ(assignments(), 0);

    // A file in the folder's place: nothing can be written at all.
    DesktopShortcutFileStore blocked(dir.filePath(QStringLiteral("plain")));
    // The store expects a folder under this name, so its own file would have to lie inside a plain
    // file.
    put("not a folder", dir.filePath(QStringLiteral("plain")));
    EXPECT_THROW(test::runTask(blocked.write(QStringLiteral("{}"))), FileSystemException);
    EXPECT_FALSE(QFile::exists(AtomicFileWriter::temporaryPath(blocked.file())));
}

TEST_F(DesktopShortcutSettingsTest, AStaleTemporaryIsReplacedAndRemoved)
{
    QDir().mkpath(dir.filePath(QStringLiteral("support")));
    put("old", store.file());
    // Stands for a write that was cut short. The save must overwrite it, not append to it or stop
    // because it exists.
    put(R"({"version": 1, "plat)", temporary());
    test::runTask(settings.save({}));
    EXPECT_EQ(QString::fromUtf8(content()), settings.registry().encode({}));
    EXPECT_FALSE(QFile::exists(temporary()));
}

TEST_F(DesktopShortcutSettingsTest, ChartDirectionFollowsTheBindingsUnlessSuspended)
{
    const QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    const QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    const QKeyEvent heldLeft(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    const QKeyEvent leftUp(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    const QKeyEvent shiftLeft(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
    const QKeyEvent h(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier);
    // -1 stands for the previous bar and 1 for the next; any event that is no match gives no
    // value.
    EXPECT_EQ(settings.chartDirection(left), -1);
    EXPECT_EQ(settings.chartDirection(right), 1);
    EXPECT_EQ(settings.chartDirection(heldLeft), std::nullopt);
    EXPECT_EQ(settings.chartDirection(leftUp), std::nullopt);
    EXPECT_EQ(settings.chartDirection(shiftLeft), std::nullopt);

    // The settings dialog may open over another: each opening counts.
    settings.suspend();
    settings.suspend();
    settings.resume();
    // Suspended twice and resumed once, the count is 1, and the keys stay off until it reaches 0.
    EXPECT_EQ(settings.suspensions(), 1);
    EXPECT_EQ(settings.chartDirection(left), std::nullopt);
    settings.resume();
    // One resume more than there were suspensions: the count stays at 0. Falling to -1 would make
    // the next suspend() come out at 0 and have no effect.
    settings.resume();
    EXPECT_EQ(settings.suspensions(), 0);
    EXPECT_EQ(settings.chartDirection(left), -1);

    test::runTask(settings.save(bind("chart.previous", {DesktopKeyChord(K::character('h'))})));
    EXPECT_EQ(settings.chartDirection(h), -1);
    // The new binding replaces the default, so the left arrow no longer moves the chart, while
    // chart.next keeps its own.
    EXPECT_EQ(settings.chartDirection(left), std::nullopt);
    EXPECT_EQ(settings.chartDirection(right), 1);
}

} // namespace
} // namespace tavrin
