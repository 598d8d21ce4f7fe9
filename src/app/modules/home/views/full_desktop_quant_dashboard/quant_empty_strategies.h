#pragma once

#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace tavrin {

class FullDesktopQuantDashboardState;

// What the strategy section shows without a strategy: "新建策略" and
// "导入模型", centred.
class QuantEmptyStrategies final : public QWidget {
    Q_OBJECT

public:
    QuantEmptyStrategies(FullDesktopQuantDashboardState &state, std::function<void()> newStrategy,
                         QWidget *parent = nullptr);

    QPushButton *createButton() const noexcept { return create_; }
    QPushButton *importButton() const noexcept { return import_; }

private:
    QPushButton *create_;
    QPushButton *import_;
};

// A panel with one centred button row, in the quant workbench's look:
// the buttons of the empty view and of the start-up panel.
QPushButton *quantWorkbenchButton(const QString &sourceText, const QString &role, QWidget *parent);

} // namespace tavrin
