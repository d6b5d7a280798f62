#pragma once
// What the new-policy page and dialog share: the typed texts, the three chosen words, the default
// flag, the field checks, the request body and the one create request. The views hand over what
// was typed and picked; only this controller calls `WarrantiesApi`.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "shared/models/json.h"

namespace tavoro {

class CreatePolicyFormController : public QObject {
  Q_OBJECT
 public:
  explicit CreatePolicyFormController(QObject* parent = nullptr);

  bool isSaving() const { return _saving; }
  // The server took a create whose answer held no policy: the form is done and sends nothing
  // more; the open list has been read again to show it.
  bool isRecorded() const { return _recorded; }
  const QString& name() const { return _name; }
  const QString& durationValue() const { return _durationValue; }
  const QString& notes() const { return _notes; }
  // The chosen words; none only when a view was told to clear one (the pickers cannot).
  const std::optional<QString>& durationUnit() const { return _durationUnit; }
  const std::optional<QString>& coverageType() const { return _coverageType; }
  const std::optional<QString>& status() const { return _status; }
  bool isDefault() const { return _isDefault; }

  void setName(const QString& text) { _name = text; }
  void setDurationValue(const QString& text) { _durationValue = text; }
  void setNotes(const QString& text) { _notes = text; }
  void setDurationUnit(const std::optional<QString>& word) { _durationUnit = word; }
  void setCoverageType(const std::optional<QString>& word) { _coverageType = word; }
  void setStatus(const std::optional<QString>& word) { _status = word; }
  void setDefault(bool on);

  // The words each choice offers, in their order.
  static QStringList durationUnitWords();
  static QStringList coverageTypeWords();
  static QStringList statusWords();

  // "Name is required" for a name of blanks.
  static std::optional<QString> validateName(const QString& text);
  // "Duration is required" for blanks, "Enter a valid number" unless a whole number of at least 1.
  static std::optional<QString> validateDuration(const QString& text);
  // The trimmed text as a whole number of at least 1; none otherwise.
  static std::optional<qint64> parseDuration(const QString& text);
  // The switch row's title for the flag.
  static QString defaultTitle(bool isDefault);

  // The create body of the values now: "name", "duration_value", "duration_unit",
  // "coverage_type", "status", "is_default" in that order, then "notes" trimmed when not blank.
  // None when the duration does not read as a whole number of at least 1 or a choice is empty.
  std::optional<Json> body() const;

  // The create with the values now. None when a create already runs or has been taken, or the
  // values make no body (nothing sent), the request failed (toasted, values kept) or the reply
  // held no policy (`isRecorded`); the created policy otherwise. A create that may have been
  // recorded (no answer came back) keeps every value and stays saving until the open policies
  // list has been read again. The caller has validated the form.
  QCoro::Task<std::optional<WarrantyPolicy>> save(QPointer<QObject> context);

 signals:
  void savingChanged(bool saving);
  void defaultChanged(bool isDefault);

 private:
  bool _saving = false;
  bool _recorded = false;
  QString _name;
  QString _durationValue;
  QString _notes;
  std::optional<QString> _durationUnit;
  std::optional<QString> _coverageType;
  std::optional<QString> _status;
  bool _isDefault = false;
};

}  // namespace tavoro
