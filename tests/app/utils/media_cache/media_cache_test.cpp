#include "app/utils/media_cache/media_cache.h"

#include "app/utils/lease/file_system_exception.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tavrin {
namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MediaCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("TMPDIR", previousTemp); }

    QString picture(const QString &name, const char *format)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(0x10, 0xD7, 0xB5));
        const QString path = sources.filePath(name);
        EXPECT_TRUE(image.save(path, format, 100));
        return path;
    }

    QByteArray previousTemp;
    QTemporaryDir temp;
    QTemporaryDir sources;
};

TEST_F(MediaCacheTest, JpegsAreReencodedAndOtherFilesCopiedUnderNewNames)
{
    const QString cache = test::runTask(getCacheDirPath());
    EXPECT_EQ(cache, QDir(temp.path()).filePath(QStringLiteral("chat_cache")));
    EXPECT_TRUE(QFileInfo(cache).isDir());

    struct Case {
        QString name;
        const char *format;
        bool reencoded;
    };
    const Case cases[] = {
        {QStringLiteral("A.PNG"), "PNG", false},
        {QStringLiteral("b.JPG"), "JPG", true},
        {QStringLiteral("c.jpeg"), "JPG", true},
    };
    for (const Case &c : cases) {
        const QString source = picture(c.name, c.format);
        const QByteArray before = contentOf(source);
        const QString cached = test::runTask(compressImage(source));
        const QFileInfo info(cached);
        EXPECT_EQ(info.absolutePath(), cache) << qPrintable(c.name);
        const QRegularExpression named(QRegularExpression::anchoredPattern(
            QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}_")
            + QRegularExpression::escape(c.name)));
        EXPECT_TRUE(named.match(info.fileName()).hasMatch()) << qPrintable(info.fileName());
        EXPECT_EQ(contentOf(cached) != before, c.reencoded) << qPrintable(c.name);
        EXPECT_EQ(QImageReader(cached).size(), QSize(40, 30)) << qPrintable(c.name);
        EXPECT_EQ(contentOf(source), before) << "the source changed: " << qPrintable(c.name);
    }
    // Two copies of one file get two names.
    const QString source = picture(QStringLiteral("d.png"), "PNG");
    EXPECT_NE(test::runTask(copFileToCache(source)), test::runTask(copFileToCache(source)));
}

TEST_F(MediaCacheTest, FileFailuresFailTheTask)
{
    const QString broken = sources.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image");
    file.close();
    const QString missing = sources.filePath(QStringLiteral("missing.png"));

    try {
        test::runTask(compressImage(broken));
        ADD_FAILURE() << "an unreadable image was accepted";
    } catch (const FileSystemException &error) {
        EXPECT_TRUE(error.toString().contains(QStringLiteral("Cannot read the image"))) << qPrintable(error.toString());
        EXPECT_EQ(error.path(), broken);
    }
    EXPECT_THROW(test::runTask(copFileToCache(missing)), FileSystemException);
    EXPECT_THROW(test::runTask(compressImage(missing)), FileSystemException);
    EXPECT_THROW(test::runTask(deleteFile(missing)), FileSystemException);

    const QString cached = test::runTask(copFileToCache(broken));
    test::runTask(deleteFile(cached));
    EXPECT_FALSE(QFileInfo::exists(cached));
}

} // namespace
} // namespace tavrin
