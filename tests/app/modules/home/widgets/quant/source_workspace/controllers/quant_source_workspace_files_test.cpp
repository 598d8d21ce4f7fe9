/*
 * Checks the bookkeeping behind the source workspace without any editor or window. One object
 * holds the folded folders, open tabs, saved texts, find texts and font size, and its tests call
 * it in the order a user would act. Path, highlight and status rules are static functions that
 * work from their arguments alone. The text search is stateless too: the caller passes each
 * match's end back in to reach the next one.
 */
#include "app/modules/home/widgets/quant/source_workspace/controllers/quant_source_workspace_files.h"
#include "app/modules/home/widgets/quant/source_workspace/controllers/source_text_search.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Turns rows into short strings so that a whole tree compares as one list: a folder reads
// "[modules]" and an indented file "a.py+".
QStringList labels(const QList<QuantSourceWorkspaceFiles::TreeRow> &rows)
{
    QStringList out;
    for (const auto &row : rows)
        out.append((row.folder ? u"[%1]"_s : u"%1"_s).arg(row.label) + (row.indent ? u"+"_s : QString()));
    return out;
}

TEST(QuantSourceWorkspaceFiles, TheTreeGroupsByTopFolderAndFolds)
{
    QuantSourceWorkspaceFiles files;
    // The paths are deliberately mixed. Files without a folder come first, then the folders in
    // order of first appearance, each followed by its files. "modules/sub/x.py" lands directly
    // under "modules" as "x.py", because only the top folder groups.
    const QStringList paths{u"strategy.py"_s, u"modules/a.py"_s, u"README.md"_s, u"modules/sub/x.py"_s, u"docs/n.md"_s};
    EXPECT_EQ(labels(files.treeRows(paths)),
              (QStringList{u"strategy.py"_s, u"README.md"_s, u"[modules]"_s, u"a.py+"_s, u"x.py+"_s, u"[docs]"_s, u"n.md+"_s}));
    files.toggleFolder(u"modules"_s);
    EXPECT_EQ(labels(files.treeRows(paths)),
              (QStringList{u"strategy.py"_s, u"README.md"_s, u"[modules]"_s, u"[docs]"_s, u"n.md+"_s}));
    // Row 2 is "[modules]", after the two files outside folders. A folded folder keeps its own
    // row.
    EXPECT_FALSE(files.treeRows(paths).at(2).expanded);
    files.toggleFolder(u"modules"_s);
    // Two files outside folders, two folder rows and three indented files make seven.
    EXPECT_EQ(files.treeRows(paths).size(), 7);
}

TEST(QuantSourceWorkspaceFiles, ClosingKeepsOneTabAndMovesTheActiveOne)
{
    QuantSourceWorkspaceFiles files;
    // Three files exist, but only the path given as the second argument gets a tab; the others
    // need open().
    files.reset(JsonObject{{u"strategy.py"_s, u"a"_s}, {u"b.py"_s, u"b"_s}, {u"c.py"_s, u"c"_s}}, u"strategy.py"_s);
    files.open(u"b.py"_s);
    files.open(u"c.py"_s);
    // Closing a tab that is not active keeps the active one.
    EXPECT_EQ(files.close(u"b.py"_s, u"strategy.py"_s), u"strategy.py"_s);
    // Closing the active tab activates the last one left.
    EXPECT_EQ(files.close(u"strategy.py"_s, u"strategy.py"_s), u"c.py"_s);
    // Closing the last one leaves "strategy.py".
    EXPECT_EQ(files.close(u"c.py"_s, u"c.py"_s), u"strategy.py"_s);
    EXPECT_EQ(files.openPaths(), QStringList{u"strategy.py"_s});
}

TEST(QuantSourceWorkspaceFiles, RenamingMovesTheTabTheSavedTextAndTheFindTexts)
{
    QuantSourceWorkspaceFiles files;
    files.reset(JsonObject{{u"strategy.py"_s, u"a"_s}, {u"config.yaml"_s, u"k: 1"_s}}, u"strategy.py"_s);
    files.open(u"config.yaml"_s);
    files.setFindTexts(u"config.yaml"_s, {u"k"_s, u"v"_s});
    // The new name takes over the old tab's place, its saved text and its find texts. Without the
    // saved text, the unchanged "k: 1" would count as modified below.
    files.renamed(u"config.yaml"_s, u"settings.yaml"_s);
    EXPECT_EQ(files.openPaths(), (QStringList{u"strategy.py"_s, u"settings.yaml"_s}));
    EXPECT_FALSE(files.modified(u"settings.yaml"_s, u"k: 1"_s));
    EXPECT_EQ(files.findTexts(u"settings.yaml"_s).replace, u"v"_s);
    EXPECT_TRUE(files.modified(u"settings.yaml"_s, u"k: 2"_s));
}

TEST(QuantSourceWorkspaceFiles, FontSizeStaysWithinNineAndEighteen)
{
    QuantSourceWorkspaceFiles files;
    files.zoom(-2);
    EXPECT_EQ(files.fontSize(), 9);
    files.zoom(-1);
    EXPECT_EQ(files.fontSize(), 9);
    // Twelve steps up from 9 would give 21, so the upper bound has to stop it at 18.
    for (int i = 0; i < 12; ++i)
        files.zoom(1);
    EXPECT_EQ(files.fontSize(), 18);
}

