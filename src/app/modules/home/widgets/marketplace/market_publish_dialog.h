#pragma once

#include "app/modules/home/workbench/marketplace/market_publish_form.h"
#include "app/utils/async/alive_token.h"

#include <QCoroTask>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrin {

class MarketBacktestSource;
class RemoteStrategyMarketplaceStore;

// The publish dialog's body: three steps over a MarketPublishForm, the
// error line and the three actions, which save a draft and, for "提交审核",
// submit it. It ends with finished(true) after a save; "取消" ends it with
// finished(false).
class MarketPublishDialog : public QWidget {
    Q_OBJECT

public:
    MarketPublishDialog(std::shared_ptr<RemoteStrategyMarketplaceStore> store, std::shared_ptr<MarketBacktestSource> backtests,
                        MarketPublishForm::Opening opening, QWidget *parent = nullptr);
    // Deletes the actions no frame took.
    ~MarketPublishDialog() override;

    MarketPublishForm &form() noexcept { return form_; }
    int step() const noexcept { return step_; }
    void showStep(int step);
    bool busy() const noexcept { return busy_; }
    bool loadingRuns() const noexcept { return loadingRuns_; }
    QList<QWidget *> actions() const;

    QCoro::Task<void> save(bool submit);
    QCoro::Task<void> selectRun(QString runId);
    QCoro::Task<void> loadRuns();
    QCoro::Task<void> pickCover();

signals:
    void finished(bool saved);
    void busyChanged(bool busy);

private:
    void rebuild();
    QWidget *introduction();
    QWidget *usage();
    QWidget *preview();
    QWidget *textField(const QString &key, const QString &label, int lines);
    QWidget *select(const QString &key, const QString &label, const QStringList &choices);
    QWidget *backtestSummary(const JsonObject &record);
    void setBusy(bool busy);

    std::shared_ptr<RemoteStrategyMarketplaceStore> store_;
    std::shared_ptr<MarketBacktestSource> backtests_;
    MarketPublishForm form_;
    int step_ = 0;
    bool busy_ = false;
    bool loadingRuns_ = false;
    QVBoxLayout *column_ = nullptr;
    QWidget *content_ = nullptr;
    QLabel *error_ = nullptr;
    QList<QPushButton *> steps_;
    // Owned by the frame's button row once shown there.
    QPointer<QPushButton> cancel_;
    QPointer<QPushButton> saveDraft_;
    QPointer<QPushButton> submit_;
    AliveToken alive_;
};

// Opens the dialog over the context as a modal dialog that a press outside
// does not close; true after a save, none when it was cancelled.
QCoro::Task<std::optional<bool>> showMarketPublishDialog(QWidget *context, QString contents, QString title, QString sourceId,
                                                          std::shared_ptr<RemoteStrategyMarketplaceStore> store,
                                                          std::shared_ptr<MarketBacktestSource> backtests = {},
                                                          std::optional<JsonObject> draft = std::nullopt);

} // namespace tavrin
