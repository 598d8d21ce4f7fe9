/*
 * Checks reading a Python project folder into a map from relative path to text, and writing such a
 * map to a new folder, using real files and links in a temporary directory. The fixture lays down
 * the two files a project cannot do without, and tests add or remove entries around them. Most
 * read checks go through outcome(), which turns success and failure alike into a string. The size,
 * depth and count limits are tried both at the bound and just past it. The last test covers the
 * whitespace formatter and the check for Windows device names.
 */
#include "app/modules/home/workbench/strategy/project/python_project_files.h"

#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/utils/lease/file_system_exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {
namespace {

using test::q;

// A project folder built file by file in a temporary folder.
class ProjectFolder : public ::testing::Test {
public:
    // Also called by hand between the cases of the limits test, so it has to be able to rebuild
    // the project inside a temporary folder that already exists.
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        project = temporary.filePath(q("project"));
        ASSERT_TRUE(QDir().mkpath(project));
        write(q("strategy.py"), "class UserStrategy:\n    pass\n");
        write(q("tavrin-strategy.json"), PythonStrategyProject::empty().encode().toUtf8());
    }

    QString path(const QString &relative) const { return QDir(project).filePath(relative); }
    // Creates missing parent folders and replaces a file that is already there. A failed ASSERT
    // leaves only this helper, and the calling test runs on.
    void write(const QString &relative, const QByteArray &bytes) const
    {
        const QString file = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    // The target is stored as given and need not exist, which is how the dangling links are made.
    void link(const QString &target, const QString &relative) const
    {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path(relative)).constData()), 0);
    }
    // The failure's message, or "read" with the paths read.
    QString outcome() const
    {
        // Paths are joined with commas, so n files show n - 1 commas. Only TavrinException becomes
        // a message; other exceptions escape and fail the test.
        try {
            return q("read: ") + test::runTask(PythonProjectFiles::read(project)).keys().join(u',');
        } catch (const TavrinException &error) {
            return error.message();
        }
    }

    QTemporaryDir temporary;
    QString project;
};

TEST_F(ProjectFolder, HiddenEntriesAndCachesAreSkippedUnreadAndOtherFilesTakenInPlace)
{
    write(q(".git/objects/a.py"), "x");
    write(q(".venv/lib/b.py"), "x");
    write(q("__pycache__/strategy.cpython.py"), "x");
    write(q("modules/util.py"), "def f():\n    return 1\n");
    // This file and the two below lie in the open but are still left out without an error: one for
    // its .csv ending, one for a name starting with a digit, one for a space in the name.
    write(q("data.csv"), "a,b\n");
    write(q("1st.py"), "x");
    write(q("a b.py"), "x");
    // A link whose name is hidden is skipped before it would be refused.
    link(path(q("strategy.py")), q(".alias.py"));
    const JsonObject files = test::runTask(PythonProjectFiles::read(project));
    QStringList paths = files.keys();
    paths.sort();
    EXPECT_EQ(paths, test::qs({"modules/util.py", "strategy.py", "tavrin-strategy.json"}));
    EXPECT_EQ(files.value(u"modules/util.py").toString(), q("def f():\n    return 1\n"));
}

TEST_F(ProjectFolder, EveryLimitFailsWithItsText)
{
    // Each case changes a fresh project. A null "expected" means that reading must fail but the
    // wording is left open.
    struct Case {
        const char *name;
        std::function<void(ProjectFolder &)> arrange;
        const char *expected;
    };
    // The folder link points at the parent of the project, so following it would lead back into
    // the project. The depth case holds no file at all: the sixth nested folder is enough to fail.
    const Case cases[] = {
        {"a link to a file", [](ProjectFolder &f) { f.link(f.path(q("strategy.py")), q("again.py")); }, "Python 项目不接受符号链接"},
        {"a link to a folder", [](ProjectFolder &f) { f.link(f.temporary.path(), q("up")); }, "Python 项目不接受符号链接"},
        {"a dangling link", [](ProjectFolder &f) { f.link(q("/nonexistent/x"), q("gone.py")); }, "Python 项目不接受符号链接"},
        {"depth six, empty", [](ProjectFolder &f) { QDir().mkpath(f.path(q("a/b/c/d/e/f"))); }, "项目目录过深"},
        {"500,001 bytes", [](ProjectFolder &f) { f.write(q("big.txt"), QByteArray(500001, 'x')); }, "Python 项目超过源码大小限制"},
        {"over 2,000,000 bytes in all",
         [](ProjectFolder &f) {
             // Five files of 450,000 bytes make 2,250,000. Each is below the limit for one file,
             // so only the total can be the cause.
             for (int i = 0; i < 5; ++i)
                 f.write(q("part%1.txt").arg(i), QByteArray(450000, 'x'));
         },
         "Python 项目超过源码大小限制"},
        {"no manifest", [](ProjectFolder &f) { QFile::remove(f.path(q("tavrin-strategy.json"))); }, nullptr},
        {"no entry file", [](ProjectFolder &f) { QFile::remove(f.path(q("strategy.py"))); }, "Invalid source files"},
        {"a Windows device name", [](ProjectFolder &f) { f.write(q("modules/con.py"), "x"); }, "Invalid source files"},
        {"a manifest that breaks a rule", [](ProjectFolder &f) { f.write(q("tavrin-strategy.json"), "{\"format\": 1}"); },
         "Python 项目入口、SDK 协议或参数清单无效"},
    };
    for (const Case &c : cases) {
        // Clears what the previous case left behind; otherwise its failure could hide the one
        // under test.
        QDir(project).removeRecursively();
        SetUp();
        c.arrange(*this);
        const QString got = outcome();
        if (c.expected)
            EXPECT_EQ(got, q(c.expected)) << c.name;
        else
            EXPECT_FALSE(got.startsWith(u"read")) << c.name;
    }
}

