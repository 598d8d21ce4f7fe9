#pragma once

#include <QPointer>
#include <QWidget>

namespace tavrin {

class ElidedTextLabel;

// The body of a panel with its own header row: an optional leading button,
// the title, an optional scrolling toolbar and trailing views, over the
// body. Inside a frame that offers a title-bar scope, the title and the
// empty part of the row drag the panel and the row's end stays free for
// the frame's buttons.
class FullDesktopPanelContent : public QWidget {
    Q_OBJECT

public:
    struct Parts {
        // A source text of the desktop catalogue.
        QString title;
        QWidget *body = nullptr;
        QWidget *leading = nullptr;
        QWidget *toolbar = nullptr;
        QWidget *trailing = nullptr;
    };

    explicit FullDesktopPanelContent(Parts parts, QWidget *parent = nullptr);

    // Reads the scope of the frame the content now stands in.
    void refreshScope();
    bool hasDragRegions() const { return !titleGesture_.isNull(); }
    QWidget *titleBox() const { return titleBox_; }
    QWidget *filler() const { return filler_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    QString title_;
    QWidget *header_;
    QWidget *titleBox_;
    ElidedTextLabel *titleLabel_;
    QWidget *filler_ = nullptr;
    QWidget *reserved_;
    QPointer<QObject> titleGesture_;
    QPointer<QObject> fillerGesture_;
};

} // namespace tavrin
