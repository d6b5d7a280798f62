/*
 * Computes table column widths and decides what an edited cell or a new row should lead to. Every
 * function works from its arguments alone and returns a result for the caller to act on.
 * Validators receive the text as typed, while the values handed back for saving are trimmed.
 */
#include "shared/editable_table/editable_table_rules.h"

#include <algorithm>

namespace tavoro {

EditableTableRules::Widths EditableTableRules::resolveWidths(const std::vector<ColumnSizing>& columns,
                                                             double available, double minTableWidth,
                                                             bool hasActionColumn) {
  Widths out;
  out.action = hasActionColumn ? actionColumnWidth : 0;
  const double target = std::max(minTableWidth, available);
  const double toShare = std::max(0.0, target - out.action);

  double fixed = 0;
  int flexSum = 0;
  for (const auto& column : columns) {
    // A width set by the user wins over the column's own; a column with neither shares the free
    // space.
    if (auto w = column.userWidth ? column.userWidth : column.width) {
      fixed += *w;
    } else {
      flexSum += column.flex;
    }
  }
  const double free = std::max(0.0, toShare - fixed);

  out.columns.reserve(columns.size());
  for (const auto& column : columns) {
    double width;
    if (auto w = column.userWidth ? column.userWidth : column.width) {
      width = *w;
    } else {
      // Flexible columns split what the fixed ones leave: with 600 free and flex 1 and 2 they get
      // 200 and 400. Raising one to its minimum takes nothing from the others, so the total can
      // grow past the target.
      width = flexSum > 0 ? free * column.flex / flexSum : free / static_cast<double>(columns.size());
      width = std::max(width, column.minWidth);
    }
    out.columns.push_back(width);
    out.total += width;
  }
  out.total += out.action;
  // The half pixel of slack keeps rounding in the shares from turning on scrolling.
  out.scrolls = out.total > available + 0.5;
  return out;
}

double EditableTableRules::currentWidth(const ColumnSizing& column, std::optional<double> laidOut) {
  if (laidOut) return *laidOut;
  if (column.userWidth) return *column.userWidth;
  if (column.width) return *column.width;
  return fallbackWidth;
}

double EditableTableRules::resizedWidth(double current, double delta, double minWidth) {
  // A column whose minimum exceeds the cap keeps the minimum.
  return std::max(minWidth, std::min(current + delta, maxResizeWidth));
}

EditableTableRules::Commit EditableTableRules::commit(const QString& rawText, const QString& rowValue,
                                                      const EditableTableValidator& validator) {
  if (validator) {
    // Validation precedes the comparison, so text that is unchanged but invalid is still refused.
    if (auto message = validator(rawText)) return {Commit::Kind::refused, *message, {}};
  }
  const QString trimmed = rawText.trimmed();
  if (trimmed == rowValue.trimmed()) return {Commit::Kind::unchanged, {}, {}};
  return {Commit::Kind::save, {}, trimmed};
}

EditableTableRules::AddSubmit EditableTableRules::addSubmit(
    const QStringList& rawTexts, const std::vector<EditableTableValidator>& validators, bool force) {
  QStringList values;
  bool anyFilled = false;
  bool allFilled = true;
  for (const auto& text : rawTexts) {
    values << text.trimmed();
    if (values.back().isEmpty()) {
      allFilled = false;
    } else {
      anyFilled = true;
    }
  }
  // A wholly blank row stops here even when forced; a partly filled one goes on only with force.
  if (!anyFilled || (!force && !allFilled)) return {};

  QStringList messages;
  bool failed = false;
  for (qsizetype i = 0; i < rawTexts.size(); ++i) {
    const auto& validator = i < static_cast<qsizetype>(validators.size()) ? validators[size_t(i)]
                                                                          : EditableTableValidator{};
    QString message;
    if (validator) {
      // A column's validator decides about empty text itself; the required message is for columns
      // without one.
      message = validator(rawTexts[i]).value_or(QString());
    } else if (values[i].isEmpty()) {
      message = requiredMessage;
    }
    failed = failed || !message.isEmpty();
    // Each cell adds one entry, empty when it passes, so messages line up with the columns.
    // Forcing "Tea" and a blank without validators gives an empty message, then the required one.
    messages << message;
  }
  if (failed) return {AddSubmit::Kind::invalid, messages, {}};
  return {AddSubmit::Kind::submit, {}, values};
}

}  // namespace tavoro
