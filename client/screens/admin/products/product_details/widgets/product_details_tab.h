#pragma once
// The Details tab of the product page: the loaded product of the page's controller in titled
// cards ("Basic Information", "Catalog Information", "Orvel" while the store is linked, the phone's
// "Description", the times), and, with desktop chrome, the photo card: beside the cards from 820 px
// of tab width, centred above them below it. Admins and managers edit every row in place; each
// change is one PATCH with a one-key body through the controller (the Orvel rows through its
// listing writes), and while any of those runs every edit control is disabled. Other roles read
// the same rows as text (the switches and pickers shown disabled).
//
// Precedence: the skeleton while the first load runs, then the error block with "Retry" (also over
// a product already shown), then "Product not found", then the content under pull-to-refresh.
//
// The editors are kept while the content keeps its shape and only given new parameters, so an
// editor whose save runs, fails or is refused stays open.
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/json.h"
#include "widgets/shared/status_pill.h"

class QBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavoro {

class AppSwitch;
class EditInPlaceDialogField;
class ProductDetailsController;
struct OrvelHobby;
struct ProductBrandOption;
struct ProductCategoryOption;
struct ProductStockLocationOption;
template <typename T>
class EditInPlacePickerField;
template <typename T>
class EditInPlaceSearchPickerField;

// The compact pill of a status text: the trimmed text, "Draft" when it is blank or absent.
class ProductDetailsStatusChip : public StatusPill {
  Q_OBJECT
 public:
  explicit ProductDetailsStatusChip(const std::optional<QString>& status, QWidget* parent = nullptr);
};

// "Product not found" in `color`, centred (180 px high).
QWidget* productDetailsEmptyState(const QColor& color, QWidget* parent = nullptr);

class ProductDetailsTab : public QWidget {
  Q_OBJECT
 public:
  static constexpr int sideBySideWidth = 820;

  enum class Shown { skeleton, error, empty, content };

  explicit ProductDetailsTab(ProductDetailsController* controller, QWidget* parent = nullptr);
  ~ProductDetailsTab() override;

  Shown shown() const { return _shown; }
  // Admins and managers, while no field, listing, hobby or condition save runs.
  bool editingEnabled() const;
  bool canManage() const { return _canManage; }
  bool usesDesktopChrome() const { return _desktop; }
  // With desktop chrome: the photo card sits to the left of the cards (else above them).
  bool photoBesideCards() const;
  QWidget* photoCard() const { return _photoCard; }

  // Editors (null when not shown).
  EditInPlaceDialogField* codeField() const { return _code; }
  EditInPlaceDialogField* nameField() const { return _name; }
  EditInPlaceDialogField* tagsField() const { return _tags; }
  EditInPlaceDialogField* descriptionField() const { return _description; }
  EditInPlaceSearchPickerField<ProductCategoryOption>* categoryField() const { return _category; }
  EditInPlaceSearchPickerField<ProductBrandOption>* brandField() const { return _brand; }
  EditInPlaceSearchPickerField<ProductStockLocationOption>* shelfField() const { return _shelf; }
  AppSwitch* madeToOrderSwitch() const { return _madeToOrder; }
  AppSwitch* shopSwitch() const { return _shop; }
  EditInPlacePickerField<OrvelHobby>* hobbyField() const { return _hobby; }
  EditInPlacePickerField<QString>* conditionField() const { return _condition; }

 public slots:
  // Rebuilds from the controller's state (at most once per turn of the event loop).
  void scheduleSync();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sync();
  void buildContent();
  void updateEditors();
  void rebuildReadOnly();
  void rebuildPhotoCard();
  void placePhoto();
  void clearContent();
  QWidget* buildCards(bool editable, bool skeleton);
  void onPhotoTapped();
  void refreshDetails();
  // The shape the content was built for; a change builds it anew.
  struct Shape {
    bool editable = false;
    bool desktop = false;
    bool orvel = false;
    bool operator==(const Shape&) const = default;
  };

  QPointer<ProductDetailsController> _ctrl;
  bool _canManage = false;
  bool _desktop = false;
  bool _syncQueued = false;
  bool _productDirty = false;
  Shown _shown = Shown::empty;
  std::optional<Shape> _shape;
  QColor _accent;
  QColor _text;
  QColor _muted;

  QVBoxLayout* _column = nullptr;
  QWidget* _state = nullptr;         // skeleton, error or empty block
  QScrollArea* _scroll = nullptr;    // the content
  QBoxLayout* _contentLayout = nullptr;
  QWidget* _cardsColumn = nullptr;
  QWidget* _photoCard = nullptr;
  QWidget* _photoSlot = nullptr;
  QWidget* _statusSlot = nullptr;
  QLabel* _createdAt = nullptr;
  QLabel* _updatedAt = nullptr;

  EditInPlaceDialogField* _code = nullptr;
  EditInPlaceDialogField* _name = nullptr;
  EditInPlaceDialogField* _tags = nullptr;
  EditInPlaceDialogField* _description = nullptr;
  EditInPlaceSearchPickerField<ProductCategoryOption>* _category = nullptr;
  EditInPlaceSearchPickerField<ProductBrandOption>* _brand = nullptr;
  EditInPlaceSearchPickerField<ProductStockLocationOption>* _shelf = nullptr;
  AppSwitch* _madeToOrder = nullptr;
  QLabel* _madeToOrderText = nullptr;
  AppSwitch* _shop = nullptr;
  QLabel* _shopText = nullptr;
  EditInPlacePickerField<OrvelHobby>* _hobby = nullptr;
  EditInPlacePickerField<QString>* _condition = nullptr;
};

}  // namespace tavoro
