#pragma once

#include "app/quant/presentation/controllers/import_calendar_model.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace tavrin {

// The month calendar of the broker import: UTC days, Monday first, no day
// after today. It answers a day (a tap on an enabled day, or "今天") or
// nothing (the close button) through answered().
class ImportCalendar : public QWidget {
    Q_OBJECT

public:
    ImportCalendar(QDate initial, QDate today, QWidget *parent = nullptr);

    const ImportCalendarModel &model() const { return model_; }
    void move(int delta);
    void showMonth(int year, int month);

signals:
    void answered(std::optional<QDate> day);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild();

    ImportCalendarModel model_;
    QWidget *content_ = nullptr;
};

// Opens the calendar at the date over the context's window (a tap on the
// barrier closes it); the picked day, or none.
QCoro::Task<std::optional<QDate>> pickImportDate(QWidget *context, QDate initial);

} // namespace tavrin
