#pragma once

#include <QScrollArea>

class QLabel;

namespace tavrin {

class ProgressRing;

// The placeholder of an empty or loading list: a scrollable area (so a
// pull-to-refresh owner has something to scroll) holding, 50 scaled font
// units below its top, either a progress ring while loading or the text
// "emptyData".
class ListEmptyWidget : public QScrollArea {
    Q_OBJECT

public:
    explicit ListEmptyWidget(bool loading = false, QWidget *parent = nullptr);

    bool loading() const { return loading_; }
    // Null while loading.
    QLabel *emptyText() const { return text_; }
    // Null unless loading.
    ProgressRing *indicator() const { return ring_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    bool loading_;
    QLabel *text_ = nullptr;
    ProgressRing *ring_ = nullptr;
};

} // namespace tavrin
