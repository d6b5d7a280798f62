#pragma once
// The content a plan's page and panel share, over their `PlanDetailsController`: a skeleton while
// the first load runs, the error with "Retry", "Plan not found", else the sections "Plan
// Information" and "Benefits" under pull-to-refresh. Editors (admins and managers) change the
// fields in place; every other role reads the same rows with "-" for a blank value. With desktop
// chrome (the page) the plan's image card comes first: beside the sections from 820 px, else
// above them.
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QStackedLayout;

namespace tavoro {

class EditInPlaceDialogField;
template <typename T>
class EditInPlacePickerField;
template <typename T>
class EditInPlaceSearchPickerField;
struct ServiceProductOption;
class PlanDetailsController;
class PullToRefresh;

struct PlanDetailsTabOptions {
  bool canEdit = false;
  bool desktopChrome = false;
  int topInset = 0;  // free room above the content (a header drawn over it)
};

class PlanDetailsTab : public QWidget {
  Q_OBJECT
 public:
  static constexpr int besideFrom = 820;

  PlanDetailsTab(PlanDetailsController* controller, PlanDetailsTabOptions options, QWidget* parent = nullptr);

  QScrollArea* scrollArea() const { return _scroll; }
  PullToRefresh* pullToRefresh() const { return _pull; }
  // "skeleton", "error", "empty" or "plan".
  QString stateName() const { return _stateName; }
  bool canEdit() const { return _options.canEdit; }

  // The editors (null before a plan is shown, or for a reader).
  EditInPlaceDialogField* nameField() const { return _name; }
  EditInPlaceSearchPickerField<ServiceProductOption>* serviceField() const { return _service; }
  EditInPlaceDialogField* priceField() const { return _price; }
  EditInPlacePickerField<QString>* billingField() const { return _billing; }
  EditInPlacePickerField<QString>* sessionLimitField() const { return _sessionLimit; }
  EditInPlaceDialogField* sessionsField() const { return _sessions; }
  EditInPlacePickerField<QString>* membershipField() const { return _membership; }
  EditInPlaceDialogField* descriptionField() const { return _description; }
  QWidget* imageCard() const { return _imageCard; }
  QLabel* imageHint() const { return _hint; }
  QWidget* cameraButton() const { return _camera; }
  // Whether the image card stands left of the sections.
  bool imageBeside() const;
  // A tap on the image: the viewer for an image, else the upload for editors.
  void tapImage();
  // Picks and uploads a new image (nothing while one uploads).
  void uploadImage();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sync();
  void show(QWidget* view, const QString& name);
  QWidget* buildContent();
  QWidget* buildInformation();
  QWidget* buildBenefits();
  QWidget* buildImageCard();
  void placeImageCard();

  QPointer<PlanDetailsController> _ctrl;
  PlanDetailsTabOptions _options;
  int _shownRevision = -1;
  bool _shownUploading = false;
  QString _stateName;
  QStackedLayout* _stack = nullptr;
  QWidget* _current = nullptr;
  QScrollArea* _scroll = nullptr;
  PullToRefresh* _pull = nullptr;
  QBoxLayout* _columns = nullptr;
  EditInPlaceDialogField* _name = nullptr;
  EditInPlaceSearchPickerField<ServiceProductOption>* _service = nullptr;
  EditInPlaceDialogField* _price = nullptr;
  EditInPlacePickerField<QString>* _billing = nullptr;
  EditInPlacePickerField<QString>* _sessionLimit = nullptr;
  EditInPlaceDialogField* _sessions = nullptr;
  EditInPlacePickerField<QString>* _membership = nullptr;
  EditInPlaceDialogField* _description = nullptr;
  QWidget* _imageCard = nullptr;
  QLabel* _hint = nullptr;
  QWidget* _camera = nullptr;
};

}  // namespace tavoro
