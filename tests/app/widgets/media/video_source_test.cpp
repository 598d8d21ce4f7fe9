/*
 * Checks VideoSource::playable against real files in a temporary directory: a cache folder holding
 * one clip, a file beside that folder, and a link inside it that leads out. The table sends its
 * addresses through the function with the same cache folder, and each must come back as the exact
 * URL to play or as nullopt. The files have to exist before the table runs, since some rows differ
 * from an accepted one only in where the path really ends.
 */
#include "app/widgets/media/video_source.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tavrin {
namespace {

TEST(VideoSourceTest, PlaysWebAddressesAndFilesOfTheMediaCacheOnly)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("chat_cache"));
    const QString cache = root.filePath(QStringLiteral("chat_cache"));
    // Opening for writing is enough to create each file; both stay empty, as no row reads their
    // content.
    for (const QString &path : {cache + QStringLiteral("/clip.mp4"), root.filePath(QStringLiteral("outside.mp4"))}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // By its name the link lies in the cache, but its target does not, so comparing the text of
    // the path alone would accept it.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("outside.mp4")), cache + QStringLiteral("/link.mp4")));

    struct Case {
        QString url;
        std::optional<QUrl> expected;
    };
    // Two rows use `..`: the one that leads back into the folder is expected in its cleaned form,
    // the one that ends outside is refused.
    const Case cases[] = {
        {QStringLiteral("https://cdn.example.com/v.mp4"), QUrl(QStringLiteral("https://cdn.example.com/v.mp4"))},
        {QStringLiteral("http://127.0.0.1:8080/v.avi"), QUrl(QStringLiteral("http://127.0.0.1:8080/v.avi"))},
        {cache + QStringLiteral("/clip.mp4"), QUrl::fromLocalFile(cache + QStringLiteral("/clip.mp4"))},
        {cache + QStringLiteral("/../chat_cache/clip.mp4"), QUrl::fromLocalFile(cache + QStringLiteral("/clip.mp4"))},
        {QStringLiteral("httpx://cdn.example.com/v.mp4"), std::nullopt},
        {QStringLiteral("http:///v.mp4"), std::nullopt},
        {QStringLiteral("http://exa mple.com/v.mp4"), std::nullopt},
        {QStringLiteral("file://") + cache + QStringLiteral("/clip.mp4"), std::nullopt},
        {cache + QStringLiteral("/../outside.mp4"), std::nullopt},
        {cache + QStringLiteral("/link.mp4"), std::nullopt},
        {cache + QStringLiteral("/missing.mp4"), std::nullopt},
        {cache, std::nullopt},
        {QStringLiteral("C:\\Users\\ann\\video.mp4"), std::nullopt},
        {QStringLiteral("\\\\server\\share\\video.mp4"), std::nullopt},
        {QStringLiteral("//server/share/video.mp4"), std::nullopt},
        {QStringLiteral("clip.mp4"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VideoSource::playable(c.url, cache), c.expected) << qPrintable(c.url);
    // Without a media cache, only the network plays.
    EXPECT_EQ(VideoSource::playable(cache + QStringLiteral("/clip.mp4"), QString()), std::nullopt);
}

} // namespace
} // namespace tavrin
