#pragma once
// "Add Attendance": checks a member in by a typed member code. The code is resolved into the
// member and the subscriptions usable today, the user taps one, and the dialog shows the
// check-in or why it was refused. A centred 440 wide dialog on the full view (a click outside
// dismisses it), a pushed page elsewhere. It answers true only from "Done" after a check-in, so
// the attendance list reloads then and only then.
//
// The steps, their phases and results live in the dialog's own `MemberCheckInController`; the
// dialog only shows them. A dialog closed while a step runs drops the step's answer with its
// controller.
#include <QAbstractButton>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "screens/admin/attendance/member_check_in_controller.h"
#include "shared/models/booking_models.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

class QLabel;
class QVBoxLayout;

namespace tavoro {

class FormInput;

// One offered subscription in the plan list: the plan, the sessions, the expiry and a chevron,
// painted. Pressing it runs the check-in with the option.
class AddAttendancePlanTile : public QAbstractButton {
  Q_OBJECT
 public:
  // `index` names the tile "add_attendance_plan:<index>".
  AddAttendancePlanTile(const MemberCheckInOption& option, int index, QWidget* parent = nullptr);

  const MemberCheckInOption& option() const { return _option; }
  QString title() const { return _title; }
  QString sessionText() const { return _sessions; }
  // "Expires " and the expiry; empty without one.
  QString expiryText() const { return _expiry; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  MemberCheckInOption _option;
  QString _title;
  QString _sessions;
  QString _expiry;
  bool _hovered = false;
};

class AddAttendanceDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  static constexpr int dialogWidth = 440;

  explicit AddAttendanceDialog(QWidget* parent = nullptr);

  // True only from "Done" after a check-in; false for every other close.
  static QCoro::Task<bool> show(QWidget* context);

  MemberCheckInController* controller() const { return _controller; }
  FormInput* codeField() const { return _codeField; }
  // The tiles of the plan list shown now (none outside plan selection).
  QList<AddAttendancePlanTile*> planTiles() const;
  // The texts of the body shown now, top to bottom (titles and lines of panels and lists; not
  // the field's own).
  QStringList bodyTexts() const;

  // Enter in the field and "Continue": resolves the trimmed code; nothing when it is blank or a
  // step runs.
  void submitCode();
  // A tile: checks in with its subscription; nothing while a step runs.
  void choosePlan(const MemberCheckInOption& option);
  // "Back" and "Try again": everything but the typed code is cleared; after a frame the code is
  // selected and focused, so typing replaces it.
  void backToInput();

 private:
  static ResponsiveFormModalScaffoldOptions _scaffoldOptions();
  void _render();
  void _rebuildPhaseBody();
  void _fillFooter();
  QWidget* _makeFooterHost(int cornerRadius);
  QWidget* _planSelectionBody();
  QWidget* _statusBody(AppIcon icon, const QColor& iconColor, const QString& title, QWidget* lines);
  QWidget* _successBody();
  QWidget* _refusalBody();
  QWidget* _processingBody();
  void _applyThemeColors();

  MemberCheckInController* _controller = nullptr;
  QWidget* _body = nullptr;
  QWidget* _inputPage = nullptr;
  QLabel* _intro = nullptr;
  FormInput* _codeField = nullptr;
  QPointer<QWidget> _phaseBody;
  QPointer<QWidget> _footerHost;
  int _footerRadius = 0;
  // What is on screen, so a repeated change signal rebuilds nothing.
  std::optional<MemberCheckInPhase> _shownPhase;
  std::optional<MemberCheckInPhase> _shownFooterPhase;
};

}  // namespace tavoro
