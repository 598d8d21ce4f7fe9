/*
 * Sends hand-built multipart bodies to the public/upload-* actions and checks the JSON answers,
 * the links and the file left on disk. The bodies come from one builder with a fixed boundary, and
 * the fixture's helper posts them with a bearer token and a content type that each test picks, so
 * a test can state a boundary, leave it out or send a wrong type. Accepted uploads answer code 0
 * with the file's data, refused ones answer the bad request code. The last test builds its own
 * sessions, because it needs different settings for each case.
 */
#include "app_api_session.h"
#include "backend/server/backend_codes.h"
#include "backend/server/body_limit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tavrin {
namespace {

using test::at;

// A multipart form with the parts (name, file name, content type, data).
struct FormPart {
    QByteArray name;
    QByteArray fileName;
    QByteArray type;
    QByteArray data;
};

// Builds the body by opening each part with --XyZ and ending the list with --XyZ--, so a content
// type that states a boundary must state XyZ. Names and data go in unescaped: a quote in a name,
// or CR LF followed by --XyZ in the data, would change how the form is split.
QByteArray form(const QList<FormPart> &parts)
{
    QByteArray body;
    for (const FormPart &part : parts) {
        // The blank line ends the part's headers. The CR LF after the data belongs to the next
        // delimiter, so it must not count towards the file's size.
        body += "--XyZ\r\nContent-Disposition: form-data; name=\"" + part.name + "\"; filename=\"" + part.fileName
                + "\"\r\nContent-Type: " + part.type + "\r\n\r\n" + part.data + "\r\n";
    }
    return body + "--XyZ--\r\n";
}

class PublicUploadTest : public ::testing::Test {
protected:
    // The action may carry a query, as in public/upload-batch?fileType=0. The content type is
    // passed apart from the body so that the two can disagree.
    test::BackendAnswer upload(const QString &action, const QByteArray &contentType, const QByteArray &body)
    {
        return session.postRaw(action, body, {{"Content-Type", contentType}, {"Authorization", session.bearer()}});
    }

    // GoogleTest builds a new fixture for each test, so requests recorded by one test are not seen
    // by another.
    test::AppApiSession session;
};

TEST_F(PublicUploadTest, SingleUploadsAnswerTheFileOfTheirPart)
{
    // Data with CR LF inside and a trailing boundary-like text.
    const QByteArray data("\x89PNG\r\n\x1a\n--XyZ-ish", 16);
    // The same PNG part goes to all three actions. Only the action and the expected type differ.
    const struct {
        const char *action;
        const char *type;
    } cases[] = {{"public/upload-image", "image"}, {"public/upload-audio", "audio"}, {"public/upload-video", "video"}};
    for (const auto &c : cases) {
        const test::BackendAnswer answer = upload(QString::fromLatin1(c.action), "multipart/form-data; boundary=XyZ",
                                                  form({{"file", "shot one.png", "image/png", data}}));
        ASSERT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(0)) << c.action;
        const JsonValue info = at(answer.body, QStringLiteral("data"));
        // The length given to data is 16: the 8 bytes up to the second line feed, then the 8
        // characters --XyZ-is. A parser that split at the bare line feed before --XyZ would report
        // a smaller size.
        EXPECT_EQ(at(info, QStringLiteral("fileSize")), JsonValue(16)) << c.action;
        EXPECT_EQ(at(info, QStringLiteral("mimeType")), JsonValue("image/png")) << c.action;
        // The type follows the action, not the part's content type: image/png sent to
        // public/upload-audio answers audio.
        EXPECT_EQ(at(info, QStringLiteral("type")), JsonValue(c.type)) << c.action;
        // The object key keeps the space of the file name, while the link below has it
        // percent-encoded as %20.
        EXPECT_TRUE(at(info, QStringLiteral("objectKey")).toString().endsWith(QStringLiteral("/shot one.png")));
        EXPECT_TRUE(at(info, QStringLiteral("url")).toString().endsWith(QStringLiteral("/shot%20one.png")));
    }
}

TEST_F(PublicUploadTest, BatchAnswersOneFilePerPartInOrder)
{
    // A sender that states no boundary: the body's first line gives it.
    session.server().recordRequests(true);
    const test::BackendAnswer answer =
        upload(QStringLiteral("public/upload-batch?fileType=0"), "multipart/form-data",
               form({{"files", "a.jpg", "image/jpeg", "aaa"}, {"files", "b.jpg", "image/jpeg", "bbbbb"}}));
    ASSERT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(0));
    const JsonArray files = at(answer.body, QStringLiteral("data")).toArray();
    ASSERT_EQ(files.size(), 2);
    // The two parts have different lengths, 3 and 5 bytes, so swapped answers would fail here.
    EXPECT_EQ(at(files.at(0), QStringLiteral("fileSize")), JsonValue(3));
    EXPECT_EQ(at(files.at(1), QStringLiteral("fileSize")), JsonValue(5));
    EXPECT_EQ(at(files.at(1), QStringLiteral("type")), JsonValue("image"));
    EXPECT_NE(at(files.at(0), QStringLiteral("fileId")), at(files.at(1), QStringLiteral("fileId")));
    ASSERT_EQ(session.server().receivedRequests().size(), 1);
    const BackendRequest &received = session.server().receivedRequests().first();
    // The recorded path holds the full prefix but not the query, which is kept apart in its parsed
    // form.
    EXPECT_EQ(received.path, QStringLiteral("/tavrin-bff-app/app-api/v1/public/upload-batch"));
    EXPECT_EQ(received.query.queryItemValue(QStringLiteral("fileType")), QStringLiteral("0"));
}

