// Small pieces the inventory record views share: trimmed optional texts, a bare column, the
// compact status pill of a record, whether an id taken from a route can name a record, and the
// read of one record with its failure caught.
#pragma once

#include "app/helpers/error_text.h"
#include "shared/models/json_id.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QVBoxLayout;
class QWidget;

namespace tavoro {

namespace record_view {

// The trimmed text; empty for none.
QString trimmed(const std::optional<QString>& text);
// The trimmed text; none when blank.
std::optional<QString> nonBlank(const std::optional<QString>& text);
// A vertical layout on `widget` without margins.
QVBoxLayout* column(QWidget* widget, int spacing = 0);
// The compact pill of the status label ("in_transit" reads "In Transit").
QWidget* statusPill(const std::optional<QString>& status);
// False for an id that cannot name a record: blank, or only dots (which a server would read as
// a step up the path). Such a page shows its not-found text without asking.
bool routeIdUsable(const Id& id);

// What reading one record came to: the record (none when the server has no such record), or a
// failure, which the request has already reported as it does.
template <typename T>
struct RecordRead {
  std::optional<T> record;
  bool failed = false;
};

// Awaits `request`; its exception becomes `failed`.
template <typename T>
QCoro::Task<RecordRead<T>> readRecord(QCoro::Task<std::optional<T>> request) {
  RecordRead<T> read;
  try {
    read.record = co_await std::move(request);
  } catch (...) {
    logCaught(QStringLiteral("reading a record"));
    read.failed = true;
  }
  co_return read;
}

// A read for a panel that shows its row's data until the record comes: the record replaces
// `shown`; a failure keeps the row's data and answers `failedText` (the request has reported why);
// no record answers `missingText` (none: the row's data stays without a word).
template <typename T>
std::optional<QString> takeRead(RecordRead<T> read, T& shown, const QString& failedText,
                                const std::optional<QString>& missingText = std::nullopt) {
  if (read.failed) return failedText;
  if (!read.record) return missingText;
  shown = std::move(*read.record);
  return std::nullopt;
}

}  // namespace record_view

}  // namespace tavoro
