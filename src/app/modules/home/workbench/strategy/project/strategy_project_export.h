#pragma once

#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// A project file ready to be saved: its frozen text and the file name to
// propose for it.
class StrategyProjectExport {
public:
    static const QString extension;
    // Asks for a path, given the proposed file name; nothing when cancelled.
    using PickPath = std::function<QCoro::Task<std::optional<QString>>(QString fileName)>;
    // Asks whether to replace the existing file at the path.
    using ConfirmReplace = std::function<QCoro::Task<bool>(QString path)>;

    static StrategyProjectExport freeze(const VisualStrategyDocument &draft);
    // Checks the file's UTF-8 bytes as a project file (its decode failures
    // pass).
    static StrategyProjectExport fromContents(const QByteArray &contents);
    // The path with ".tstrategy" ensured (any letter case counts).
    static QString destination(const QString &path);
    // The file name proposed for a draft name: characters Windows refuses
    // become "_", blanks and full stops at the ends go, at most 80 code
    // points and 220 UTF-8 bytes, and a stem that names a Windows device
    // gets a leading "_".
    static QString fileNameFor(const QString &draftName);

    const QByteArray &contents() const noexcept { return contents_; }
    const QString &fileName() const noexcept { return fileName_; }

    // The written path, or nothing when cancelled or not replaced.
    // FormatException "未取得模型保存路径" for a blank path; StateError with
    // the file system's text when the write fails (an existing file then
    // stays whole).
    QCoro::Task<std::optional<QString>> save(PickPath pickPath, ConfirmReplace confirmReplace) const;

private:
    StrategyProjectExport(QByteArray contents, QString fileName)
        : contents_(std::move(contents)), fileName_(std::move(fileName))
    {
    }

    QByteArray contents_;
    QString fileName_;
};

} // namespace tavrin
