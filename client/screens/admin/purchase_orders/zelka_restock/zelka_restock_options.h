#pragma once
// The limits the user may give the assistant before it drafts a purchase order, read from the
// options form's texts, and the request body made of them. Every limit is optional; a hint is
// never a value.
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/json_fwd.h"
#include "shared/models/json_rules.h"

class QWidget;

namespace tavoro {

// The trimmed text as an integer; none when blank or not an integer ("7.5" gives none).
std::optional<qint64> _intOf(const QString& text);

struct ZelkaRestockOptions {
  std::optional<JsonNumber> maxBudget;
  std::optional<qint64> coverageDays;
  std::optional<qint64> lookbackDays;
  std::optional<QString> instructions;  // never blank when set

  // The options the form's four texts give: the budget trimmed and read as a number (an
  // integer stays one, a decimal is rounded to cents), the days through `_intOf`, the
  // instructions trimmed; a blank or unreadable text gives none.
  static ZelkaRestockOptions fromTexts(const QString& budget, const QString& coverage, const QString& lookback,
                                       const QString& instructions);
  // Only what is set, in the order "max_budget", "coverage_days", "lookback_days",
  // "instructions"; {} for a blank form.
  Json toPayload() const;
  // The options form; the options on "Analyze", none when cancelled or dismissed.
  static QCoro::Task<std::optional<ZelkaRestockOptions>> ask(QWidget* context);
};

// The form's messages for a text that is typed but cannot be sent (none for a blank or readable
// one): the form keeps it and says so rather than leaving it out of the request.
std::optional<QString> zelkaBudgetError(const QString& text);
std::optional<QString> zelkaDaysError(const QString& text);

}  // namespace tavoro
