#pragma once

#include "app/quant/presentation/controllers/broker_import_catalog.h"
#include "app/quant/presentation/controllers/broker_import_form_state.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/subscription.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QCompleter;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace tavrin {

class ImportDateField;
class ImportSelect;

// The "Broker API" tab: market, ticker type-ahead, the catalogue's error
// with "重试", timeframe, the UTC days, and the pricing section. It edits the
// dialog's state and the catalogue in place and tells changed() after each
// change that the dialog around it shows (quote currency, ticker, dates).
class BrokerImportForm : public QWidget {
    Q_OBJECT

public:
    BrokerImportForm(BrokerImportFormState &state, std::shared_ptr<BrokerImportCatalog> catalog,
                     QWidget *parent = nullptr);

    QLineEdit *tickerInput() const { return ticker_; }
    // The ticker field's identity: a change of market makes a fresh one.
    const QString &tickerKey() const { return tickerKey_; }

    // Runs the calendar for the start (or the end) and takes its day.
    QCoro::Task<void> pickDate(bool start);

signals:
    void changed();

private:
    void refresh();
    void rebuildTicker();
    void buildPricing();
    QWidget *row(const QString &label, QWidget *child);

    BrokerImportFormState &state_;
    std::shared_ptr<BrokerImportCatalog> catalog_;
    Subscription catalogSubscription_;
    QVBoxLayout *column_ = nullptr;
    QWidget *marketRow_ = nullptr;
    QWidget *tickerRow_ = nullptr;
    QLineEdit *ticker_ = nullptr;
    QCompleter *completer_ = nullptr;
    QString tickerKey_;
    QStringList tickerLabels_;
    QWidget *errorRow_ = nullptr;
    QLabel *errorText_ = nullptr;
    QWidget *timeframeRow_ = nullptr;
    QWidget *startRow_ = nullptr;
    QWidget *endRow_ = nullptr;
    QLabel *pricingTitle_ = nullptr;
    QLabel *pricingIcon_ = nullptr;
    QWidget *pricing_ = nullptr;
    AliveToken alive_;
};

} // namespace tavrin
