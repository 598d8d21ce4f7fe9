#pragma once

#include "app/utils/json/json_value.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tavrin {

// What the source workspace shows of a draft's files, without widgets: the
// open tabs, the folders the tree hides, each file's text at the last save
// (modified markers), each file's own find and replace texts, whether the
// find panel is open and the editor's font size.
class QuantSourceWorkspaceFiles {
public:
    static const QString entryPath;
    static constexpr double minimumFontSize = 9;
    static constexpr double maximumFontSize = 18;
    static constexpr double startingFontSize = 11;

    struct TreeRow {
        // The file's path, or the folder's name.
        QString path;
        // The last path segment, or the folder's name.
        QString label;
        bool folder = false;
        bool expanded = true;
        int indent = 0;
    };
    struct FindTexts {
        QString find;
        QString replace;
    };

    // Every file saved as given, the active path the one tab.
    void reset(const JsonObject &files, const QString &activePath);
    const QStringList &openPaths() const noexcept { return openPaths_; }
    // A tab for the path (at the end when new); the find panel closes.
    void open(const QString &path);
    // Removes the tab; the one left is "strategy.py" when none is. Gives the
    // path to activate: the last tab when the closed one was active, else
    // the active path.
    QString close(const QString &path, const QString &activePath);
    // The tab and the file's texts follow the file's new path.
    void renamed(const QString &oldPath, const QString &newPath);
    void created(const QString &path, const QString &text);
    void markSaved(const JsonObject &files);
    bool modified(const QString &path, const QString &text) const { return saved_.value(path) != text; }
    QString savedText(const QString &path) const { return saved_.value(path); }

    // The tree of the paths: top-level files, then each top-level folder
    // with its files (of any depth) below it unless collapsed.
    QList<TreeRow> treeRows(const QStringList &paths) const;
    void toggleFolder(const QString &name);
    bool collapsed(const QString &name) const { return collapsed_.contains(name); }

    FindTexts findTexts(const QString &path) const { return find_.value(path); }
    void setFindTexts(const QString &path, FindTexts texts) { find_.insert(path, std::move(texts)); }
    bool findOpen() const noexcept { return findOpen_; }
    void setFindOpen(bool open) { findOpen_ = open; }

    double fontSize() const noexcept { return fontSize_; }
    // One step up or down, kept within 9 to 18.
    void zoom(int steps);

    // The rename icon: never the entry file, nor a Python draft's manifest.
    static bool renameAllowed(const QString &activePath, bool python);
    // The file dialog's confirm test of the trimmed path.
    static bool pathAccepted(const QString &path, const QStringList &existingPaths, bool rename);
    // "python", "yaml", "markdown", or empty for plain text.
    static QString highlightMode(const QString &path);
    static QString statusPosition(int line, int column);
    static QString statusKind(const QString &path);

private:
    QStringList openPaths_;
    QSet<QString> collapsed_;
    QHash<QString, QString> saved_;
    QHash<QString, FindTexts> find_;
    bool findOpen_ = false;
    double fontSize_ = startingFontSize;
};

} // namespace tavrin
