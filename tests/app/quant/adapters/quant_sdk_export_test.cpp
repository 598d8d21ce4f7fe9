/*
 * Runs exportQuantSdk against real temporary folders and checks what lands on disk. The fixture
 * writes a small SDK tree and keeps a hash per file, from which the tests build the environment
 * record that goes to the export with the packaging metadata. One test pins the exact tree and
 * manifest, one feeds in altered inputs and expects an untouched target, and the last imports an
 * exported copy of the bundled SDK in Python. The recorded hashes must match the disk for an
 * export to pass, so refusal cases disturb either the record or the files.
 */
#include "app/quant/adapters/quant_sdk_export.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Forty lower-case hex digits. The first twelve, 0123456789ab, end up in the exported folder's
// name.
const QString commit = u"0123456789abcdef0123456789abcdef01234567"_s;

// Opening a file does not create its folders, so they are made first. A failed ASSERT_TRUE returns
// from this helper only: the test is marked failed, but its caller carries on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so only a comparison with non-empty text proves
// that it exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry below a folder, hidden ones included, relative to it.
QStringList entriesBelow(const QString &folder)
{
    QStringList entries;
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        entries.append(QDir(folder).relativeFilePath(walk.next()));
    // QDirIterator promises no order, and callers compare whole lists. Sorting goes by character
    // code, which puts LICENSE and README.md before pyproject.toml.
    entries.sort();
    return entries;
}

// An SDK folder of two files, its environment record, export metadata and
// an empty target folder.
struct SdkFixture {
    SdkFixture()
    {
        // Must be set before the first addFile, which prefixes its paths with it.
        root_ = sdk_.filePath(u"sdk"_s);
        addFile(u"src/tavrin_trader/__init__.py"_s, "from .hosted import Strategy\n");
        addFile(u"src/tavrin_trader/hosted.py"_s, "class Strategy:\n    pass\n");
        metadata_ = JsonObject{{u"sdk_commit"_s, commit},
                               {u"files"_s, JsonObject{{u"pyproject.toml"_s, u"[project]\nname = \"tavrin-trader\"\n"_s},
                                                       {u"README.md"_s, u"# SDK · 策略\n"_s},
                                                       {u"LICENSE"_s, u"Licence text\n"_s}}}};
    }

    // Writes the bytes and records their hash under the path relative to root_, which keeps disk
    // and record in step. A test that wants them to differ calls writeFile instead.
    void addFile(const QString &path, const QByteArray &bytes)
    {
        writeFile(root_ + u'/' + path, bytes);
        files_.insert(path, quantSha256(bytes));
    }

    // Built from files_ at the moment of the call. A record already handed out does not gain files
    // added later, which several refusal cases rely on.
    JsonObject environment() const
    {
        return JsonObject{{u"sdk_commit"_s, commit}, {u"sdk_root"_s, root_}, {u"sdk_files"_s, files_}};
    }

    QString destination() const { return target_.path() + u"/tavrin-trader-sdk-"_s + commit.left(12); }

    // Source and target are separate temporary folders, so a listing of the target shows nothing
    // but what the export left there. Both are deleted with the fixture.
    QTemporaryDir sdk_;
    QTemporaryDir target_;
    QString root_;
    JsonObject files_;
    JsonObject metadata_;
};

class QuantSdkExportTest : public ::testing::Test, protected SdkFixture {};

