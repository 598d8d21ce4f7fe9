#pragma once

#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

namespace tavrin {

class FullDesktopQuantDashboardState;
class QuantLocalRuntimeCard;

// The content of every section's "本地运行" panel: at least 174 px wide a
// panel body titled "本地运行" with the full runtime card; narrower, the
// compact card, whose tap opens the full card in a dialog. Follows the
// dashboard's runtime status.
class QuantLocalRuntimePanel final : public QWidget {
public:
    static constexpr int fullWidth = 174;

    explicit QuantLocalRuntimePanel(FullDesktopQuantDashboardState &state, QWidget *parent = nullptr);

    bool showsCompact() const noexcept { return compact_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build(bool compact);
    QCoro::Task<void> openFullCard();

    FullDesktopQuantDashboardState &state_;
    bool compact_ = false;
    bool built_ = false;
    QPointer<QWidget> content_;
    QPointer<QuantLocalRuntimeCard> card_;
    Subscription watch_;
    AliveToken alive_;
};

} // namespace tavrin
