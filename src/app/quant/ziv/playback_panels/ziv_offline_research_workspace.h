#pragma once

#include "app/utils/async/alive_token.h"
#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tavrin {

class QuantScreenService;
class VisualStrategyDocument;

// The workspace of the local research dialog: a bar of seven stages over
// the composition editor of the draft (or, in "数据管理", the local
// datasets), working on the local quant service when one runs.
class ZivOfflineResearchWorkspace : public QWidget {
    Q_OBJECT

public:
    using OnSave = std::function<QCoro::Task<void>(JsonObject draft)>;

    // The draft outlives the workspace; a missing service is taken as none.
    ZivOfflineResearchWorkspace(VisualStrategyDocument *document, OnSave onSave,
                                std::shared_ptr<QuantScreenService> service, QWidget *parent = nullptr);
    ~ZivOfflineResearchWorkspace() override;

    const QString &stage() const noexcept { return stage_; }
    const std::optional<QString> &error() const noexcept { return error_; }
    void select(const QString &stage);
    // Stores the draft; edits made while it is written stay unsaved.
    QCoro::Task<void> save();

private:
    QCoro::Task<void> loadDatasets();
    void rebuild();

    VisualStrategyDocument *document_;
    OnSave onSave_;
    std::shared_ptr<QuantScreenService> service_;
    QString stage_;
    std::optional<QString> error_;
    QVBoxLayout *column_ = nullptr;
    QPointer<QWidget> content_;
    QMetaObject::Connection datasetWatch_;
    AliveToken alive_;
};

} // namespace tavrin
