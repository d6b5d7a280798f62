#pragma once
// The page at "/pos/bookings/policies": the store's booking rules in four cards. It owns the
// `BookingPoliciesController` (registered by type while the page lives) and starts its load after
// the first frame; the body is a spinner while loading, the load failure with "Try again", or the
// cards. Admins and managers edit and save through the save bar; every other role reads the page
// with the lock note and every control disabled. While a save runs the controls are disabled too,
// so nothing typed meanwhile is replaced by the server's answer. With desktop chrome the
// breadcrumb "Reservations" › "Policies" stands above the content.
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/bookings/policies/booking_policies_controller.h"

class QLabel;
class QStackedWidget;

namespace tavoro {

class AppBreadcrumb;
class AppIconView;
class AppSwitchListTile;
class FormInput;
class OutlineButton;
class PrimaryButton;
class SafeBottomNavigationBar;

class BookingPoliciesScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString title = QStringLiteral("Policies");
  static inline const QString subtitle = QStringLiteral("The rules your bookings are held to");
  static inline const QString loadFailedText = QStringLiteral("Could not load the booking policies.");
  static inline const QString lockNoteText = QStringLiteral("Only owners and managers can change these.");
  static inline const QString unsavedText = QStringLiteral("Unsaved changes");
  static inline const QString saveLabel = QStringLiteral("Save changes");

  explicit BookingPoliciesScreen(QWidget* parent = nullptr);
  ~BookingPoliciesScreen() override;

  BookingPoliciesController* controller() const { return _lease.get(); }
  AppSwitchListTile* switchTile(BookingPolicySwitch which) const { return _tiles[int(which)]; }
  FormInput* field(BookingPolicyField which) const { return _fields[int(which)]; }
  PrimaryButton* saveButton() const { return _saveButton; }
  QLabel* unsavedLabel() const { return _unsaved; }
  QWidget* lockNote() const { return _lockNote; }
  SafeBottomNavigationBar* saveBar() const { return _saveBar; }
  AppBreadcrumb* breadcrumb() const { return _breadcrumb; }
  OutlineButton* retryButton() const { return _retry; }
  // The body shown now: the spinner, the load failure or the form.
  QWidget* currentBody() const;
  QWidget* loadingView() const { return _loadingView; }
  QWidget* failedView() const { return _failedView; }
  QWidget* formView() const { return _formView; }

  QCoro::Task<void> save();
  QCoro::Task<void> reload();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* _buildForm();
  QWidget* _buildFailed();
  void _sync();
  void _syncForm();
  void _applyTheme();
  void _followChrome();

  Locator::Lease<BookingPoliciesController> _lease;
  QStackedWidget* _stack = nullptr;
  QWidget* _loadingView = nullptr;
  QWidget* _failedView = nullptr;
  QWidget* _formView = nullptr;
  QWidget* _holder = nullptr;
  QLabel* _failedLabel = nullptr;
  OutlineButton* _retry = nullptr;
  QWidget* _lockNote = nullptr;
  AppIconView* _lockIcon = nullptr;
  QLabel* _lockLabel = nullptr;
  std::array<AppSwitchListTile*, kBookingPolicySwitchCount> _tiles{};
  std::array<FormInput*, kBookingPolicyFieldCount> _fields{};
  SafeBottomNavigationBar* _saveBar = nullptr;
  PrimaryButton* _saveButton = nullptr;
  QLabel* _unsaved = nullptr;
  AppBreadcrumb* _breadcrumb = nullptr;
  bool _started = false;
  std::optional<bool> _editable;  // what the controls were last set to
};

}  // namespace tavoro