// Files are larger than any JSON body: an upload beyond the bound of other
// bodies is still taken.
TEST_F(PublicUploadTest, UploadsHaveABoundOfTheirOwn)
{
    // The file's data alone is one byte over the bound, before the form adds its headers and
    // delimiters.
    const QByteArray photo(BodyLimit::kBodyBytes + 1, 'p');
    const test::BackendAnswer answer = upload(QStringLiteral("public/upload-image"), "multipart/form-data; boundary=XyZ",
                                              form({{"file", "big.jpg", "image/jpeg", photo}}));
    ASSERT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(0));
    EXPECT_EQ(at(answer.body, QStringLiteral("data.fileSize")), JsonValue(qint64(photo.size())));
}

TEST_F(PublicUploadTest, FormsWithoutTheirPartsAreRefused)
{
    const QByteArray multipart = "multipart/form-data; boundary=XyZ";
    // In order: a body that is no form, a part with the wrong name, two parts where one is
    // expected, a part without its closing delimiter, a fileType that is not accepted, and a batch
    // with no fileType.
    const struct {
        const char *action;
        QByteArray contentType;
        QByteArray body;
    } cases[] = {
        {"public/upload-image", "application/json", "{}"},
        {"public/upload-image", multipart, form({{"other", "a.png", "image/png", "x"}})},
        {"public/upload-image", multipart, form({{"file", "a.png", "image/png", "x"}, {"file", "b.png", "image/png", "y"}})},
        {"public/upload-image", multipart, "--XyZ\r\nContent-Disposition: form-data; name=\"file\"\r\n\r\nunterminated"},
        {"public/upload-batch?fileType=9", multipart, form({{"files", "a.png", "image/png", "x"}})},
        {"public/upload-batch", multipart, form({{"files", "a.png", "image/png", "x"}})},
    };
    for (const auto &c : cases) {
        const test::BackendAnswer answer = upload(QString::fromLatin1(c.action), c.contentType, c.body);
        EXPECT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(BackendCode::badRequest)) << c.body.constData();
    }
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

// A link names the back end's own origin (or the one it is configured
// with), never the Host a client sent; the bytes are on disk in the run
// folder.
TEST(PublicUploadLinks, NameTheConfiguredOriginAndKeepTheFileOnDisk)
{
    // Declared outside the loop so that the folder outlives the session using it and can still be
    // examined after the last one has ended.
    QTemporaryDir runFolder;
    BackendSettings configured = BackendSettings::inProcess();
    configured.runFolder = runFolder.path();
    configured.publicOrigin = QUrl(QStringLiteral("https://files.example.test"));
    const struct {
        const char *name;
        BackendSettings settings;
        // The server's own origin is known only once a session runs, so the table holds a flag and
        // the loop looks the origin up.
        bool ownOrigin;
    } cases[] = {{"own origin", BackendSettings::inProcess(), true}, {"configured origin", configured, false}};
    for (const auto &c : cases) {
        test::AppApiSession session(c.settings);
        const test::BackendAnswer answer = session.postRaw(
            QStringLiteral("public/upload-image"), form({{"file", "a.png", "image/png", "pixels"}}),
            {{"Content-Type", "multipart/form-data; boundary=XyZ"},
             {"Authorization", session.bearer()},
             {"Host", "evil.example:1"}});
        ASSERT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(0)) << c.name;
        const QUrl url(at(answer.body, QStringLiteral("data.url")).toString());
        const QUrl origin = c.ownOrigin ? session.server().origin() : c.settings.publicOrigin;
        EXPECT_EQ(url.scheme(), origin.scheme()) << c.name;
        EXPECT_EQ(url.host(), origin.host()) << c.name;
        // The configured origin names no port, so both sides give -1 and the link must not name
        // one either. A link built from the Host header would show port 1.
        EXPECT_EQ(url.port(), origin.port()) << c.name;
        const QDir uploads(session.server().runFolder() + QStringLiteral("/uploads"));
        const QStringList stored = uploads.entryList(QDir::Files);
        // Each session takes one upload, so one file is expected. Its name is read from the
        // folder, as the test does not fix how stored files are named.
        ASSERT_EQ(stored.size(), 1) << c.name;
        QFile file(uploads.filePath(stored.first()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("pixels"));
    }
    // By now the session that used this folder is gone, so this also shows that the uploads folder
    // outlasts its server and that the configured run folder was the one used.
    EXPECT_TRUE(QFileInfo::exists(runFolder.path() + QStringLiteral("/uploads")));
}

} // namespace
} // namespace tavrin
