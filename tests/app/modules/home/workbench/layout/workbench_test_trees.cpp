#include "workbench_test_trees.h"

#include "app/modules/home/workbench/layout/dock_node_id.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace tavrin::test {

namespace {

QString idText(const QString &id)
{
    static const QRegularExpression fresh(QStringLiteral("^dock-\\d+-\\d+$"));
    return fresh.match(id).hasMatch() ? QStringLiteral("~") : id;
}

QString describeNode(const DockNodePtr &node)
{
    if (!node)
        return QStringLiteral("none");
    if (const PanelDockNode *leaf = node->asPanel())
        return leaf->panelId();
    if (const TabDockNode *tabs = node->asTabs()) {
        QStringList items;
        for (const QString &id : tabs->panelIds())
            items.append(id == tabs->activePanelId() ? QLatin1Char('*') + id : id);
        return idText(tabs->id()) + QStringLiteral(":T[") + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    const SplitDockNode &split = *node->asSplit();
    const QString ratio = std::isfinite(split.ratio()) ? JsonNumber::fromDouble(split.ratio()).text()
                                                       : QString::number(split.ratio());
    return idText(split.id()) + QLatin1Char(':') + (split.axis() == DockAxis::horizontal ? QLatin1Char('H') : QLatin1Char('V'))
        + ratio + QLatin1Char('(') + describeNode(split.first()) + QStringLiteral(", ") + describeNode(split.second())
        + QLatin1Char(')');
}

class TreeText {
public:
    explicit TreeText(const char *text) : text_(QString::fromUtf8(text)) {}

    DockNodePtr read()
    {
        DockNodePtr node = this->node();
        skip();
        if (pos_ != text_.size())
            fail("trailing text");
        return node;
    }

private:
    [[noreturn]] void fail(const char *why)
    {
        ADD_FAILURE() << "bad test tree '" << text_.toStdString() << "' at " << pos_ << ": " << why;
        throw StateError(QStringLiteral("bad test tree"));
    }

    void skip()
    {
        while (pos_ < text_.size() && text_.at(pos_) == QLatin1Char(' '))
            ++pos_;
    }

    QString word()
    {
        skip();
        const qsizetype start = pos_;
        while (pos_ < text_.size() && !QStringLiteral(" :()[],").contains(text_.at(pos_)))
            ++pos_;
        return text_.mid(start, pos_ - start);
    }

    void expect(QChar c)
    {
        skip();
        if (pos_ >= text_.size() || text_.at(pos_) != c)
            fail("unexpected character");
        ++pos_;
    }

    bool peek(QChar c)
    {
        skip();
        return pos_ < text_.size() && text_.at(pos_) == c;
    }

    DockNodePtr node()
    {
        QString id = word();
        if (!peek(QLatin1Char(':')))
            return std::make_shared<PanelDockNode>(id);
        expect(QLatin1Char(':'));
        if (id == QLatin1String("~"))
            id = createDockNodeId();
        const QChar kind = text_.at(pos_++);
        if (kind == QLatin1Char('T')) {
            expect(QLatin1Char('['));
            QStringList tabs;
            QString active;
            while (!peek(QLatin1Char(']'))) {
                QString tab = word();
                if (tab.startsWith(QLatin1Char('*'))) {
                    tab.remove(0, 1);
                    active = tab;
                }
                tabs.append(tab);
                if (peek(QLatin1Char(',')))
                    expect(QLatin1Char(','));
            }
            expect(QLatin1Char(']'));
            return std::make_shared<TabDockNode>(id, tabs, active);
        }
        const DockAxis axis = kind == QLatin1Char('H') ? DockAxis::horizontal : DockAxis::vertical;
        bool ok = false;
        const QString number = word();
        double ratio = number.toDouble(&ok);
        if (number == QLatin1String("nan"))
            ratio = std::nan(""), ok = true;
        else if (number == QLatin1String("inf"))
            ratio = INFINITY, ok = true;
        if (!ok)
            fail("bad ratio");
        expect(QLatin1Char('('));
        DockNodePtr first = node();
        expect(QLatin1Char(','));
        DockNodePtr second = node();
        expect(QLatin1Char(')'));
        return std::make_shared<SplitDockNode>(id, axis, ratio, first, second);
    }

    QString text_;
    qsizetype pos_ = 0;
};

} // namespace

std::string describe(const DockNodePtr &tree)
{
    return describeNode(tree).toStdString();
}

DockNodePtr tree(const char *text)
{
    if (QByteArray(text) == "none")
        return nullptr;
    return TreeText(text).read();
}

QSet<QString> ids(std::initializer_list<const char *> values)
{
    QSet<QString> set;
    for (const char *value : values)
        set.insert(QString::fromUtf8(value));
    return set;
}


std::string compactMasked(const JsonValue &value)
{
    static const QRegularExpression fresh(QStringLiteral("\"dock-\\d+-\\d+\""));
    QString text = QString::fromUtf8(Json::compact(value));
    text.replace(fresh, QStringLiteral("\"~\""));
    return text.toStdString();
}

} // namespace tavrin::test
