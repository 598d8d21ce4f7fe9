#pragma once

#include "app/widgets/chart/view_models/financial_indicator_shortcut_rules.h"

#include <QAbstractButton>

#include <optional>

namespace tavrin {

// One indicator shortcut chip: a cross or a plus, a gap and the label. A
// remove chip is tinted with its indicator's colour; an add chip is muted
// and has no background. Its key is "chart-indicator-shortcut-" and the
// chip's key part.
class FinancialIndicatorChipButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int minimumHeight = 34;
    static constexpr int radius = 9;
    static constexpr int glyphSize = 13;

    explicit FinancialIndicatorChipButton(const FinancialIndicatorChip &chip, QWidget *parent = nullptr);

    bool removes() const noexcept { return remove_; }
    const QString &label() const noexcept { return label_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    QFont labelFont() const;

    QString label_;
    QString details_;
    bool remove_;
    std::optional<quint32> color_;
};

} // namespace tavrin
