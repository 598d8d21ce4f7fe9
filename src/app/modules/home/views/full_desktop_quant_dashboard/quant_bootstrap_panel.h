#pragma once

#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace tavrin {

class QuantScreenBootstrap;

// The start-up panel while the account's quant service is not there: what
// is happening (connecting, or ready to prepare), the failure text when
// the service could not start, and the import, data and reconnect actions.
class QuantBootstrapPanel final : public QWidget {
    Q_OBJECT

public:
    static const QString storageInUseHint;

    // Without onDataManagement the data action is left out; without
    // onImport the import action is shown disabled.
    QuantBootstrapPanel(std::shared_ptr<QuantScreenBootstrap> bootstrap, std::function<void()> onDataManagement,
                        QWidget *parent = nullptr, std::function<void()> onImport = {});

    QLabel *title() const noexcept { return title_; }
    QLabel *failure() const noexcept { return failure_; }
    QLabel *hint() const noexcept { return hint_; }
    QPushButton *reconnect() const noexcept { return reconnect_; }
    void refresh();

private:
    std::shared_ptr<QuantScreenBootstrap> bootstrap_;
    QLabel *title_;
    QLabel *failure_;
    QLabel *hint_;
    QPushButton *reconnect_;
    Subscription watch_;
};

} // namespace tavrin
