/*
 * Exercises the check that an engine file is the one its caller expects, and which of two failure
 * texts a refusal carries. The fixture writes a small engine file with a known digest and
 * manifests naming a chosen digest, and its verify step folds the outcome into one string that the
 * case tables compare. A file of unacceptable kind or size is reported as missing before its
 * digest counts. On a digest mismatch, a well-formed manifest naming the file's real digest gives
 * the update text, and the other manifests tried here give the missing text.
 */
#include "app/quant/ziv/verify_ziv_executable.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

const std::string kMissing = "Bad state: 内置引擎缺失或校验失败，请更新完整应用";
const std::string kUpdated = "Bad state: 应用已更新，请重新启动 Zodu 后再回测；当前进程仍使用旧版引擎清单";

class VerifyZivExecutableTest : public ::testing::Test {
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Trailing spaces keep the text valid JSON, so a padded manifest differs from a plain one in
    // size alone. With paddedTo at 65,537 the size limit is what refuses it, not its content.
    QString manifestNaming(const QString &digest, qsizetype paddedTo = 0)
    {
        QByteArray text = Json::compact(JsonObject{{QStringLiteral("format"), QStringLiteral("tavrin-desk.ziv-bundle/1")},
                                                   {QStringLiteral("executable_sha256"), digest},
                                                   {QStringLiteral("bridge_id"), QStringLiteral("b-1")}});
        if (paddedTo > text.size())
            text.append(QByteArray(paddedTo - text.size(), ' '));
        // Each its own file, so that the cases of one table stand side by side.
        return write(QStringLiteral("manifest-%1.json").arg(++manifests_), text);
    }

    // "ok" with the checked path, or the failure's text form.
    std::string verify(const QString &peer, const QString &expected, const QString &manifest)
    {
        try {
            const VerifiedExecutable checked = test::runTask(verifyZivExecutable(peer, expected, manifest));
            // The digest is compared here as well, so a result with the right path but another
            // file's digest can't read as "ok".
            return checked.digest() == realDigest_ ? "ok " + checked.path().toStdString() : "wrong digest";
        } catch (const TavrinException &error) {
            return error.toString().toStdString();
        }
    }

    // The order of these members matters: peer_ is written during construction through write(),
    // which needs dir_, and realDigest_ is computed from bytes_. Moving peer_ or realDigest_ up
    // would read members that aren't constructed yet.
    QTemporaryDir dir_;
    int manifests_ = 0;
    // The literal is split after \x7f because the E of ELF is a hex digit and would otherwise join
    // the escape.
    const QByteArray bytes_ = QByteArrayLiteral("\x7f" "ELF engine bytes");
    const QString realDigest_ = quantSha256(bytes_);
    const QString peer_ = write(QStringLiteral("peer"), bytes_);
};

TEST_F(VerifyZivExecutableTest, MatchingDigestPassesAlsoThroughALink)
{
    const QString manifest = manifestNaming(realDigest_);
    const QString link = dir_.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(peer_, link));
    EXPECT_EQ(verify(peer_, realDigest_, manifest), "ok " + peer_.toStdString());
    EXPECT_EQ(verify(link, realDigest_, manifest), "ok " + link.toStdString());
}

TEST_F(VerifyZivExecutableTest, RefusesWhatIsNoFileOfAcceptableSize)
{
    const QString oversized = write(QStringLiteral("big"), {});
    // Growing an empty file fills it with zero bytes, which is why the table hashes arrays of '\0'
    // of the same length.
    ASSERT_TRUE(QFile::resize(oversized, kZivMaxExecutableBytes + 1));
    const QString largest = write(QStringLiteral("largest"), {});
    ASSERT_TRUE(QFile::resize(largest, kZivMaxExecutableBytes));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
    // Each manifest names what the file would hash to, so that a file that
    // was hashed anyway would report the update text instead.
    struct Case {
        QString peer;
        QString named;
        std::string expected;
    };
    // The last two sizes mark the limit: a file of exactly kZivMaxExecutableBytes is hashed and
    // gets the update text, while one byte more is refused unhashed. The first row gives a bare
    // name instead of the path inside dir_.
    const Case cases[] = {
        {QStringLiteral("peer"), realDigest_, kMissing},
        {dir_.filePath(QStringLiteral("folder")), quantSha256({}), kMissing},
        {oversized, quantSha256(QByteArray(kZivMaxExecutableBytes + 1, '\0')), kMissing},
        {dir_.filePath(QStringLiteral("absent")), quantSha256({}), kMissing},
        {largest, quantSha256(QByteArray(kZivMaxExecutableBytes, '\0')), kUpdated},
    };
    // The expected digest "0" matches no file, so even the acceptable file ends in a failure whose
    // text shows how far the check went.
    for (const Case &c : cases)
        EXPECT_EQ(verify(c.peer, QStringLiteral("0"), manifestNaming(c.named)), c.expected) << c.peer.toStdString();
}

TEST_F(VerifyZivExecutableTest, AWrongDigestTellsAnUpdateFromADamagedEngine)
{
    // As long as a real SHA-256 in hex, so the mismatch comes from the value and not from the
    // shape.
    const QString stale = QString(64, u'a');
    struct Case {
        const char *manifest;
        QString manifestPath;
        std::string expected;
    };
    const Case cases[] = {
        {"names the real digest", manifestNaming(realDigest_), kUpdated},
        {"names the real digest in 65,536 bytes", manifestNaming(realDigest_, kZivMaxManifestBytes), kUpdated},
        {"names the real digest in 65,537 bytes", manifestNaming(realDigest_, kZivMaxManifestBytes + 1), kMissing},
        {"names the old digest", manifestNaming(stale), kMissing},
        {"upper case digest", manifestNaming(realDigest_.toUpper()), kMissing},
        {"missing", dir_.filePath(QStringLiteral("none.json")), kMissing},
        {"another format", write(QStringLiteral("other.json"),
                                 Json::compact(JsonObject{{QStringLiteral("format"), QStringLiteral("ziv-bundle/2")},
                                                          {QStringLiteral("executable_sha256"), realDigest_}})),
         kMissing},
        {"not JSON", write(QStringLiteral("broken.json"), "{\"format\":"), kMissing},
    };
    for (const Case &c : cases)
        EXPECT_EQ(verify(peer_, stale, c.manifestPath), c.expected) << c.manifest;
    // The expected digest in upper case never matches the file's.
    EXPECT_EQ(verify(peer_, realDigest_.toUpper(), manifestNaming(stale)), kMissing);
}

} // namespace
} // namespace tavrin