TEST_F(QuantSdkExportTest, TheFolderHoldsTheCheckedFilesThePackagingAndTheManifest)
{
    const QString folder = test::runTask(exportQuantSdk(target_.path(), environment(), metadata_));
    EXPECT_EQ(folder, destination());
    // Folders count as entries too, and hidden ones are listed, so a leftover working folder would
    // break this comparison.
    EXPECT_EQ(entriesBelow(target_.path()),
              (QStringList{u"tavrin-trader-sdk-0123456789ab"_s, u"tavrin-trader-sdk-0123456789ab/LICENSE"_s,
                           u"tavrin-trader-sdk-0123456789ab/README.md"_s,
                           u"tavrin-trader-sdk-0123456789ab/pyproject.toml"_s,
                           u"tavrin-trader-sdk-0123456789ab/src"_s,
                           u"tavrin-trader-sdk-0123456789ab/src/tavrin_trader"_s,
                           u"tavrin-trader-sdk-0123456789ab/src/tavrin_trader/__init__.py"_s,
                           u"tavrin-trader-sdk-0123456789ab/src/tavrin_trader/hosted.py"_s,
                           u"tavrin-trader-sdk-0123456789ab/tavrin-sdk-export.json"_s}));
    EXPECT_EQ(readFile(folder + u"/src/tavrin_trader/hosted.py"_s), "class Strategy:\n    pass\n");
    EXPECT_EQ(readFile(folder + u"/README.md"_s), u"# SDK · 策略\n"_s.toUtf8());
    // The manifest is compared as whole text, which pins key order and the absence of spaces as
    // well as the values. The packaging hashes follow the order of the metadata: pyproject.toml,
    // README.md, LICENSE.
    const QString manifest = u"{\"format\":1,\"sdk_commit\":\"%1\",\"files\":{\"src/tavrin_trader/__init__.py\":\"%2\","
                             "\"src/tavrin_trader/hosted.py\":\"%3\"},\"packaging_sha256\":{\"pyproject.toml\":\"%4\","
                             "\"README.md\":\"%5\",\"LICENSE\":\"%6\"}}"_s
                                 .arg(commit, files_.value(u"src/tavrin_trader/__init__.py"_s).toString(),
                                      files_.value(u"src/tavrin_trader/hosted.py"_s).toString(),
                                      quantSha256("[project]\nname = \"tavrin-trader\"\n"),
                                      quantSha256(u"# SDK · 策略\n"_s.toUtf8()), quantSha256("Licence text\n"));
    EXPECT_EQ(QString::fromUtf8(readFile(folder + u"/tavrin-sdk-export.json"_s)), manifest);

    // A second export of the commit into the same folder is refused before
    // anything is written.
    try {
        test::runTask(exportQuantSdk(target_.path(), environment(), metadata_));
        FAIL() << "a second export went through";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"目标 SDK 目录已存在，请选择其他位置"_s);
    }
    EXPECT_EQ(entriesBelow(target_.path()).size(), 9);
}

