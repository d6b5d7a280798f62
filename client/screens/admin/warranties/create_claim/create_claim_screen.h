#pragma once
// `CreateClaimScreen`: the new-claim form as the page "/pos/warranties/claims/create". The fields
// sit in one card under the "New Claim" app bar; with desktop chrome "Submit" is in the app bar
// and the breadcrumb "Warranties" › "New Claim" runs along the bottom, otherwise a full-width
// "Create Claim" fills the bottom bar. Both are busy and disabled while saving. A create that
// answers a claim pops the page with true; a failure, or a reply without one, keeps the page.
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace tavoro {

class AppBreadcrumb;
class CreateClaimFields;
class CreateClaimFormController;
class FormPageFrame;
class PrimaryButton;

class CreateClaimScreen : public QWidget {
  Q_OBJECT
 public:
  explicit CreateClaimScreen(QWidget* parent = nullptr);

  CreateClaimFormController* controller() const { return _controller; }
  CreateClaimFields* fields() const { return _fields; }
  PrimaryButton* appBarSubmit() const;
  PrimaryButton* bottomSave() const;
  QWidget* bottomBar() const;
  AppBreadcrumb* breadcrumb() const { return _breadcrumb; }

  QCoro::Task<void> _save();

 private:
  CreateClaimFormController* _controller = nullptr;
  CreateClaimFields* _fields = nullptr;
  FormPageFrame* _frame = nullptr;
  AppBreadcrumb* _breadcrumb = nullptr;
};

}  // namespace tavoro
