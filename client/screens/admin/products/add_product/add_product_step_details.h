#pragma once
// The wizard's first step: the product's basic information (name, code, category, brand, shelf,
// tags, description, made to order). `submit` creates the product when the wizard has none yet,
// or updates the one it has, and yields the saved product. Every edit is written into the
// wizard's summary. Categories, brands and shelves can be added on the spot ("+").
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/products/product_option_models.h"
#include "shared/models/json.h"
#include "shared/models/product_models.h"

class QStackedWidget;

namespace tavoro {

class AddProductController;
class AddProductSummaryModel;
class AppSwitch;
class FormInput;
class FormTagsField;
class PrimaryButton;
template <typename T>
class FormSearchPickerField;

class AddProductStepDetails : public QWidget {
  Q_OBJECT
 public:
  AddProductStepDetails(AddProductSummaryModel* model, std::optional<Product> product,
                        AddProductController* controller = nullptr, QWidget* parent = nullptr);
  ~AddProductStepDetails() override;

  // Validates and saves; the saved product, or none when nothing was saved (invalid form, a
  // submit already running, lookups still loading, a refused update, a reply without product).
  // A refused create is passed on to the caller.
  QCoro::Task<std::optional<Product>> submit();

  // The pickers' change actions (what a pick does): store the choice and update the summary.
  void chooseCategory(const std::optional<ProductCategoryOption>& option);
  void chooseBrand(const std::optional<ProductBrandOption>& option);
  void chooseShelf(const std::optional<ProductStockLocationOption>& option);

  // The quick adds behind the "+" buttons.
  QCoro::Task<void> addCategory();
  QCoro::Task<void> addBrand();
  QCoro::Task<void> addShelf();

  bool isLoadingLookups() const { return _lookupsLoading; }
  bool isSaving() const { return _saving; }
  bool isMadeToOrder() const { return _madeToOrder; }
  const std::optional<ProductCategoryOption>& chosenCategory() const { return _category; }
  const std::optional<ProductBrandOption>& chosenBrand() const { return _brand; }
  const std::optional<ProductStockLocationOption>& chosenShelf() const { return _shelf; }
  const QList<ProductCategoryOption>& categoryOptions() const { return _categoryOptions; }
  const QList<ProductBrandOption>& brandOptions() const { return _brandOptions; }
  const QStringList& tags() const { return _tags; }
  // Whether the field pairs stand side by side (the card's content is 820 px wide or more).
  bool showsPairs() const;

  FormInput* nameField() const { return _name; }
  FormInput* codeField() const { return _code; }
  FormInput* descriptionField() const { return _description; }
  FormTagsField* tagsField() const { return _tagsField; }
  AppSwitch* madeToOrderSwitch() const { return _madeToOrderSwitch; }
  FormSearchPickerField<ProductCategoryOption>* categoryPicker() const { return _categoryPicker; }
  FormSearchPickerField<ProductBrandOption>* brandPicker() const { return _brandPicker; }
  FormSearchPickerField<ProductStockLocationOption>* shelfPicker() const { return _shelfPicker; }

  // The saved product with the chosen category and brand in place of its own (ids and embedded
  // objects); everything else as saved.
  Product _withSelectedLookups(const Product& saved) const;

 private:
  QCoro::Task<void> _loadLookups();
  void _prefillFromExisting();
  void _emitSummary();
  Json _optionalPayload(const QString& code) const;
  void _setTags(const QStringList& tags);
  void _setMadeToOrder(bool value);
  QCoro::Task<QList<ProductCategoryOption>> _fetchCategories(QString keyword);
  QCoro::Task<QList<ProductBrandOption>> _fetchBrands(QString keyword);
  QCoro::Task<QList<ProductStockLocationOption>> _fetchShelves(QString keyword);
  QCoro::Task<std::optional<Product>> _save();
  QWidget* _buildForm();
  QWidget* _pickerWithAdd(QWidget* picker, PrimaryButton* button);

  QPointer<AddProductSummaryModel> _model;
  // The page's, or the step's own when built without one.
  AddProductController* _ctrl;
  std::optional<Product> _product;

  QList<ProductCategoryOption> _categoryOptions;
  QList<ProductBrandOption> _brandOptions;
  std::optional<ProductCategoryOption> _category;
  std::optional<ProductBrandOption> _brand;
  std::optional<ProductStockLocationOption> _shelf;
  QStringList _tags;
  bool _lookupsLoading = true;
  bool _saving = false;
  bool _prefilled = false;
  bool _madeToOrder = false;

  QStackedWidget* _stack = nullptr;
  QWidget* _form = nullptr;
  class AddProductDetailsPairs* _pairs = nullptr;
  FormInput* _name = nullptr;
  FormInput* _code = nullptr;
  FormInput* _description = nullptr;
  FormTagsField* _tagsField = nullptr;
  AppSwitch* _madeToOrderSwitch = nullptr;
  FormSearchPickerField<ProductCategoryOption>* _categoryPicker = nullptr;
  FormSearchPickerField<ProductBrandOption>* _brandPicker = nullptr;
  FormSearchPickerField<ProductStockLocationOption>* _shelfPicker = nullptr;
};

}  // namespace tavoro
