#pragma once

#include "app/utils/reactive/observable.h"

#include <QList>
#include <QWidget>

class QStackedLayout;

namespace tavrin {

// The choices of an image change, redrawn with the upload's busy flag:
// a spinner while an upload runs, the rows otherwise.
class UploadChoices : public QWidget {
    Q_OBJECT

public:
    // Takes the rows as its children.
    UploadChoices(const QList<QWidget *> &rows, const Observable<bool> &uploading, int rowGap,
                  QWidget *parent = nullptr);

    bool showsSpinner() const;

private:
    QStackedLayout *stack_;
    Subscription uploading_;
};

} // namespace tavrin
