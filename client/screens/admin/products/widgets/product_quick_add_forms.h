// The quick adds of a product form's lookups: a category, a brand, a shelf or a variant type made
// on the spot and handed back to the opener as the option the server created. A centred dialog
// (520 wide, at most 660 high) with desktop chrome, a full page otherwise.
//
// The first field is required, takes the focus and is "quick_add_name_field"; the variant type's
// "Default Value" is required too and is "quick_add_value_field". Fields are checked only on
// submit. A submit while the request runs is ignored; a failed request (its toast already shown)
// leaves the form open with what was typed.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <any>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/products/product_option_models.h"
#include "shared/models/json.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

namespace tavoro {

class FormInput;

// The frame and the save of the four forms.
class ProductQuickAddForm : public ResponsiveFormModalScaffold {
  Q_OBJECT

 public:
  struct Field {
    QString label;
    QString hint;
    // The body key.
    QString key;
    // Required fields send their trimmed text; optional ones send null when blank.
    bool required = false;
    QString requiredMessage;
    QString identifier;
    // 1: a single line.
    int maxLines = 1;
  };

  // In the order shown (and sent).
  FormInput* field(int index) const { return _inputs.value(index); }
  qsizetype fieldCount() const { return _inputs.size(); }
  bool isSaving() const { return _saving; }

  // The body of the values typed now, every key present.
  Json body() const;

 protected:
  ProductQuickAddForm(AppIcon icon, const QString& title, QList<Field> fields, QWidget* parent = nullptr);

  void showEvent(QShowEvent* event) override;

  // The form's quick-add request; the created option, wrapped for the route's result.
  virtual QCoro::Task<std::any> create(QPointer<QObject> context, Json body) = 0;

  template <typename Option, typename Form>
  static QCoro::Task<std::optional<Option>> showForm(QWidget* context) {
    return ResponsiveFormModal::show<Option>(context, [] { return new Form(); });
  }

 private:
  // The submit action.
  QCoro::Task<void> _save();

  QList<Field> _fields;
  QList<FormInput*> _inputs;
  bool _saving = false;
  bool _focused = false;
};

// {"name", "description"} to the category quick add.
class AddCategoryQuickForm : public ProductQuickAddForm {
  Q_OBJECT
 public:
  explicit AddCategoryQuickForm(QWidget* parent = nullptr);
  static QCoro::Task<std::optional<ProductCategoryOption>> show(QWidget* context);

 protected:
  QCoro::Task<std::any> create(QPointer<QObject> context, Json body) override;
};

// {"name", "tagline"} to the brand quick add.
class AddBrandQuickForm : public ProductQuickAddForm {
  Q_OBJECT
 public:
  explicit AddBrandQuickForm(QWidget* parent = nullptr);
  static QCoro::Task<std::optional<ProductBrandOption>> show(QWidget* context);

 protected:
  QCoro::Task<std::any> create(QPointer<QObject> context, Json body) override;
};

// {"name", "notes"} to the shelf (stock location) quick add.
class AddShelfQuickForm : public ProductQuickAddForm {
  Q_OBJECT
 public:
  explicit AddShelfQuickForm(QWidget* parent = nullptr);
  static QCoro::Task<std::optional<ProductStockLocationOption>> show(QWidget* context);

 protected:
  QCoro::Task<std::any> create(QPointer<QObject> context, Json body) override;
};

// {"name", "default_value", "description"} to the variant type quick add.
class AddVariantTypeQuickForm : public ProductQuickAddForm {
  Q_OBJECT
 public:
  explicit AddVariantTypeQuickForm(QWidget* parent = nullptr);
  static QCoro::Task<std::optional<ProductVariantTypeOption>> show(QWidget* context);

 protected:
  QCoro::Task<std::any> create(QPointer<QObject> context, Json body) override;
};

}  // namespace tavoro
