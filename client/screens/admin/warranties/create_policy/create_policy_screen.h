#pragma once
// `CreatePolicyScreen`: the new-policy form as the page "/pos/warranties/policies/create". The
// fields sit in one card; with desktop chrome "Submit" is in the app bar, the pairs share rows and
// the breadcrumb "Warranties" › "New Policy" runs along the bottom; without it a full-width
// "Create Policy" fills the bottom bar and the pairs stack. Both are busy and disabled while
// saving. A create that answers a policy pops the page with true; a failure, or a reply without
// one, keeps the page. A user who may not manage policies sees it close after its first frame.
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace tavoro {

class CreatePolicyFields;
class CreatePolicyFormController;
class DetailsBreadcrumbSlot;
class FormPageFrame;
class PrimaryButton;

class CreatePolicyScreen : public QWidget {
  Q_OBJECT
 public:
  explicit CreatePolicyScreen(QWidget* parent = nullptr);

  CreatePolicyFormController* controller() const { return _controller; }
  CreatePolicyFields* fields() const { return _fields; }
  PrimaryButton* appBarSubmit() const;
  PrimaryButton* bottomSave() const;
  QWidget* bottomBar() const;
  DetailsBreadcrumbSlot* breadcrumb() const { return _breadcrumb; }

  QCoro::Task<void> _save();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _followMobile(bool mobile);

  CreatePolicyFormController* _controller = nullptr;
  CreatePolicyFields* _fields = nullptr;
  FormPageFrame* _frame = nullptr;
  DetailsBreadcrumbSlot* _breadcrumb = nullptr;
  bool _shown = false;
};

}  // namespace tavoro
