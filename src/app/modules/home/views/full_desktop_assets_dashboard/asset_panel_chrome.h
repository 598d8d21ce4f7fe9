#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QScrollArea;

namespace tavrin {

class ChromeLabel;
class ChromeNumber;

// Takes a view out of its panel at once and deletes it once the event that
// replaced it has returned: a scheme switch restyles every widget in turn
// and must not meet one freed under it.
void discardAssetsView(QWidget *view);

// The bar above the assets destination's body: its section names as tabs,
// the selected one filled green; tapping a tab reports its source name.
class AssetsSectionBar : public QWidget {
    Q_OBJECT

public:
    AssetsSectionBar(QStringList sections, QString selected, std::function<void(const QString &)> onSelect,
                     QWidget *parent = nullptr);

    void setSelected(const QString &selected);
    const QString &selected() const noexcept { return selected_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();

    QStringList sections_;
    QString selected_;
    std::function<void(const QString &)> onSelect_;
    QScrollArea *scroll_;
    QWidget *strip_ = nullptr;
};

// The frame of one asset panel: a one-line bold title over a divider,
// the content filling the rest.
class AssetPanelSurface : public QWidget {
    Q_OBJECT

public:
    AssetPanelSurface(const QString &title, QWidget *content, QWidget *parent = nullptr);

    QWidget *content() const noexcept { return content_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *content_;
};

// "入金", "出金" and "划转" as three equal tiles; a tile reports its action
// name to the handler.
class AssetsQuickActions : public QWidget {
    Q_OBJECT

public:
    explicit AssetsQuickActions(std::function<void(const QString &)> onAction, QWidget *parent = nullptr);
};

// A label above an animated value and an optional detail; below 56 px of
// height its texts shrink.
class AssetsMetric : public QWidget {
    Q_OBJECT

public:
    static constexpr int compactBelow = 56;

    AssetsMetric(QString label, bool emphasised, QWidget *parent = nullptr);

    void setValue(const QString &value, const std::optional<QString> &detail, bool positive);
    bool isCompact() const noexcept { return compact_; }
    QString valueText() const;
    QString detailText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void build();
    std::optional<QColor> valueColor() const;

    QString label_;
    bool emphasised_;
    bool compact_ = false;
    bool positive_ = true;
    QString value_;
    std::optional<QString> detail_;
    ChromeLabel *labelView_ = nullptr;
    ChromeNumber *valueView_ = nullptr;
    ChromeLabel *detailView_ = nullptr;
};

// A rounded tile with a label above a bold value; compact below 66 px.
class AssetsSmallMetric : public QWidget {
    Q_OBJECT

public:
    static constexpr int compactBelow = 66;

    explicit AssetsSmallMetric(QString label, QWidget *parent = nullptr);

    void setValue(const QString &value);
    bool isCompact() const noexcept { return compact_; }
    QString valueText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void build();
    QMargins margins() const;

    QString label_;
    QString value_;
    bool compact_ = false;
    ChromeLabel *labelView_ = nullptr;
    ChromeNumber *valueView_ = nullptr;
};

// A label at the left and a value at the right of a row of fixed height.
class AssetsInfoRow : public QWidget {
    Q_OBJECT

public:
    AssetsInfoRow(QString label, bool translateLabel, QWidget *parent = nullptr);

    void setRow(const QString &label, const QString &value, bool highlighted);
    void setRowHeight(int height, bool compact);
    QString valueText() const;
    QString labelText() const;
    bool isCompact() const noexcept { return compact_; }

private:
    void build();

    bool translateLabel_;
    QString label_;
    QString value_;
    bool highlighted_ = false;
    bool compact_ = false;
    ChromeLabel *labelView_ = nullptr;
    ChromeLabel *valueView_ = nullptr;
};

} // namespace tavrin
