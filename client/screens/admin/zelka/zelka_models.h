#pragma once
// The assistant's chat records as the server sends them. Keys are snake_case except "aiMessage".
//
//   chat item  {"id": text, "title": text|null, "updated_at": ISO time}
//   message    {"id": text, "role": "user"|"model"|..., "content": text|null, "attachments": [...]}
//   attachment {"type", "reference_id", "title"?, "category"?}   (any scalars, read as text)
//
// A chat item or message whose "id" is missing or no text fails its decoding with JsonTypeError,
// and with it the whole list or chat it came in.
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "shared/models/json.h"

namespace tavoro {

struct ZelkaAttachment {
  QString type;
  QString referenceId;
  QString title;
  std::optional<QString> category;

  bool isNotification() const { return type == QLatin1String("notification"); }
  // The notice's id for a notification attachment whose reference parses as an integer.
  std::optional<qint64> notificationId() const;

  // Nothing for a value that is no object or lacks a non-empty "type" or "reference_id".
  static std::optional<ZelkaAttachment> fromJson(const Json& value);
  // The attachments of a list in order, the undecodable entries dropped; empty for a non-list.
  static QList<ZelkaAttachment> listFrom(const Json& value);
};

struct ZelkaChatItem {
  QString id;
  QString title;        // "Chat" when the server has none
  // A zoneless time is local time; missing: the present time; there but unreadable: not known
  // (invalid, shown as "N/A"), never the present time.
  QDateTime updatedAt;

  static ZelkaChatItem fromJson(const Json& value);
};

struct ZelkaChatMessage {
  QString id;
  bool isUser = false;  // "role" is "user"; every other role is the assistant's
  QString content;
  QList<ZelkaAttachment> attachments;

  static ZelkaChatMessage fromJson(const Json& value);
};

// A created chat: its id and the assistant's reply.
struct ZelkaChatResult {
  QString id;
  QString content;
};

}  // namespace tavoro
