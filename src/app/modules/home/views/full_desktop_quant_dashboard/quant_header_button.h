#pragma once

#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"

#include <QAbstractButton>

namespace tavrin {

// A stage tab or a project action of a quant workspace's header: an icon
// and a short label (a source text, shown translated); a current tab is
// tinted with a 2 px accent line under it.
class QuantHeaderButton final : public QAbstractButton {
    Q_OBJECT

public:
    QuantHeaderButton(const QString &key, const QString &label, Icon glyph, int iconSize, bool tab,
                      QWidget *parent);

    void setCurrent(bool current);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon glyph_;
    int iconSize_;
    bool tab_;
    bool current_ = false;
};

} // namespace tavrin
