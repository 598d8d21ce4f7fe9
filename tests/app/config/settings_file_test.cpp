/*
 * Checks the size-bounded settings read against real files, links, pipes and a device. Each path
 * must end as read, refused with a problem text, or missing. The fixture's helpers create the
 * entries in a temporary folder and return their paths. The last test goes through
 * AppConfigFile::load, where a refusal arrives as a FormatException.
 */
#include "app/config/app_config_file.h"
#include "app/config/settings_file.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace tavrin {
namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The file is closed, and so flushed, when it leaves scope on return; the caller's read then
    // finds all the content. EXPECT is used because ASSERT macros need a function returning void.
    QString write(const QString &name, const QByteArray &content)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    QString fifo(const QString &name)
    {
        const QString path = dir.filePath(name);
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    QString link(const QString &name, const QString &target)
    {
        const QString path = dir.filePath(name);
        // QFile::link takes the target first and the new link second. The target need not exist,
        // which the broken link and the loop rely on.
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    }

    // GoogleTest builds a new fixture for each test, so names such as bom.json can be used again;
    // the folder goes with the fixture.
    QTemporaryDir dir;
};

// Each kind of thing that is no settings file is refused unread, at once
// (a pipe without a writer would otherwise block the read for ever, and a
// device such as /dev/zero never ends).
TEST_F(SettingsFileTest, WhatIsNoRegularFileIsRefusedWithItsKind)
{
    // A link that leads nowhere is refused, while a path with no entry at all counts as missing
    // (see the next test). The big file has 1025 bytes, one more than the bound passed below.
    const struct {
        const char *name;
        QString path;
        const char *problem;
    } cases[] = {
        {"endless device", QStringLiteral("/dev/zero"), "is a device"},
        {"named pipe", fifo(QStringLiteral("pipe.json")), "named pipe (FIFO)"},
        {"folder", dir.path(), "is a folder"},
        {"broken link", link(QStringLiteral("broken.json"), dir.filePath(QStringLiteral("none.json"))),
         "leads to no file"},
        {"loop of links", link(QStringLiteral("loop.json"), dir.filePath(QStringLiteral("loop.json"))),
         "loop of links"},
        {"link to a pipe", link(QStringLiteral("to-pipe.json"), dir.filePath(QStringLiteral("pipe.json"))),
         "named pipe (FIFO)"},
        {"a file over the bound", write(QStringLiteral("big.json"), QByteArray(1025, ' ')), "larger than 1024 bytes"},
    };
    for (const auto &c : cases) {
        QElapsedTimer elapsed;
        elapsed.start();
        const SettingsFileRead read = SettingsFile::read(c.path, 1024);
        EXPECT_LT(elapsed.elapsed(), 1000) << c.name;
        EXPECT_EQ(read.status, SettingsFileRead::Status::refused) << c.name;
        // The kind must show in the text, so a refusal for some other reason does not pass.
        EXPECT_TRUE(read.problem.contains(QLatin1String(c.problem))) << c.name << ": " << qPrintable(read.problem);
        EXPECT_TRUE(read.bytes.isEmpty()) << c.name;
    }
}

TEST_F(SettingsFileTest, ARegularFileIsReadWithoutItsByteOrderMark)
{
    const QString plain = write(QStringLiteral("plain.json"), "{}");
    // The bound is inclusive: 1024 bytes are read, 1025 refused. A file holding only the three
    // bytes of the mark is still read, with empty bytes as its content, so empty is no failure at
    // this level.
    const struct {
        const char *name;
        QString path;
        QByteArray bytes;
    } cases[] = {
        {"plain", plain, "{}"},
        {"byte-order mark", write(QStringLiteral("bom.json"), "\xEF\xBB\xBF{\"a\":1}"), "{\"a\":1}"},
        {"only a mark", write(QStringLiteral("mark.json"), "\xEF\xBB\xBF"), ""},
        {"a link to a file", link(QStringLiteral("link.json"), plain), "{}"},
        {"exactly the bound", write(QStringLiteral("full.json"), QByteArray(1024, ' ')), QByteArray(1024, ' ')},
    };
    for (const auto &c : cases) {
        const SettingsFileRead read = SettingsFile::read(c.path, 1024);
        EXPECT_EQ(read.status, SettingsFileRead::Status::read) << c.name << ": " << qPrintable(read.problem);
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
    }
    EXPECT_EQ(SettingsFile::read(dir.filePath(QStringLiteral("absent.json")), 1024).status,
              SettingsFileRead::Status::missing);
}

TEST_F(SettingsFileTest, TheTerminalsSettingsFileNamesItselfAndItsProblem)
{
    // Caught by hand rather than with EXPECT_THROW because the message is checked too; ADD_FAILURE
    // is reached only if load returns.
    try {
        AppConfigFile::load(fifo(QStringLiteral("settings.json")));
        ADD_FAILURE() << "a pipe was read";
    } catch (const FormatException &error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("settings.json"))) << qPrintable(error.message());
        EXPECT_TRUE(error.message().contains(QLatin1String("named pipe"))) << qPrintable(error.message());
    }
    // The escape \xBF ends at the brace, which is no hexadecimal digit. A hexadecimal digit right
    // after it would be taken into the escape.
    const QString bom = write(QStringLiteral("bom.json"), "\xEF\xBB\xBF{\"companyName\": \"Marked Ltd\"}");
    EXPECT_EQ(AppConfigFile::load(bom).companyName(), QStringLiteral("Marked Ltd"));
}

} // namespace
} // namespace tavrin
