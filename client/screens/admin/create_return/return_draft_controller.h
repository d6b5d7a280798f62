#pragma once
// What both return drafts share: the header (return date, reason, notes), the load and submit
// flags, the load error, and the one create request at a time. Each observed field has its own
// signal; a change to a draft line in place signals the list (`draftLinesChanged`).
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/returns_common/returns_api_core.h"
#include "shared/models/json.h"

namespace tavoro {

class ReturnDraftController : public QObject {
  Q_OBJECT
 public:
  static inline const QString kSellable = QStringLiteral("Sellable");
  static inline const QString kNoItems = QStringLiteral("Add at least one item to return");
  static inline const QString kReasonRequired = QStringLiteral("Reason is required");
  static inline const QString kConditionRequired = QStringLiteral("Set a condition for each returned item");

  // The return date starts as the present instant.
  explicit ReturnDraftController(QObject* parent = nullptr);

  bool isLoading() const { return _loading; }
  bool isSubmitting() const { return _submitting; }
  const std::optional<QString>& loadError() const { return _loadError; }
  const QString& reason() const { return _reason; }
  const QString& notes() const { return _notes; }
  const std::optional<QDateTime>& returnDate() const { return _returnDate; }

  // Stored as given (the panel trims reason and notes). A date given here is a picked day.
  void updateReturnDate(std::optional<QDateTime> date);
  void updateReason(const QString& reason);
  void updateNotes(const QString& notes);

  // The last source asked for, loaded again (the source panel's "Retry" after a failed load);
  // nothing when none was asked for.
  virtual QCoro::Task<void> retryLoad(QPointer<QWidget> context) = 0;

  // "return_date" as sent: the picked day as shown ("yyyy-MM-dd" of the value's own date), or
  // today in company time while the start value stands; none once the date was cleared.
  std::optional<QString> _returnDateValue() const;

 signals:
  void isLoadingChanged(bool loading);
  void isSubmittingChanged(bool submitting);
  void loadErrorChanged(const std::optional<QString>& error);
  void draftLinesChanged();
  void reasonChanged(const QString& reason);
  void notesChanged(const QString& notes);
  void returnDateChanged(const std::optional<QDateTime>& date);

 protected:
  void _setLoading(bool loading);
  void _setLoadError(std::optional<QString> error);
  void _setSubmitting(bool submitting);
  // The error toast of a failed check (while `context` lives); true when there was one.
  static bool _refuse(const QPointer<QWidget>& context, const std::optional<QString>& problem);
  // "return_date" (when set) and the trimmed "reason".
  void _putDateAndReason(Json& body) const;
  // The trimmed "notes" when not blank.
  void _putNotes(Json& body) const;

  // Starts a source load and gives its number; a load answer whose number is no longer the
  // latest was overtaken by a newer choice and is dropped.
  int _beginLoad();
  bool _isLatestLoad(int load) const { return load == _loadNumber; }

  // Posts `body` with `create` while the submitting flag is on; the flag is off again however the
  // request ends, and a failure passes on to the caller. A create that went out without an answer
  // back may have been made: the source is read again (the draft kept) before the flag goes off,
  // so the same submit is offered again only over what the server now holds.
  template <typename T>
  QCoro::Task<ReturnWrite<T>> _send(QPointer<QWidget> context, Json body,
                                    QCoro::Task<ReturnWrite<T>> (*create)(QPointer<QObject>, Json)) {
    QPointer<ReturnDraftController> self{this};
    _setSubmitting(true);
    ReturnWrite<T> answer;
    std::exception_ptr failure;
    bool outcomeUnknown = false;
    try {
      answer = co_await create(QPointer<QObject>(context.data()), std::move(body));
    } catch (const OutcomeUnknown&) {
      failure = std::current_exception();
      outcomeUnknown = true;
    } catch (...) {
      failure = std::current_exception();
    }
    if (self && outcomeUnknown) co_await _readSourceAgain(context);
    if (self) _setSubmitting(false);
    if (failure) std::rethrow_exception(failure);
    co_return answer;
  }
  // The chosen source read again, the draft and header kept; a failed read keeps the source shown.
  virtual QCoro::Task<void> _readSourceAgain(QPointer<QWidget> context) = 0;

 private:
  bool _loading = false;
  bool _submitting = false;
  std::optional<QString> _loadError;
  QString _reason;
  QString _notes;
  std::optional<QDateTime> _returnDate;
  bool _returnDatePicked = false;
  int _loadNumber = 0;
};

}  // namespace tavoro
