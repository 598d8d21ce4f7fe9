/*
 * Builds the select list of the unread queries and turns their rows back into results. Both halves
 * share the two prefixes below, so a result row can be split into its record and snapshot parts.
 * The column names come from default-built rows, not from a list kept here.
 */
#include "app/data/chat_store/select_msg_unread_by_user_id_result.h"

#include "app/data/chat_store/chat_store_access.h"

namespace tavrin {
namespace {

const QString recordPart = QStringLiteral("nested_0");
const QString snapPart = QStringLiteral("nested_1");

} // namespace

QString SelectMsgUnreadByUserIdResult::selectList()
{
    // A default row gives every column of its table, in table order.
    return QStringLiteral("COUNT(chatRecord.id) AS unReadCount, ")
        + nestedSelectList(ChatStoreAccess::chatRecord, recordPart, ChatRecordData{}.toCompanion().columns())
        + QStringLiteral(", ")
        + nestedSelectList(ChatStoreAccess::chatSnapInfo, snapPart, ChatSnapInfoData{}.toCompanion().columns());
}

SelectMsgUnreadByUserIdResult SelectMsgUnreadByUserIdResult::fromRow(const SqlColumns &row)
{
    SelectMsgUnreadByUserIdResult result;
    result.unReadCount = SqlRowReader(row).integer(QStringLiteral("unReadCount"));
    // A NULL in the record part gives a default record, whereas a NULL in the snapshot part leaves
    // chatSnapInfo unset.
    result.chatRecord = ChatRecordData::fromRow(nestedColumns(row, recordPart).value_or(SqlColumns{}));
    if (const std::optional<SqlColumns> snap = nestedColumns(row, snapPart))
        result.chatSnapInfo = ChatSnapInfoData::fromRow(*snap);
    return result;
}

} // namespace tavrin
