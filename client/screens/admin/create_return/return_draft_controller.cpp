/*
 * Keeps the header fields and the load and submit state of a return draft, and writes the header
 * into a request body. The load and submit setters signal real changes only, while the header
 * setters signal on each call. Loads are numbered, so an answer can be matched against the latest
 * request.
 */
#include "screens/admin/create_return/return_draft_controller.h"

#include "app/helpers/app_clock.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

ReturnDraftController::ReturnDraftController(QObject* parent)
    : QObject(parent), _returnDate(AppClock::now().toLocalTime()) {}

// Clearing the date counts as picking too: the body then has no "return_date" instead of falling
// back to today.
void ReturnDraftController::updateReturnDate(std::optional<QDateTime> date) {
  _returnDate = std::move(date);
  _returnDatePicked = true;
  emit returnDateChanged(_returnDate);
}

void ReturnDraftController::updateReason(const QString& reason) {
  _reason = reason;
  emit reasonChanged(_reason);
}

void ReturnDraftController::updateNotes(const QString& notes) {
  _notes = notes;
  emit notesChanged(_notes);
}

std::optional<QString> ReturnDraftController::_returnDateValue() const {
  if (!_returnDate) return std::nullopt;
  // A picked day is the day the user saw; only the untouched start reads the company's calendar.
  if (_returnDatePicked) return _returnDate->date().toString(QStringLiteral("yyyy-MM-dd"));
  // Read at the time of the call, so an untouched draft left open past midnight sends the new day.
  return FormatHelper::companyTodayApiDate();
}

void ReturnDraftController::_setLoading(bool loading) {
  if (_loading == loading) return;
  _loading = loading;
  emit isLoadingChanged(_loading);
}

void ReturnDraftController::_setLoadError(std::optional<QString> error) {
  if (_loadError == error) return;
  _loadError = std::move(error);
  emit loadErrorChanged(_loadError);
}

void ReturnDraftController::_setSubmitting(bool submitting) {
  if (_submitting == submitting) return;
  _submitting = submitting;
  emit isSubmittingChanged(_submitting);
}

// The result stays true when the widget is gone; only the toast is skipped.
bool ReturnDraftController::_refuse(const QPointer<QWidget>& context, const std::optional<QString>& problem) {
  if (!problem) return false;
  if (context) Toaster::error(*problem);
  return true;
}

void ReturnDraftController::_putDateAndReason(Json& body) const {
  if (const std::optional<QString> day = _returnDateValue()) body["return_date"] = day->toStdString();
  body["reason"] = _reason.trimmed().toStdString();
}

void ReturnDraftController::_putNotes(Json& body) const {
  const QString notes = _notes.trimmed();
  if (!notes.isEmpty()) body["notes"] = notes.toStdString();
}

int ReturnDraftController::_beginLoad() {
  _setLoading(true);
  _setLoadError(std::nullopt);
  // With loads 1 and 2 started, the answer to 1 no longer equals _loadNumber and can be dropped.
  return ++_loadNumber;
}

}  // namespace tavoro
