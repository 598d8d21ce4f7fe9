#pragma once

#include "app/modules/home/workbench/marketplace/quant_marketplace_model.h"

#include <QWidget>

#include <functional>

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

// The store-like page of one sample model of the marketplace: breadcrumb,
// header, nine tabs, the creator and security cards and the notices. It is
// a demonstration: besides the model's identity, installs and its three
// figures everything shown is built-in sample content, and it changes no
// stored data. Its only effects are the host's three actions and the
// clipboard. The page's own choices (tab, metrics source, following, code
// view, screenshot) live as long as the page.
class QuantModelDetail : public QWidget {
public:
    struct Options {
        QuantMarketplaceModel model;
        bool favorite = false;
        std::function<void()> onBack;
        std::function<void()> onFavorite;
        std::function<void()> onAcquire;
    };

    explicit QuantModelDetail(Options options, QWidget *parent = nullptr);

    const QuantMarketplaceModel &model() const noexcept { return options_.model; }
    // The host's new favourite mark; the heart follows only this.
    void setFavorite(bool favorite);

    const QString &tab() const noexcept { return tab_; }
    void selectTab(const QString &tab);
    const QString &metricsSource() const noexcept { return metricsSource_; }
    bool following() const noexcept { return following_; }
    bool visualView() const noexcept { return visualView_; }
    int screenshotIndex() const noexcept { return screenshot_; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Builds the whole column again, keeping the scroll position.
    void rebuild();
    void relayout();
    QWidget *breadcrumb();
    QWidget *header();
    QWidget *tabBar();
    QWidget *tabContent();
    QWidget *sidebar();
    QWidget *creator();
    QWidget *security();

    // The views of the tabs.
    QWidget *overview();
    QWidget *performance(int height);
    QWidget *metrics(int height);
    QWidget *yearTable(int height);
    QWidget *backtestConfiguration();
    QWidget *summary(int height);
    QWidget *workflow(int height);
    QWidget *parameters();
    QWidget *versions();
    QWidget *codePreview(int height, bool full);
    QWidget *codeLines(bool full);
    QWidget *visualRules();
    QWidget *screenshots(int height);
    QWidget *thumbnail(int index, QWidget *parent);
    void openScreenshot(int index);
    void info(const QString &title, const QString &message);
    void copy(const QString &text);

    // The page's building blocks.
    QWidget *card(const QString &title, QWidget *content, bool compact = false, const QString &icon = {},
                  QWidget *trailing = nullptr);
    QWidget *pair(QWidget *left, QWidget *right, int height, int leftFlex = 1, int rightFlex = 1);
    QWidget *emptyPanel(const QString &title, const QString &message, const QString &icon);

    Options options_;
    QString tab_;
    QString metricsSource_;
    bool following_ = false;
    bool visualView_ = false;
    int screenshot_ = 0;

    QScrollArea *scroll_ = nullptr;
    QBoxLayout *main_ = nullptr;
    QWidget *side_ = nullptr;
    QBoxLayout *headerLayout_ = nullptr;
    QWidget *headerCard_ = nullptr;
};

} // namespace tavrin
