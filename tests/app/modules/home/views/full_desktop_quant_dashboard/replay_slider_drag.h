/*
 * Moves a slider to a value by sending it a press, a move and a release, with the target pixel
 * worked out from the rectangles that the slider's own style reports.
 */
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTest>

namespace tavrin::test {

// Drags a slider's handle by mouse to the value, as a trader would.
inline void dragSlider(QSlider &slider, int value)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.subControls = QStyle::SC_All;
    const QStyle *style = slider.style();
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    const QRect groove = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
    const int span = groove.width() - handle.width();
    // The handle's centre can travel only the groove width less the handle width. With a 110 px
    // groove and a 10 px handle the span is 100, so the middle of a 0 to 100 range lands at left +
    // 5 + 50.
    const int x = groove.left() + handle.width() / 2
                  + QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), value, span);
    const QPointF to(x, handle.center().y());
    QTest::mousePress(&slider, Qt::LeftButton, {}, handle.center());
    // A move event has no button of its own, so the left one is passed as held, which makes this a
    // drag.
    QMouseEvent move(QEvent::MouseMove, to, slider.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, to.toPoint());
}

} // namespace tavrin::test
