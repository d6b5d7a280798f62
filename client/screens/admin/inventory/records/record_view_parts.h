// Small pieces the movement and transfer views share: trimmed optional texts, a bare column, the
// compact status pill of a record, and whether an id taken from a route can name a record.
#pragma once

#include "shared/models/json_id.h"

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

}  // namespace record_view

}  // namespace tavoro