TEST_F(ProjectFolder, TheBoundsThemselvesAreTaken)
{
    // Depth five holds files six segments deep; 500,000 bytes are one file.
    write(q("a/b/c/d/e/x.py"), "x = 1\n");
    write(q("big.txt"), QByteArray(500000, 'x'));
    // Three commas mean four files: the two from the fixture and the two written here.
    EXPECT_EQ(outcome().count(u','), 3);
}

TEST_F(ProjectFolder, FortyFilesAreTakenAndTheFortyFirstFailsWhileSkippedOnesDoNotCount)
{
    // These 38 and the two from the fixture make exactly 40. The digit-named files and the .csv
    // below would bring the folder to 71 if skipped files counted.
    for (int i = 0; i < 38; ++i)
        write(q("m/f%1.py").arg(i), "x");
    for (int i = 0; i < 30; ++i)
        write(q("%1.py").arg(i), "x");
    write(q("notes.csv"), "x");
    EXPECT_TRUE(outcome().startsWith(u"read")) << outcome().toStdString();
    write(q("m/f38.py"), "x");
    EXPECT_EQ(outcome(), q("项目文件超过 40 个"));
}

TEST_F(ProjectFolder, TwoThousandEntriesCountSkippedOnesAndOneMoreFails)
{
    // Root: two files and ".cache"; ".cache" is counted, never listed.
    write(q(".cache/inside.py"), "x");
    // The .csv files are not taken into the map, yet each one counts as an entry of the folder.
    for (int i = 0; i < 1996; ++i)
        write(q("k/%1.csv").arg(i), "");
    // 3 + "k" + 1996 = 2,000 entries.
    EXPECT_TRUE(outcome().startsWith(u"read")) << outcome().toStdString();
    write(q("k/one-more.csv"), "");
    EXPECT_EQ(outcome(), q("项目目录内容过多"));
}

TEST_F(ProjectFolder, MalformedUtf8FailsAndTheChosenPathMustBeAFolder)
{
    // 0xC3 opens a two-byte sequence, but 0x28 is a plain "(" and cannot continue it.
    write(q("bad.py"), QByteArray("x = '\xC3\x28'\n"));
    EXPECT_FALSE(outcome().startsWith(u"read"));
    // Has to go before the next read, which expects the two fixture files and nothing else.
    QFile::remove(path(q("bad.py")));
    // A link to the project folder counts as the folder.
    const QString alias = temporary.filePath(q("alias"));
    ASSERT_EQ(::symlink(QFile::encodeName(project).constData(), QFile::encodeName(alias).constData()), 0);
    EXPECT_EQ(test::runTask(PythonProjectFiles::read(alias)).size(), 2);
    // A file, a missing path and an empty path all get the same message. ADD_FAILURE is reached
    // only if the read succeeds.
    for (const QString &chosen : {path(q("strategy.py")), temporary.filePath(q("missing")), QString()}) {
        try {
            test::runTask(PythonProjectFiles::read(chosen));
            ADD_FAILURE() << chosen.toStdString();
        } catch (const FormatException &error) {
            EXPECT_EQ(error.message(), q("请选择真实项目目录"));
        }
    }
}

