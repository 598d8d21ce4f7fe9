/*
 * Keeps the bookkeeping behind the workspace's tabs, file tree, modified markers and find texts,
 * with file paths as the shared key. It does not know which path is active: callers pass that in,
 * and close hands back the one to activate next. A reset starts from a new set of files, after
 * which open, close, created and renamed keep the tabs and the per-file texts in step.
 */
#include "app/modules/home/widgets/quant/source_workspace/controllers/quant_source_workspace_files.h"

#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"

#include <algorithm>

namespace tavrin {

const QString QuantSourceWorkspaceFiles::entryPath = QStringLiteral("strategy.py");

void QuantSourceWorkspaceFiles::reset(const JsonObject &files, const QString &activePath)
{
    // markSaved only adds or overwrites, so without the clearing the texts of files that are gone
    // would remain. Collapsed folders and the font size survive a reset.
    saved_.clear();
    find_.clear();
    markSaved(files);
    openPaths_ = {activePath};
    findOpen_ = false;
}

void QuantSourceWorkspaceFiles::open(const QString &path)
{
    if (!openPaths_.contains(path))
        openPaths_.append(path);
    findOpen_ = false;
}

// The tab list never ends up empty here. With tabs a.py and b.py, closing the active b.py gives
// a.py; closing a lone strategy.py brings it straight back.
QString QuantSourceWorkspaceFiles::close(const QString &path, const QString &activePath)
{
    openPaths_.removeAll(path);
    if (openPaths_.isEmpty())
        openPaths_.append(entryPath);
    return path == activePath ? openPaths_.last() : activePath;
}

// The tab keeps its place in the row. The saved text moves along, so unsaved edits still count as
// modified under the new path.
void QuantSourceWorkspaceFiles::renamed(const QString &oldPath, const QString &newPath)
{
    const qsizetype tab = openPaths_.indexOf(oldPath);
    if (tab >= 0)
        openPaths_[tab] = newPath;
    if (saved_.contains(oldPath))
        saved_.insert(newPath, saved_.take(oldPath));
    if (find_.contains(oldPath))
        find_.insert(newPath, find_.take(oldPath));
}

void QuantSourceWorkspaceFiles::created(const QString &path, const QString &text)
{
    // The initial text counts as saved, so a new file starts without a modified marker. Unlike
    // open, this leaves the find panel as it is.
    saved_.insert(path, text);
    if (!openPaths_.contains(path))
        openPaths_.append(path);
}

void QuantSourceWorkspaceFiles::markSaved(const JsonObject &files)
{
    for (const JsonMember &file : files)
        saved_.insert(file.key, file.value.toString());
}

// Folders follow in the order their first file appears. The paths lib/a/b.py and strategy.py give
// the rows strategy.py, lib and, indented, b.py.
QList<QuantSourceWorkspaceFiles::TreeRow> QuantSourceWorkspaceFiles::treeRows(const QStringList &paths) const
{
    QList<TreeRow> rows;
    QStringList folders;
    for (const QString &path : paths) {
        const qsizetype slash = path.indexOf(u'/');
        if (slash < 0)
            rows.append({path, path, false, true, 0});
        else if (!folders.contains(path.left(slash)))
            folders.append(path.left(slash));
    }
    for (const QString &folder : folders) {
        const bool expanded = !collapsed_.contains(folder);
        rows.append({folder, folder, true, expanded, 0});
        if (!expanded)
            continue;
        // The slash belongs to the prefix so that the folder "lib" does not pick up
        // "library/x.py".
        const QString prefix = folder + u'/';
        for (const QString &path : paths)
            if (path.startsWith(prefix))
                rows.append({path, path.section(u'/', -1), false, true, 15});
    }
    return rows;
}

void QuantSourceWorkspaceFiles::toggleFolder(const QString &name)
{
    // remove returns false when the name was not in the set, which means the folder was expanded
    // and is to be collapsed.
    if (!collapsed_.remove(name))
        collapsed_.insert(name);
}

void QuantSourceWorkspaceFiles::zoom(int steps)
{
    fontSize_ = std::clamp(fontSize_ + steps, minimumFontSize, maximumFontSize);
}

bool QuantSourceWorkspaceFiles::renameAllowed(const QString &activePath, bool python)
{
    return activePath != entryPath && !(python && activePath == PythonStrategyProject::fileName);
}

bool QuantSourceWorkspaceFiles::pathAccepted(const QString &path, const QStringList &existingPaths, bool rename)
{
    // A rename adds no file, so the limit on their number applies to new files only. The path must
    // be absent from existingPaths in both cases.
    return StrategyCodeProject::validPath(path) && !existingPaths.contains(path)
           && (rename || existingPaths.size() < StrategyCodeProject::maxFiles);
}

// The endings are compared case-sensitively: "A.PY" is plain text.
QString QuantSourceWorkspaceFiles::highlightMode(const QString &path)
{
    if (path.endsWith(u".py"))
        return QStringLiteral("python");
    if (path.endsWith(u".yaml") || path.endsWith(u".yml"))
        return QStringLiteral("yaml");
    if (path.endsWith(u".md"))
        return QStringLiteral("markdown");
    return {};
}

// Takes positions counted from 0 and shows them from 1: (0, 4) becomes "Ln 1, Col 5".
QString QuantSourceWorkspaceFiles::statusPosition(int line, int column)
{
    return QStringLiteral("Ln %1, Col %2").arg(line + 1).arg(column + 1);
}

QString QuantSourceWorkspaceFiles::statusKind(const QString &path)
{
    return QStringLiteral("Spaces: 4    UTF-8    ") + (path.endsWith(u".py") ? QStringLiteral("Python") : QStringLiteral("Text"));
}

} // namespace tavrin
