#pragma once

#include "app/widgets/lists/unordered_list_with_widget.h"

#include <QStringList>

class QLabel;

namespace tavrin {

// A bullet list of texts in the body-medium style, each wrapped to as many
// lines as it needs with its bullet beside the first line. The texts are
// shown as plain text.
class UnorderedListWidget : public UnorderedListWithWidget {
    Q_OBJECT

public:
    explicit UnorderedListWidget(const QStringList &texts, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    QList<QLabel *> labels_;
};

} // namespace tavrin
