#pragma once

#include "app/modules/home/views/full_desktop_assets_positions/assets_search_field.h"
#include "app/modules/home/views/full_desktop_assets_positions/controllers/assets_positions_state.h"
#include "app/modules/home/widgets/dialogs/controllers/asset_position_action.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLineEdit;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

namespace tavrin {

class AssetsFittedValue;
class AssetsPositionsTable;
class AssetsStatusView;
class ChromeLabel;
class ChromeNumber;

// A panel's frame: a 32 px title bar (the translated title, its right 80 px
// left to the docking frame's window actions) over the content.
class AssetsPositionsWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int titleHeight = 32;

    AssetsPositionsWindow(QString title, QWidget *content, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChromeLabel *title_;
};

// The base of the four panels: the content, or the status view when not
// connected (or, for the wallet panels, while the wallet loads or failed).
class AssetsPositionsPanel : public QWidget {
    Q_OBJECT

public:
    explicit AssetsPositionsPanel(AssetsPositionsWorkspaceState &state, QWidget *parent = nullptr);

    virtual void refresh() = 0;
    AssetsStatusView *status() const noexcept { return status_; }
    // Whether the content (not the status) shows.
    bool showsContent() const;

protected:
    void setContent(QWidget *content);
    // Shows "未连接交易账户" when not connected; true when the content may show.
    bool connectedOrMessage();
    // The wallet's states before the content.
    bool walletStateOrMessage();
    void showContent();
    AssetsPositionsWorkspaceState &state_;

private:
    QStackedLayout *pages_;
    AssetsStatusView *status_;
    QWidget *content_ = nullptr;
};

// The heading of the two wallet panels: the coin badge, the muted title
// and, when asked, the refresh button.
QWidget *assetsAccountHeading(AssetsPositionsWorkspaceState &state, const QString &title, bool refresh,
                              ChromeLabel **badge, QToolButton **refreshButton, QWidget *parent);

// "账户概况": the balance, equity, available funds, margin and frozen funds
// as tiles, five, three or two to a row by the width. A panel too low for
// the tiles draws them tighter with smaller figures before it scrolls.
class AssetsPositionsAccountPanel : public AssetsPositionsPanel {
    Q_OBJECT

public:
    static constexpr int margin = 20;
    static constexpr int spacing = 18;
    static constexpr int rowSpacing = 14;
    static constexpr int tileCount = 5;

    // Where the heading and the tiles go in a panel of a size, and how high
    // they reach with the margin under them.
    struct TileLayout {
        QRect heading;
        QList<QRect> tiles;
        int height = 0;
        bool compact = false;
    };

    explicit AssetsPositionsAccountPanel(AssetsPositionsWorkspaceState &state, QWidget *parent = nullptr);

    static int tilesPerRow(int width);
    static int tileWidth(int width);
    static TileLayout tileLayout(int width, int height);
    // The largest whole pixel size, up to `largest`, at which a tile's
    // figure fits the width; at the smallest a figure still too wide is cut.
    static constexpr double smallestValueSize = 9;
    static double fittedValueSize(const QString &text, double largest, int width);
    bool isCompact() const noexcept { return compact_; }
    void refresh() override;
    // The tiles' value texts in order.
    QStringList values() const;
    QList<QRect> tileGeometries() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTiles();

    QWidget *area_;
    ChromeLabel *badge_ = nullptr;
    QToolButton *refresh_ = nullptr;
    QList<QWidget *> tiles_;
    QList<ChromeLabel *> labels_;
    QList<AssetsFittedValue *> values_;
    bool compact_ = false;
};

// "浮动盈亏": the account's floating profit and the winning and losing
// positions.
class AssetsPositionsPnlPanel : public AssetsPositionsPanel {
    Q_OBJECT

public:
    explicit AssetsPositionsPnlPanel(AssetsPositionsWorkspaceState &state, QWidget *parent = nullptr);

    void refresh() override;
    ChromeNumber *profit() const noexcept { return profit_; }
    QString winners() const;
    QString losers() const;

private:
    ChromeLabel *badge_ = nullptr;
    ChromeNumber *profit_;
    ChromeLabel *winners_;
    ChromeLabel *losers_;
};

// "市场选择": all markets, then each offered market, with its count; a tap
// filters the list.
class AssetsPositionsMarketPanel : public AssetsPositionsPanel {
    Q_OBJECT

public:
    explicit AssetsPositionsMarketPanel(AssetsPositionsWorkspaceState &state, QWidget *parent = nullptr);

    void refresh() override;
    QList<QAbstractButton *> options() const { return options_; }

private:
    ChromeLabel *caption_;
    QVBoxLayout *list_;
    QList<QAbstractButton *> options_;
};

// "持仓列表": the market's name, the search field and the refresh button
// over the table (or its spinner, error or empty text), and the count.
class AssetsPositionsListPanel : public AssetsPositionsPanel {
    Q_OBJECT

public:
    explicit AssetsPositionsListPanel(AssetsPositionsWorkspaceState &state, QWidget *parent = nullptr);

    void refresh() override;
    // One position's pushed profit: its row and nothing else.
    void refreshProfit(const QString &orderId);
    AssetsPositionsTable *table() const noexcept { return table_; }
    QLineEdit *search() const noexcept { return search_; }
    QToolButton *refreshButton() const noexcept { return refresh_; }
    AssetsStatusView *body() const noexcept { return body_; }
    bool showsTable() const;
    QString footer() const;
    QString marketLabel() const;

signals:
    void actionRequested(const QString &key, AssetPositionAction action);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    ChromeLabel *market_;
    AssetsSearchField *search_;
    QToolButton *refresh_;
    QStackedLayout *bodyPages_;
    AssetsStatusView *body_;
    AssetsPositionsTable *table_;
    ChromeLabel *footer_;
    // The state's rows revision the table's rows were built at.
    std::optional<quint64> rowsBuiltAt_;
};

// The refresh button of the list and the account panel.
QToolButton *assetsPositionsRefreshButton(AssetsPositionsWorkspaceState &state, QWidget *parent);

} // namespace tavrin
