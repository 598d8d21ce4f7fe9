#pragma once

#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_allocation.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;

namespace tavrin {

class ChromeLabel;

// The ring of a breakdown: the track, then one arc per entry from straight
// up clockwise; the unselected arcs fade while an entry is selected.
class AllocationPainter {
public:
    AllocationPainter(const AssetAllocationView &view, QList<QColor> palette, std::optional<QString> selectedKey,
                      QColor track);
    void paint(QPainter &painter, const QSizeF &area) const;

private:
    const AssetAllocationView &view_;
    QList<QColor> palette_;
    std::optional<QString> selectedKey_;
    QColor track_;
};

// The inputs of the distribution panel, from the destination.
struct AssetsDistributionInputs {
    QString currency;
    Decimal available;
    Decimal usedMargin;
    Decimal frozen;
    QList<OrderItemDTO> positions;
    std::optional<QString> positionsError;
    std::function<void()> onRetry;
};

// The "资产分布" panel: the funds or the market breakdown as a ring with a
// legend; hovering or clicking a segment or a row selects its entry, whose
// label and amount the ring's centre then shows.
class FullDesktopAssetsDistribution : public QWidget {
    Q_OBJECT

public:
    // The mode is shared with the destination and outlives the view.
    FullDesktopAssetsDistribution(AssetsDistributionInputs inputs, Observable<bool> &marketMode,
                                  QWidget *parent = nullptr);
    ~FullDesktopAssetsDistribution() override;

    // New inputs keep the selection unless the currency changed.
    void setInputs(AssetsDistributionInputs inputs);

    // The eight colours of the entries in the view's scheme.
    static QList<QColor> palette(const QWidget *context);

    const AssetAllocationView &view() const noexcept { return view_; }
    const AssetAllocationSelection &selection() const noexcept { return selection_; }
    QWidget *chart() const noexcept { return chart_; }
    // The centre's two lines.
    QString centreLabel() const;
    QString centreAmount() const;
    // The legend's amount lines, in entry order.
    QStringList legendLines() const;
    // Selects by a point on the chart, as the pointer does.
    void selectAt(const QPointF &point, bool toggle = false);
    void selectRow(const QString &key, bool toggle);
    void clearSelection();
    void setMarketMode(bool market);

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void selectionChanged();
    QString legendLine(const AssetAllocationEntry &entry) const;

    AssetsDistributionInputs inputs_;
    Observable<bool> &marketMode_;
    Subscription modeWatch_;
    AssetAllocationView view_;
    AssetAllocationSelection selection_;
    QBoxLayout *bodyLayout_ = nullptr;
    QWidget *body_ = nullptr;
    QWidget *chart_ = nullptr;
    QList<QWidget *> rows_;
    QList<QWidget *> tabs_;
    ChromeLabel *currencyLabel_ = nullptr;
};

} // namespace tavrin
