/*
 * Lays out a centred row of two buttons for a dashboard without strategies and hands the create
 * click to the caller's callback. The button factory here is shared with the start-up panel, so a
 * change to it shows in both places.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

// Takes the untranslated source text and translates it here; passing an already translated text
// would send it through the lookup twice. The parent owns the returned button.
QPushButton *quantWorkbenchButton(const QString &sourceText, const QString &role, QWidget *parent)
{
    auto *button = new QPushButton(fullDesktopText(sourceText), parent);
    // Style sheet rules that select on a dynamic property are matched when the widget is polished,
    // so changing the role on a shown button would need a repolish.
    button->setProperty("quantRole", role);
    button->setMinimumHeight(quantControlHeight());
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QuantEmptyStrategies::QuantEmptyStrategies(FullDesktopQuantDashboardState &, std::function<void()> newStrategy,
                                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("quant-empty-strategies"));
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    create_ = quantWorkbenchButton(QStringLiteral("新建策略"), QStringLiteral("filled"), inner);
    create_->setObjectName(QStringLiteral("quant-empty-new-strategy"));
    create_->setIcon(quantDashboardIcon(Icon::plus,
                                        QColor::fromRgba(FullDesktopPalette::roles(this).onFilledAction), 14));
    // The callback is called without a check, so it must hold a target: an empty std::function
    // throws when called.
    connect(create_, &QPushButton::clicked, this, [newStrategy = std::move(newStrategy)] { newStrategy(); });
    import_ = quantWorkbenchButton(QStringLiteral("导入模型"), QStringLiteral("outlined"), inner);
    import_->setObjectName(QStringLiteral("quant-empty-import"));
    import_->setIcon(quantDashboardIcon(Icon::upload, FullDesktopPalette::text(this), 14));
    // Project files come and go with the marketplace's transfers.
    import_->setEnabled(false);
    row->addWidget(create_);
    row->addWidget(import_);
    row->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->addStretch(1);
    // The inner row sits in a workbench scope between two equal stretches, which keeps it in the
    // vertical middle at any height.
    column->addWidget(new QuantWorkbenchScope(inner, this));
    column->addStretch(1);
}

} // namespace tavrin