TEST_F(ProjectFolder, WriteNewWritesEveryFileAndReadsBackTheSameMap)
{
    JsonObject files = test::runTask(PythonProjectFiles::read(project));
    // The nested path makes writeNew create folders inside the target, and the non-ASCII text
    // shows which encoding it writes.
    files.insert(q("modules/deep/util.py"), q("# ünïcode\n"));
    const QString target = temporary.filePath(q("export"));
    test::runTask(PythonProjectFiles::writeNew(target, files));
    EXPECT_EQ(test::runTask(PythonProjectFiles::read(target)).size(), files.size());
    // Reads the bytes directly, so the encoding is checked without relying on
    // PythonProjectFiles::read.
    QFile util(QDir(target).filePath(q("modules/deep/util.py")));
    ASSERT_TRUE(util.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(util.readAll()), q("# ünïcode\n"));

    // A folder, a file or a link at the path: refused, nothing written.
    const QString file = temporary.filePath(q("plain"));
    // The path is resolved against the project folder, so this creates the same file that "file"
    // names, beside the project.
    write(q("../plain"), "x");
    const QString dangling = temporary.filePath(q("dangling"));
    // A test for existence that follows links would report this path as free, so the link itself
    // has to be noticed.
    ASSERT_EQ(::symlink("/nonexistent", QFile::encodeName(dangling).constData()), 0);
    for (const QString &taken : {target, file, dangling}) {
        try {
            test::runTask(PythonProjectFiles::writeNew(taken, files));
            ADD_FAILURE() << taken.toStdString();
        } catch (const FileSystemException &error) {
            EXPECT_EQ(error.message(), q("导出目录已存在，请选择新的目录名"));
            EXPECT_TRUE(error.path().isEmpty());
        }
    }
    // Still the modules folder, the entry file and the manifest, so the refused attempts added
    // nothing at the top level.
    EXPECT_EQ(QDir(target).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 3);
}

TEST_F(ProjectFolder, WriteNewChecksTheMapBeforeTheDisk)
{
    JsonObject withoutManifest{{q("strategy.py"), q("x")}};
    JsonObject deviceName = test::runTask(PythonProjectFiles::read(project));
    deviceName.insert(q("aux.py"), q(""));
    // The maps lack the manifest, hold a device name, or are empty. All three use the same target,
    // which works because no attempt may create it.
    for (const JsonObject &files : {withoutManifest, deviceName, JsonObject()}) {
        const QString target = temporary.filePath(q("never"));
        EXPECT_ANY_THROW(test::runTask(PythonProjectFiles::writeNew(target, files)));
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    // The parent must exist: the target is not made recursively.
    EXPECT_ANY_THROW(test::runTask(
        PythonProjectFiles::writeNew(temporary.filePath(q("no/parent")), test::runTask(PythonProjectFiles::read(project)))));
}

TEST(StrategyCodeProjectFormat, WhitespaceTable)
{
    // Blanks at the end of a line go, CRLF becomes LF and a missing final newline is added, so an
    // empty source becomes one newline. Blank lines at the end are kept as they are. The row with
    // a quoted string keeps its trailing blanks, while the comment row loses them. A lone carriage
    // return does not count as a line end and stays.
    const struct {
        const char *source;
        const char *expected;
    } cases[] = {
        {"a = 1   \n", "a = 1\n"},
        {"a = 1\t \r\nb = 2", "a = 1\nb = 2\n"},
        {"s = 'x'   ", "s = 'x'   \n"},
        {"", "\n"},
        {"x\n\n\n", "x\n\n\n"},
        {"    keep_indent  ", "    keep_indent\n"},
        {"lone\r  ", "lone\r\n"},
        // Inside the block the blanks stay; the first line after it loses them.
        {"doc = '''\ninside   \n'''\nafter   \n", "doc = '''\ninside   \n'''\nafter\n"},
        // The other delimiter inside an open block neither opens nor closes.
        {"d = \"\"\"\n'''   \n\"\"\"\nz   ", "d = \"\"\"\n'''   \n\"\"\"\nz\n"},
        // An escaped delimiter does not open a block.
        {"s = \\\"\"\"x\nnext   ", "s = \\\"\"\"x\nnext\n"},
        {"# comment  ", "# comment\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StrategyCodeProject::formatWhitespace(q(c.source)), q(c.expected)) << c.source;
    // Case and extension are ignored, but the rest of the name must match in full: "console" only
    // begins with "con", and com1 is a device name where com0 is not.
    EXPECT_TRUE(StrategyCodeProject::namesWindowsDevice(u"CON.py"));
    EXPECT_TRUE(StrategyCodeProject::namesWindowsDevice(u"com1.txt"));
    EXPECT_FALSE(StrategyCodeProject::namesWindowsDevice(u"console.py"));
    EXPECT_FALSE(StrategyCodeProject::namesWindowsDevice(u"com0.py"));
}

} // namespace
} // namespace tavrin
