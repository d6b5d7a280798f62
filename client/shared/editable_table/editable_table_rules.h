// The editable grid's rules that need no widget: how its columns share the width, how far a drag
// may resize a column, what committing a cell's text does and when the inline add row submits.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tavoro {

// A validator takes the raw text of a box and returns a message, or none when it is acceptable.
using EditableTableValidator = std::function<std::optional<QString>(const QString&)>;

class EditableTableRules {
 public:
  static constexpr double actionColumnWidth = 36;
  static constexpr double maxResizeWidth = 640;
  static constexpr double fallbackWidth = 120;
  static constexpr double rowMinHeight = 40;
  static constexpr double headerMinHeight = 40;

  struct ColumnSizing {
    std::optional<double> userWidth;  // set by a resize drag; wins over `width`
    std::optional<double> width;      // fixed width, none for a flexible column
    int flex = 1;
    double minWidth = 0;
  };

  struct Widths {
    std::vector<double> columns;  // resolved, one per column
    double action = 0;            // 0 when there is no action column
    double total = 0;             // columns plus the action column
    bool scrolls = false;         // wider than the room given: drawn at `total` and scrolled
  };

  // Shares `available` between the columns; the grid never lays out below `minTableWidth`.
  static Widths resolveWidths(const std::vector<ColumnSizing>& columns, double available,
                              double minTableWidth, bool hasActionColumn);

  // The width a resize drag starts from: the last layout's, else the user width, else the fixed
  // width, else 120.
  static double currentWidth(const ColumnSizing& column, std::optional<double> laidOut);
  // The width after a drag of `delta`, kept within [minWidth, 640].
  static double resizedWidth(double current, double delta, double minWidth);

  // What committing an edited cell does.
  struct Commit {
    enum class Kind { refused, unchanged, save } kind = Kind::unchanged;
    QString message;  // refused: the validator's message
    QString text;     // save: the trimmed text
  };
  static Commit commit(const QString& rawText, const QString& rowValue,
                       const EditableTableValidator& validator);

  // What a submit of the inline add row does. `force` is Enter in the last box; without it every
  // box must be filled (leaving a half-filled row does nothing).
  struct AddSubmit {
    enum class Kind { nothing, invalid, submit } kind = Kind::nothing;
    QStringList messages;  // invalid: one per column, empty where the box is fine
    QStringList values;    // submit: the trimmed texts, one per column
  };
  static AddSubmit addSubmit(const QStringList& rawTexts,
                             const std::vector<EditableTableValidator>& validators, bool force);

  static inline const QString requiredMessage = QStringLiteral("Required");
};

}  // namespace tavoro
