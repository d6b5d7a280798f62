#pragma once
// The "Images" tab of a service: its pictures as square tiles in a painted icon view; editors get
// the add tile first, which uploads a picked image as the service's thumbnail.
#include <QPointer>
#include <QWidget>

namespace tavoro {

class ServiceDetailsController;

class ServiceImagesTab : public QWidget {
  Q_OBJECT
 public:
  ServiceImagesTab(ServiceDetailsController* controller, bool editor, QWidget* parent = nullptr);
  ~ServiceImagesTab() override;

 private:
  QPointer<ServiceDetailsController> _controller;
  bool _editor = false;
};

}  // namespace tavoro
