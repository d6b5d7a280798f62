#pragma once
// The "Details" tab of a service: the service's fields in cards, edited in place by editors (role
// "admin" or "manager") through the controller; in its wide form (the page with desktop chrome)
// the picture card beside the cards from 820 px, else above them.
//
// The content is built once per shown service and then updated in place on every change of the
// controller, so an editor that is open (or whose save failed) keeps its typed text.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include "shared/models/product_models.h"

class QBoxLayout;
class QLabel;
class QScrollArea;

namespace tavoro {

class AppSwitchListTile;
class EditInPlaceDialogField;
template <typename T>
class EditInPlaceSearchPickerField;
class PullToRefresh;
class SectionCard;
class ServiceDetailsController;
struct ServiceCategoryOption;

// The service's status as a regular, filled, semi-bold pill: the exact label (Draft when none
// matches), success for Active, danger for Discontinued, info for Coming Soon, else neutral.
QWidget* serviceStatusChip(const std::optional<QString>& status, QWidget* parent = nullptr);
// "Service not found" (14 px) centred over the whole height, still scrollable for a pull.
QWidget* serviceDetailsCenteredEmptyList(const QColor& color, QWidget* parent = nullptr);
// The picture card's hint for the user kind and whether the service has a picture.
QString serviceImageHint(bool editor, bool hasImage);

class ServiceDetailsTab : public QWidget {
  Q_OBJECT
 public:
  static constexpr int besideFrom = 820;
  static constexpr int imageSide = 300;

  ServiceDetailsTab(ServiceDetailsController* controller, bool editor, bool wide, QWidget* parent = nullptr);
  ~ServiceDetailsTab() override;


  // "skeleton", "error", "empty" or "service".
  QString stateName() const { return _stateName; }
  bool isEditor() const { return _editor; }
  QScrollArea* scrollArea() const { return _scroll; }
  PullToRefresh* pullToRefresh() const { return _pull; }

  // The editors (null unless a service is shown to an editor).
  EditInPlaceDialogField* codeField() const { return _code; }
  EditInPlaceDialogField* nameField() const { return _name; }
  EditInPlaceSearchPickerField<ServiceCategoryOption>* categoryField() const { return _category; }
  EditInPlaceDialogField* priceField() const { return _price; }
  EditInPlaceDialogField* tagsField() const { return _tags; }
  EditInPlaceDialogField* descriptionField() const { return _description; }
  AppSwitchListTile* showInCounterTile() const { return _showInCounter; }
  // The picture card and its pieces (null outside the wide form).
  QWidget* imageCard() const { return _imageCard; }
  QLabel* imageHint() const { return _hint; }
  QWidget* cameraButton() const { return _camera; }
  // Whether the picture card stands left of the cards.
  bool imageBeside() const;
  // A tap on the picture: the viewer for a picture (or for a reader), else the upload for editors.
  void tapImage();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sync();
  void showView(QWidget* view, const QString& name);
  // `sample`: the skeleton's shape, read-only.
  QWidget* buildContent(const Product& service, bool sample);
  QWidget* buildBasicCard(const Product& service, bool reader);
  QWidget* buildInformationCard(const Product& service, bool reader);
  QWidget* buildTimestampsCard(const Product& service);
  QWidget* buildImageCard(const Product& service);
  // Passes the shown service and the saving flag to the editors and rows built for it.
  void update(const Product& service);
  void wireShowInCounter(bool enabled);
  void placeImageCard();
  void uploadImage();
  void clearPointers();

  QPointer<ServiceDetailsController> _ctrl;
  bool _editor = false;
  bool _wide = false;
  QString _stateName;
  QString _shownError;
  QScrollArea* _scroll = nullptr;
  PullToRefresh* _pull = nullptr;
  QBoxLayout* _columns = nullptr;
  QWidget* _timestamps = nullptr;
  QWidget* _statusSlot = nullptr;
  EditInPlaceDialogField* _code = nullptr;
  EditInPlaceDialogField* _name = nullptr;
  EditInPlaceSearchPickerField<ServiceCategoryOption>* _category = nullptr;
  EditInPlaceDialogField* _price = nullptr;
  EditInPlaceDialogField* _tags = nullptr;
  EditInPlaceDialogField* _description = nullptr;
  AppSwitchListTile* _showInCounter = nullptr;
  QLabel* _membership = nullptr;
  QWidget* _imageCard = nullptr;
  QString _imageKey;
  QLabel* _hint = nullptr;
  QWidget* _camera = nullptr;
  QWidget* _picture = nullptr;
};

}  // namespace tavoro
