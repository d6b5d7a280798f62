#pragma once
// `CreateRegistrationScreen`: a warranty item typed by hand, the page
// "/pos/warranties/registrations/create" (reached by its address only). App bar: back, "New
// Warranty Item", the assistant; the two cards of fields and "Create Warranty Item" (busy and
// disabled while saving) scroll; the breadcrumb "Warranties" › "New Warranty Item" runs along
// the bottom. A create that answers a warranty item pops the page with true; a failure, or a
// reply without one, keeps the page with everything entered.
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace tavoro {

class AppBreadcrumb;
class CreateRegistrationFields;
class CreateRegistrationFormController;
class PrimaryButton;

class CreateRegistrationScreen : public QWidget {
  Q_OBJECT
 public:
  explicit CreateRegistrationScreen(QWidget* parent = nullptr);

  CreateRegistrationFormController* controller() const { return _controller; }
  CreateRegistrationFields* fields() const { return _fields; }
  PrimaryButton* createButton() const { return _create; }
  AppBreadcrumb* breadcrumb() const { return _breadcrumb; }

  QCoro::Task<void> _save();

 private:
  CreateRegistrationFormController* _controller = nullptr;
  CreateRegistrationFields* _fields = nullptr;
  PrimaryButton* _create = nullptr;
  AppBreadcrumb* _breadcrumb = nullptr;
};

}  // namespace tavoro
