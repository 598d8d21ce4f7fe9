/*
 * Edits the backtest fee as a percentage while the host keeps basis points. Typed text goes
 * through form_, whose change returns the text handed to the host; a value from the host comes
 * back through setFeeBps and receive. After either, refresh shows the form's refusal or the
 * standing explanation in the one line below the field.
 */
#include "app/quant/presentation/workbench/quant_backtest_fee_editor.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/import_controls.h"
#include "app/quant/presentation/workbench/quant_workbench_input.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

QuantBacktestFeeEditor::QuantBacktestFeeEditor(const QString &feeBps, std::function<void(const QString &)> onChanged,
                                               QWidget *parent)
    : QWidget(parent), form_(feeBps), onChanged_(std::move(onChanged))
{
    QuantWorkbenchScope::apply(*this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    input_ = new QuantWorkbenchInput({QStringLiteral("手续费率（%）"), {}, QStringLiteral("backtest-fee-percent"), true,
                                      [this](const QString &text) {
                                          // The form already holds this text when setFeeBps writes
                                          // it into the field, so an echo of that write ends here
                                          // and the host does not hear its own value as an edit.
                                          if (text == form_.text())
                                              return;
                                          const QString bps = form_.change(text);
                                          refresh();
                                          if (onChanged_)
                                              onChanged_(bps);
                                      },
                                      nullptr, QuantInputType::unsignedDecimal},
                                     this);
    input_->setFixedWidth(quantFieldWidth(190, this));
    input_->edit()->setText(form_.text());
    column->addWidget(input_, 0, Qt::AlignLeft);
    message_ = dataLabel({}, 11, QColor(), this, QFont::Normal, true);
    message_->setFont(quantWorkbenchFont());
    column->addWidget(message_);
    refresh();
}

void QuantBacktestFeeEditor::setFeeBps(const QString &feeBps)
{
    // When the form reports nothing to take over, the field is not touched, which spares the
    // cursor and a text still being typed.
    if (!form_.receive(feeBps))
        return;
    input_->edit()->setText(form_.text());
    refresh();
}

void QuantBacktestFeeEditor::refresh()
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    const std::optional<QString> &error = form_.error();
    // One label serves both cases, so text and colour must change together: the refusal in the
    // error colour, or the charging rule in the muted one.
    message_->setText(fullDesktopText(error.value_or(QStringLiteral("每笔手续费 = 实际成交总金额 × 手续费率；买入、卖出分别计费。"))));
    QPalette colours = message_->palette();
    colours.setColor(QPalette::WindowText, error ? palette.error : palette.muted);
    message_->setPalette(colours);
}

} // namespace tavrin
