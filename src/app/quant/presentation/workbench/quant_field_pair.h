#pragma once

#include <QWidget>

class QBoxLayout;

namespace tavrin {

class QuantWorkbenchField;

// Two labelled fields side by side, each on half the width, while each
// half holds its label whole; in a narrower place the second goes below
// the first and both take the whole width, so that no label is cut.
class QuantFieldPair final : public QWidget {
public:
    QuantFieldPair(QuantWorkbenchField *first, QuantWorkbenchField *second, int spacing, QWidget *parent = nullptr);

    bool sideBySide() const noexcept { return sideBySide_; }
    // Whether both labels read whole at that width side by side.
    bool fitsSideBySide(int width) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void arrange(int width);

    QuantWorkbenchField *first_;
    QuantWorkbenchField *second_;
    QBoxLayout *box_;
    int spacing_;
    bool sideBySide_ = true;
};

} // namespace tavrin
