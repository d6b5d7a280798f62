// One column of `AppDataTable`, generic over the row type, and the value its cell builder returns.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tavoro {

// What one body cell shows. The table paints it; `absorbRowTap` marks a cell that acts on its own
// (row actions, links, buttons): a click on it never opens the row and it shows the basic pointer.
struct DatatableCellContent {
  QString text;
  bool absorbRowTap = false;

  DatatableCellContent() = default;
  DatatableCellContent(QString value) : text(std::move(value)) {}  // NOLINT: a plain text cell
  DatatableCellContent(const char* value) : text(QString::fromUtf8(value)) {}  // NOLINT

  friend bool operator==(const DatatableCellContent&, const DatatableCellContent&) = default;
};

// Marks a cell as taking its own clicks (see `DatatableCellContent::absorbRowTap`).
inline DatatableCellContent DatatableAbsorbRowTap(DatatableCellContent child) {
  child.absorbRowTap = true;
  return child;
}

template <class T>
struct AppDataTableColumn {
  QString label;
  std::function<DatatableCellContent(const T&)> cellBuilder;
  // Right-aligns header and cells; a first click on its header sorts descending.
  bool numeric = false;
  // The server's sort field handed to `onSort`; none: the column does not sort.
  std::optional<QString> sortKey;
  // Overrides the first sort direction: true sorts descending first (date columns).
  std::optional<bool> descFirst;
  // Right-aligns header and cells without the numeric sort rule.
  bool alignRight = false;
  // Fixed width in logical pixels; none: flexible with weight `flex` (1 when none).
  std::optional<double> width;
  std::optional<double> flex;
};

}  // namespace tavoro
