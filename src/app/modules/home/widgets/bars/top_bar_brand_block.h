#pragma once

#include "app/modules/home/controllers/top_bar_brand.h"
#include "app/utils/clock/frame_repaint_gate.h"

#include <QCoroTask>
#include <QImage>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {

class ElidedTextLabel;
class FinancialText;

// The broker at the left of the top bar (260 px): its logo (a bank glyph on
// a tinted square while there is none or it fails), its name and, under
// it, "行情仅供参考 · " with the quote-freshness text.
class TopBarBrandBlock : public QWidget {
    Q_OBJECT

public:
    static constexpr int blockWidth = 260;
    static constexpr int logoSide = 36;
    using ImageLoad = std::function<QCoro::Task<QImage>(QUrl)>;

    explicit TopBarBrandBlock(ImageLoad loadImage, QWidget *parent = nullptr);
    ~TopBarBrandBlock() override;

    void setBrand(const TopBarBrand &brand);
    void setFreshness(const QString &label);
    // The logo alone (name and freshness in its tool tip), for a bar that
    // needs the room for its destinations.
    void setCompact(bool compact);
    bool isCompact() const noexcept { return compact_; }

    const TopBarBrand &brand() const noexcept { return brand_; }
    bool showsLogoImage() const { return !logo_.isNull(); }
    FinancialText *nameLabel() const { return name_; }
    ElidedTextLabel *freshnessLabel() const { return freshness_; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();
    void showName();
    void showFreshness();
    QString freshnessText() const;

    ImageLoad loadImage_;
    TopBarBrand brand_;
    QImage logo_;
    QString freshnessLabel_;
    FinancialText *name_ = nullptr;
    ElidedTextLabel *freshness_ = nullptr;
    bool compact_ = false;
    // The quote's time changes at tick time, between the frames on which
    // the rest of the window moves: while something moves, its text shows
    // on the next of those frames instead of painting one of its own; with
    // nothing moving it shows at once.
    FrameRepaintGate freshnessGate_{[this] { showFreshness(); }, FrameRepaintGate::Folding::whileMoving};
    std::shared_ptr<quint64> generation_ = std::make_shared<quint64>(0);
};

} // namespace tavrin
