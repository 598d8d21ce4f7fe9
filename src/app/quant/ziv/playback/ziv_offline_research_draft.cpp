/*
 * Holds the fixed texts of the research draft, computes its dialog height, and splits a save in
 * two around the actual write. begin takes a snapshot of revisions and JSON without touching the
 * document; the caller stores that JSON and then passes the same snapshot to finish, which marks
 * as saved only what the snapshot covers.
 */
#include "app/quant/ziv/playback/ziv_offline_research_draft.h"

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"

#include <algorithm>

namespace tavrin {

using namespace Qt::StringLiterals;

const QString ZivOfflineResearchDraft::storageKey = u"full_desktop_offline_research_draft_v1"_s;
const QStringList ZivOfflineResearchDraft::stages = {u"可视化"_s,   u"代码"_s,     u"指标设置"_s, u"回测配置"_s,
                                                      u"回测结果"_s, u"参数优化"_s, u"数据管理"_s};
const QString ZivOfflineResearchDraft::dataStage = u"数据管理"_s;
const QString ZivOfflineResearchDraft::backtestStage = u"回测配置"_s;

int ZivOfflineResearchDraft::bodyHeight(int windowHeight)
{
    // A window of 800 gives 590, one of 400 gives 220 and one of 1000 gives 720.
    return std::clamp(windowHeight - 210, 220, 720);
}

ZivOfflineResearchDraft::Save ZivOfflineResearchDraft::begin(const VisualStrategyDocument &document)
{
    Save save;
    save.revision = document.revision();
    save.composition = document.composition();
    if (save.composition)
        save.compositionRevision = save.composition->revision();
    save.json = document.toJson();
    // The composition is not marked saved until finish, so the stored JSON has to be given the new
    // saved revision here.
    if (save.composition) {
        JsonObject composition = save.json.value(u"composition").toObject();
        composition.insert(u"savedRevision"_s, *save.compositionRevision);
        save.json.insert(u"composition"_s, composition);
    }
    return save;
}

void ZivOfflineResearchDraft::finish(VisualStrategyDocument &document, const Save &save)
{
    document.markSaved(save.revision);
    StrategyComposition *composition = document.composition();
    // The noted pointer is only compared, never dereferenced, since the document may hold another
    // composition by now. If revision 7 was noted and an edit made it 8 during the write, the
    // composition stays unsaved.
    if (composition && composition == save.composition && composition->revision() == save.compositionRevision)
        composition->markSaved();
}

} // namespace tavrin
