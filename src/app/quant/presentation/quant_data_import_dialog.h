#pragma once

#include "app/quant/presentation/controllers/broker_import_catalog.h"
#include "app/quant/presentation/controllers/broker_import_form_state.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrin {

class BrokerImportForm;

// How the import dialog closed: with a way in, or with none.
struct QuantImportChoice {
    enum class Way { none, csv, api };
    Way way = Way::none;
    // For the broker way: the download's request.
    QuantBrokerImportRequest request;
};

// The body of "导入行情": the two tabs, the broker form or the CSV note, the
// main button, the template link and the information line. It ends with
// chosen(); the dialog then closes.
class QuantDataImportContent : public QWidget {
    Q_OBJECT

public:
    QuantDataImportContent(std::shared_ptr<BrokerImportCatalog> catalog, std::function<void()> saveTemplate,
                           QWidget *parent = nullptr);

    BrokerImportFormState &state() { return state_; }
    const std::shared_ptr<BrokerImportCatalog> &catalog() const { return catalog_; }
    BrokerImportForm *brokerForm() const { return brokerForm_; }
    void setMode(BrokerImportFormState::Mode mode);

signals:
    void chosen(QuantImportChoice::Way way);

private:
    void rebuild();
    void refreshFoot();

    BrokerImportFormState state_;
    std::shared_ptr<BrokerImportCatalog> catalog_;
    std::function<void()> saveTemplate_;
    Subscription catalogSubscription_;
    QVBoxLayout *column_ = nullptr;
    QWidget *body_ = nullptr;
    BrokerImportForm *brokerForm_ = nullptr;
    QPushButton *main_ = nullptr;
    QLabel *info_ = nullptr;
};

// Opens the import dialog over the panel's window (the barrier, the close
// button and Escape close it with no way) with a fresh catalogue over the
// reader, whose markets start loading at once; the catalogue is disposed
// when the dialog closes. saveTemplate runs the template download, which
// leaves the dialog open.
QCoro::Task<QuantImportChoice> showQuantImportDialog(QPointer<QWidget> panel, BrokerImportSource source,
                                                     std::function<void()> saveTemplate);

} // namespace tavrin