TEST_F(QuantSdkExportTest, RefusalsLeaveTheTargetAsItWas)
{
    // Takes the object by value and returns the changed copy, so each caller has to assign the
    // result back.
    const auto replaced = [](JsonObject object, const QString &key, JsonValue value) {
        object.insert(key, std::move(value));
        return object;
    };
    // One refusal: prepare may change the files through the fixture, or the two JSON objects that
    // are then passed to the export. The message must match exactly.
    struct Case {
        const char *name;
        std::function<void(SdkFixture &, JsonObject &, JsonObject &)> prepare;
        QString message;
    };
    const QList<Case> cases{
        {"a commit the metadata does not name",
         [&](SdkFixture &, JsonObject &, JsonObject &metadata) {
             metadata = replaced(metadata, u"sdk_commit"_s, u"fedcba9876543210fedcba9876543210fedcba98"_s);
         },
         u"此 SDK 修订没有匹配的导出元数据"_s},
        {"an upper-case commit",
         [&](SdkFixture &, JsonObject &environment, JsonObject &metadata) {
             // Both sides are changed together so that they still agree. The refusal therefore
             // comes from the letter case and not from a mismatch.
             environment = replaced(environment, u"sdk_commit"_s, commit.toUpper());
             metadata = replaced(metadata, u"sdk_commit"_s, commit.toUpper());
         },
         u"此 SDK 修订没有匹配的导出元数据"_s},
        {"no package file",
         [&](SdkFixture &, JsonObject &environment, JsonObject &) {
             // Only the record loses the file; it stays on disk.
             JsonObject files = environment.value(u"sdk_files"_s).asObject();
             files.remove(u"src/tavrin_trader/__init__.py"_s);
             environment = replaced(environment, u"sdk_files"_s, files);
         },
         u"SDK 文件清单不完整"_s},
        {"a fourth packaging file",
         [&](SdkFixture &, JsonObject &, JsonObject &metadata) {
             JsonObject files = metadata.value(u"files"_s).asObject();
             files.insert(u"setup.py"_s, u"print()"_s);
             metadata = replaced(metadata, u"files"_s, files);
         },
         u"SDK 导出元数据不完整"_s},
        {"a \"..\" segment below the package",
         [&](SdkFixture &self, JsonObject &environment, JsonObject &) {
             // The file exists and its hash is right, and the listed path even begins with the
             // package folder. Only the ".." segment is left as a reason to refuse.
             self.addFile(u"src/other.py"_s, "x = 1\n");
             JsonObject files = environment.value(u"sdk_files"_s).asObject();
             files.insert(u"src/tavrin_trader/../other.py"_s, self.files_.value(u"src/other.py"_s));
             environment = replaced(environment, u"sdk_files"_s, files);
         },
         u"SDK 文件路径无效"_s},
        {"a path outside the package",
         [&](SdkFixture &self, JsonObject &environment, JsonObject &) {
             self.addFile(u"src/other.py"_s, "x = 1\n");
             // files_ now holds three entries, the two package files and src/other.py, each with a
             // correct hash.
             environment = replaced(environment, u"sdk_files"_s, self.files_);
         },
         u"SDK 文件路径无效"_s},
        {"a link on the way",
         [&](SdkFixture &self, JsonObject &environment, JsonObject &) {
             // The link is a folder in the middle of the path while x.py itself is a regular file,
             // so looking at the last segment alone would miss it.
             self.addFile(u"elsewhere/x.py"_s, "x = 2\n");
             ASSERT_TRUE(QFile::link(self.root_ + u"/elsewhere"_s, self.root_ + u"/src/tavrin_trader/linked"_s));
             JsonObject files = environment.value(u"sdk_files"_s).asObject();
             files.insert(u"src/tavrin_trader/linked/x.py"_s, self.files_.value(u"elsewhere/x.py"_s));
             environment = replaced(environment, u"sdk_files"_s, files);
         },
         u"SDK 导出拒绝符号链接"_s},
        {"a linked file",
         [&](SdkFixture &self, JsonObject &environment, JsonObject &) {
             // Here the last segment is the link. It leads to hosted.py and is listed with that
             // file's hash, so comparing contents would find no difference.
             ASSERT_TRUE(QFile::link(self.root_ + u"/src/tavrin_trader/hosted.py"_s,
                                     self.root_ + u"/src/tavrin_trader/alias.py"_s));
             JsonObject files = environment.value(u"sdk_files"_s).asObject();
             files.insert(u"src/tavrin_trader/alias.py"_s, files.value(u"src/tavrin_trader/hosted.py"_s));
             environment = replaced(environment, u"sdk_files"_s, files);
         },
         u"SDK 导出拒绝符号链接"_s},
        {"a changed byte",
         [&](SdkFixture &self, JsonObject &, JsonObject &) {
             // Bypasses addFile, so the record keeps the hash of the old bytes. The expected
             // message names the file by its relative path.
             writeFile(self.root_ + u"/src/tavrin_trader/hosted.py"_s, "class Strategy:\n    pass!\n");
         },
         u"SDK 文件已变化：src/tavrin_trader/hosted.py"_s},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        // Each case gets its own folders, so links and changed files do not reach the next one.
        // The environment is taken before prepare runs.
        SdkFixture fresh;
        JsonObject environment = fresh.environment();
        JsonObject metadata = fresh.metadata_;
        item.prepare(fresh, environment, metadata);
        try {
            test::runTask(exportQuantSdk(fresh.target_.path(), environment, metadata));
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "the export went through";
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), item.message);
        }
        // No destination and no temporary folder.
        EXPECT_TRUE(entriesBelow(fresh.target_.path()).isEmpty()) << entriesBelow(fresh.target_.path()).join(u' ').toStdString();
    }
}

TEST_F(QuantSdkExportTest, TheBundledSdkExportsAndImportsInAnIsolatedPython)
{
    const QString bundled = test::buildPath(u"bundle/Resources/quant_runtime/sdk"_s);
    JsonObject files;
    // Hashes are taken from the bundle as it is now, so this test checks that the tree can be
    // exported and imported, not that it has fixed contents. Only .py files below src enter the
    // record.
    QDirIterator walk(bundled + u"/src"_s, {u"*.py"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        files.insert(QDir(bundled).relativeFilePath(path), quantSha256(readFile(path)));
    }
    const JsonObject bundledEnvironment{{u"sdk_commit"_s, commit}, {u"sdk_root"_s, bundled}, {u"sdk_files"_s, files}};
    const QString folder = test::runTask(exportQuantSdk(target_.path(), bundledEnvironment, metadata_));
    QProcess python;
    python.setProgram(u"/usr/bin/python3"_s);
    // -I makes Python ignore its environment variables and the user's site folder, so the exported
    // src folder has to be put on the path by hand. It arrives as sys.argv[1] because argv[0] is
    // "-c". -B keeps bytecode files from being written.
    python.setArguments({u"-I"_s, u"-B"_s, u"-c"_s,
                         u"import sys; sys.path.insert(0, sys.argv[1]); import tavrin_trader.hosted as h; print(h.Strategy.__name__)"_s,
                         folder + u"/src"_s});
    python.start();
    // Also false when the interpreter could not be started, in which case the exit code below
    // would mean nothing.
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), "Strategy");
}

} // namespace
} // namespace tavrin
