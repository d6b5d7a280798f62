/*
 * Decodes the server's chat records into plain structs with two degrees of strictness. Chat items
 * and messages must carry an id, while their other fields fall back to defaults. An attachment
 * that can't be used is dropped on its own, so it never costs the message it came with.
 */
#include "screens/admin/zelka/zelka_models.h"

#include "app/helpers/app_clock.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// The required text id of a chat record.
QString zelkaRecordId(const Json& record, const char* modelName) {
  requireKey(record, "id", modelName);
  return *strictText(record, "id");
}

}  // namespace

std::optional<qint64> ZelkaAttachment::notificationId() const {
  // The type is tested first, so a reference of "42" on any other kind of attachment gives
  // nothing, though it would parse.
  if (!isNotification()) return std::nullopt;
  return integerParse(referenceId);
}

std::optional<ZelkaAttachment> ZelkaAttachment::fromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  ZelkaAttachment attachment;
  attachment.type = textOr(value, "type", QString());
  attachment.referenceId = textOr(value, "reference_id", QString());
  // A missing key was read as empty text above, so one test covers both missing and empty.
  if (attachment.type.isEmpty() || attachment.referenceId.isEmpty()) return std::nullopt;
  attachment.title = textOr(value, "title", QString());
  attachment.category = anyText(value, "category");
  return attachment;
}

QList<ZelkaAttachment> ZelkaAttachment::listFrom(const Json& value) {
  QList<ZelkaAttachment> attachments;
  if (!value.is_array()) return attachments;
  for (const Json& entry : value)
    if (auto attachment = fromJson(entry)) attachments.append(std::move(*attachment));
  return attachments;
}

ZelkaChatItem ZelkaChatItem::fromJson(const Json& value) {
  RecordScope scope(value, "ZelkaChatItem");
  ZelkaChatItem item;
  item.id = zelkaRecordId(value, "ZelkaChatItem");
  item.title = textOr(value, "title", QStringLiteral("Chat"));
  // Absence is tested apart from parsing, because value_or alone would give a missing date and an
  // unreadable one the same result.
  item.updatedAt = isAbsent(value, "updated_at") ? AppClock::now()
                                                 : lenientDate(value, "updated_at").value_or(QDateTime());
  return item;
}

ZelkaChatMessage ZelkaChatMessage::fromJson(const Json& value) {
  RecordScope scope(value, "ZelkaChatMessage");
  ZelkaChatMessage message;
  message.id = zelkaRecordId(value, "ZelkaChatMessage");
  // A missing role compares unequal and so counts as the assistant's.
  message.isUser = anyText(value, "role") == QLatin1String("user");
  message.content = textOr(value, "content", QString());
  if (const Json* attachments = fieldValue(value, "attachments")) message.attachments = ZelkaAttachment::listFrom(*attachments);
  return message;
}

}  // namespace tavoro
