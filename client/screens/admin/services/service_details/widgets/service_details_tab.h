#pragma once
// The "Details" tab of a service: the service's fields in cards, edited in place by editors (role
// "admin" or "manager") through the controller; in its wide form (the page with desktop chrome)
// the picture card beside the cards from 820 px, else above them.
#include <QPointer>
#include <QWidget>

namespace tavoro {

class ServiceDetailsController;

class ServiceDetailsTab : public QWidget {
  Q_OBJECT
 public:
  ServiceDetailsTab(ServiceDetailsController* controller, bool editor, bool wide, QWidget* parent = nullptr);
  ~ServiceDetailsTab() override;

 private:
  QPointer<ServiceDetailsController> _controller;
  bool _editor = false;
  bool _wide = false;
};

}  // namespace tavoro
