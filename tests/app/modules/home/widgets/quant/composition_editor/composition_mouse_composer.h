#pragma once

#include "app/modules/home/widgets/quant/composition_editor/composition_canvas_view.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_visual_section.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <functional>

namespace tavrin::test {

// Composes on an editor's canvas with the mouse alone, as a trader does:
// drags from outputs into empty places, picks from the menus that open,
// clicks ports. `settle` lets the editor's views follow each gesture (the
// host's own way of turning the event loop).
class CompositionMouseComposer {
public:
    // The average cross a trader draws first: an EMA and an SMA of the
    // bars' close, crossing up into the entry and down into the exit.
    struct AverageCross {
        QString bars;
        QString ema;
        QString sma;
        QString up;
        QString down;
        QString entry;
        QString exit;
    };

    CompositionMouseComposer(QuantStrategyCompositionEditor &editor, std::function<void()> settle)
        : editor_(editor), settle_(std::move(settle))
    {
    }

    StrategyComposition &d() { return *editor_.controller().d(); }
    CompositionCanvasView &canvas() { return *editor_.visualSection()->canvasView(); }

    QPoint port(const QString &node, const QString &name, bool output)
    {
        const auto point = canvas().portPoint(node, name, output);
        EXPECT_TRUE(point.has_value()) << node.toStdString() << "." << name.toStdString();
        return point.value_or(QPointF()).toPoint();
    }
    QPoint at(double x, double y) { return editor_.canvas().viewPoint(QPointF(x, y)).toPoint(); }
    // Drags from an output to a point of the scene and releases there.
    void dragTo(const QString &node, const QString &output, double x, double y)
    {
        const QPoint from = port(node, output, true);
        const QPoint to = at(x, y);
        ASSERT_EQ(canvas().hitAt(to).kind, CompositionCanvasView::Hit::Kind::none);
        QTest::mousePress(&canvas(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&canvas(), (from + to) / 2);
        QTest::mouseMove(&canvas(), to);
        QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, to);
        settle_();
    }
    QMenu *menu()
    {
        waitUntil([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; });
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    void choose(const QString &key)
    {
        QMenu *shown = menu();
        ASSERT_NE(shown, nullptr) << key.toStdString();
        QAction *action = shown->findChild<QAction *>(key);
        ASSERT_NE(action, nullptr) << key.toStdString();
        QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(action).center());
        settle_();
    }
    // Adds a node of that kind at the scene point, wired from the output.
    QString addFrom(const QString &node, const QString &output, const QString &item, double x, double y)
    {
        const qsizetype before = d().nodes().size();
        dragTo(node, output, x, y);
        choose(QStringLiteral("composition-add-connected-") + item);
        EXPECT_TRUE(waitUntil([&] {
            settle_();
            return d().nodes().size() == before + 1;
        })) << item.toStdString();
        return d().nodes().last().id;
    }
    void tap(QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&canvas(), button, {}, point);
        settle_();
    }
    // Wires an output to an input by clicking one port, then the other.
    void wire(const QString &from, const QString &output, const QString &to, const QString &input)
    {
        tap(port(from, output, true));
        tap(port(to, input, false));
    }

    // On an empty composition: the bars from the library, then the cross
    // drawn from them.
    AverageCross drawAverageCross(QAbstractButton &addSource)
    {
        AverageCross cross;
        QTest::mouseClick(&addSource, Qt::LeftButton);
        settle_();
        EXPECT_EQ(d().nodes().size(), 1);
        if (d().nodes().size() != 1)
            return cross;
        cross.bars = d().nodes().first().id;
        settle_();
        cross.ema = addFrom(cross.bars, QStringLiteral("close"), QStringLiteral("ema-price"), 330, 60);
        cross.sma = addFrom(cross.bars, QStringLiteral("close"), QStringLiteral("sma-price"), 330, 330);
        cross.up = addFrom(cross.ema, QStringLiteral("value"), QStringLiteral("crossUp-a"), 600, 60);
        wire(cross.sma, QStringLiteral("value"), cross.up, QStringLiteral("b"));
        cross.down = addFrom(cross.ema, QStringLiteral("value"), QStringLiteral("crossDown-a"), 600, 330);
        wire(cross.sma, QStringLiteral("value"), cross.down, QStringLiteral("b"));
        cross.entry = addFrom(cross.up, QStringLiteral("result"), QStringLiteral("entry-condition"), 870, 60);
        cross.exit = addFrom(cross.down, QStringLiteral("result"), QStringLiteral("exit-condition"), 870, 330);
        return cross;
    }

private:
    QuantStrategyCompositionEditor &editor_;
    std::function<void()> settle_;
};

} // namespace tavrin::test
