#include "app/modules/home/views/full_desktop_quant_dashboard/quant_built_when_shown.h"

#include <QVBoxLayout>

#include <utility>

namespace tavrin {

QuantBuiltWhenShown::QuantBuiltWhenShown(std::function<QWidget *()> build, std::function<void(QWidget &)> startOver,
                                         QWidget *parent)
    : QWidget(parent), build_(std::move(build)), startOver_(std::move(startOver))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
}

void QuantBuiltWhenShown::startOver()
{
    if (!body_)
        return;
    if (startOver_) {
        startOver_(*body_);
        return;
    }
    // The call may come from a control inside the body.
    body_->hide();
    body_->deleteLater();
    body_ = nullptr;
}

void QuantBuiltWhenShown::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    build();
}

void QuantBuiltWhenShown::build()
{
    if (body_ || !build_)
        return;
    body_ = build_();
    layout()->addWidget(body_);
    // Shown now rather than a turn later, so the first paint has it.
    body_->show();
}

} // namespace tavrin