TEST(QuantSourceWorkspaceFiles, RulesOfTheRenameIconTheFileDialogTheModesAndTheStatus)
{
    // The entry file is refused even with false as the second argument; the manifest is refused
    // only with true.
    EXPECT_FALSE(QuantSourceWorkspaceFiles::renameAllowed(u"strategy.py"_s, false));
    EXPECT_FALSE(QuantSourceWorkspaceFiles::renameAllowed(u"tavrin-strategy.json"_s, true));
    EXPECT_TRUE(QuantSourceWorkspaceFiles::renameAllowed(u"tavrin-strategy.json"_s, false));
    const QStringList existing{u"strategy.py"_s, u"config.yaml"_s};
    // One reason each: a path already taken, a blank, a step to the parent folder, an empty path
    // segment and an extension that is not accepted.
    for (const QString &refused : {u"config.yaml"_s, u"a b.py"_s, u"../x.py"_s, u"modules//x.py"_s, u"x.csv"_s})
        EXPECT_FALSE(QuantSourceWorkspaceFiles::pathAccepted(refused, existing, true)) << refused.toStdString();
    EXPECT_TRUE(QuantSourceWorkspaceFiles::pathAccepted(u"settings.yaml"_s, existing, true));
    // Forty files are the limit for a further one. With true as the last argument the count is not
    // held against the path, and with 39 files, from mid(1), one more still fits.
    QStringList forty;
    for (int i = 0; i < 40; ++i)
        forty.append(u"f%1.py"_s.arg(i));
    EXPECT_FALSE(QuantSourceWorkspaceFiles::pathAccepted(u"new.py"_s, forty, false));
    EXPECT_TRUE(QuantSourceWorkspaceFiles::pathAccepted(u"new.py"_s, forty, true));
    EXPECT_TRUE(QuantSourceWorkspaceFiles::pathAccepted(u"x.py"_s, forty.mid(1), false));
    const struct {
        const char *path;
        const char *mode;
        const char *kind;
    } modes[] = {{"a.py", "python", "Python"}, {"c.yaml", "yaml", "Text"}, {"c.yml", "yaml", "Text"},
                 {"r.md", "markdown", "Text"}, {"m.json", "", "Text"}, {"n.txt", "", "Text"}};
    for (const auto &m : modes) {
        EXPECT_EQ(QuantSourceWorkspaceFiles::highlightMode(QString::fromUtf8(m.path)), QString::fromUtf8(m.mode));
        EXPECT_TRUE(QuantSourceWorkspaceFiles::statusKind(QString::fromUtf8(m.path)).endsWith(QString::fromUtf8(m.kind)));
    }
    EXPECT_EQ(QuantSourceWorkspaceFiles::statusKind(u"a.py"_s), u"Spaces: 4    UTF-8    Python"_s);
    EXPECT_EQ(QuantSourceWorkspaceFiles::statusPosition(0, 4), u"Ln 1, Col 5"_s);
}

TEST(SourceTextSearch, FindStepsThroughMatchesAndWrapsOnce)
{
    const QString text = u"ema = 1\nx = ema\nEma\n"_s;
    const auto first = SourceTextSearch::findNext(text, u"ema"_s, {0, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->start, (SourcePosition{0, 0}));
    EXPECT_EQ(first->end, (SourcePosition{0, 3}));
    // Searching from the previous match's end rather than its start is what moves on: from {0, 3}
    // the next "ema" is after "x = " at {1, 4}.
    const auto second = SourceTextSearch::findNext(text, u"ema"_s, first->end);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->start, (SourcePosition{1, 4}));
    // After the last match: back to the first. "Ema" never matches "ema".
    const auto wrapped = SourceTextSearch::findNext(text, u"ema"_s, second->end);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->start, (SourcePosition{0, 0}));
    EXPECT_FALSE(SourceTextSearch::findNext(text, u"Emax"_s, {0, 0}));
    EXPECT_FALSE(SourceTextSearch::findNext(text, QString(), {0, 0}));
    // A cursor past the text's end still wraps.
    EXPECT_TRUE(SourceTextSearch::findNext(text, u"Ema"_s, {9, 9}));
}

TEST(SourceTextSearch, ReplaceAllIsLiteralAndWithoutOverlap)
{
    // Matches are taken left to right without overlap, so "aaaa" holds two of "aa", not three.
    EXPECT_EQ(SourceTextSearch::replaceAll(u"aaaa"_s, u"aa"_s, u"b"_s), u"bb"_s);
    // The dot matches only a dot, and "\1" is inserted as it stands instead of being read as a
    // group reference.
    EXPECT_EQ(SourceTextSearch::replaceAll(u"a.b.c"_s, u"."_s, u"\\1"_s), u"a\\1b\\1c"_s);
    EXPECT_EQ(SourceTextSearch::replaceAll(u"Ema ema"_s, u"ema"_s, QString()), u"Ema "_s);
    // An empty search text changes nothing; it does not match between the characters.
    EXPECT_EQ(SourceTextSearch::replaceAll(u"keep"_s, QString(), u"x"_s), u"keep"_s);
}

} // namespace
} // namespace tavrin
