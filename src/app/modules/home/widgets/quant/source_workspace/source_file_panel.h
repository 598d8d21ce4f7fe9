#pragma once

#include "app/modules/home/widgets/quant/source_workspace/controllers/quant_source_workspace_files.h"
#include "app/widgets/desktop_kit/keyed_layout_rows.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace tavrin {

// The workspace's file panel: the heading "策略文件" with the new-file icon,
// the root row, the tree of files and folders, and the footer with the file
// count and the rename icon.
class SourceFilePanel : public QWidget {
public:
    struct Actions {
        std::function<void(const QString &)> activate;
        std::function<void(const QString &)> toggleFolder;
        std::function<void()> create;
        std::function<void()> rename;
    };
    struct Shown {
        QList<QuantSourceWorkspaceFiles::TreeRow> rows;
        QString activePath;
        std::function<bool(const QString &)> modified;
        int fileCount = 0;
        bool renameEnabled = false;
    };

    SourceFilePanel(Actions actions, QWidget *parent = nullptr);
    void show(const Shown &shown);

private:
    QWidget *fileRow(const QuantSourceWorkspaceFiles::TreeRow &row, const Shown &shown);
    QWidget *folderRow(const QuantSourceWorkspaceFiles::TreeRow &row);

    Actions actions_;
    QWidget *rows_ = nullptr;
    QVBoxLayout *rowColumn_ = nullptr;
    std::optional<KeyedLayoutRows> shownRows_;
    QLabel *count_ = nullptr;
    QAbstractButton *rename_ = nullptr;
};

} // namespace tavrin
