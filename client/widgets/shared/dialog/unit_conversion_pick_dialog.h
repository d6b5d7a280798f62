// Picks one of the company's unit conversions that a variant does not have yet: a responsive form
// (`ResponsiveFormModal`) with an intro line and one required, not clearable search picker
// "Unit Conversion". It makes no request of its own: each query of the picker goes through the
// search function its screen gives (one page, the newest 20 matches, no further page), and the
// dialog leaves out the conversions whose id key is among the given keys, so fewer than 20 may
// show. It closes with the chosen conversion (the caller attaches it), or with none.
//
// A screen's dialog derives from it (`show` and `open` build `Dialog(excludedKeys)`), names
// itself and gives what sets it apart:
//
//   class AddXUnitConversionDialog : public UnitConversionPickDialog<AddXUnitConversionDialog, XOption> {
//     Q_OBJECT
//    public:
//     explicit AddXUnitConversionDialog(QSet<QString> excludedKeys, QWidget* parent = nullptr)
//         : UnitConversionPickDialog(xLook(), &XApi::searchUnitConversions, std::move(excludedKeys), parent) {}
//   };
//
// `Option` has the fields the unit conversion rules read (shared/helpers/unit_conversion_option_rules.h).
#pragma once

#include "app/pagination/pagination.h"
#include "shared/helpers/unit_conversion_option_rules.h"
#include "widgets/shared/dialog/responsive_form_modal.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/label_factory.h"

#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QVBoxLayout>

#include <any>
#include <functional>
#include <optional>
#include <typeindex>

namespace tavoro {

// What one screen's dialog has of its own.
struct UnitConversionPickDialogLook {
  QString objectName;
  // The frame's title and its submit button.
  QString actionLabel;
  int introPixelSize = 14;
  QString introObjectName;
  // The picker's semantics identifier (its objectName).
  QString pickerIdentifier;
};

template <typename Dialog, typename Option>
class UnitConversionPickDialog : public ResponsiveFormModalScaffold {
 public:
  // One page of the company's conversions that match the query, asked with the dialog as context.
  using Search = std::function<QCoro::Task<PaginationResponse<Option>>(QPointer<QObject> context, QString query)>;

  // A dialog with desktop chrome, else a full-screen page; the chosen conversion, or none.
  static QCoro::Task<std::optional<Option>> show(QWidget* context, QSet<QString> excludedKeys) {
    QPointer<OverlayRoute> route = open(context, excludedKeys);
    co_return co_await awaitOverlayValue<Option>(route);
  }
  static OverlayRoute* open(QWidget* context, const QSet<QString>& excludedKeys) {
    return ResponsiveFormModal::open(
        context, [excludedKeys]() -> QWidget* { return new Dialog(excludedKeys); }, {},
        std::type_index(typeid(Option)));
  }

  FormSearchPickerField<Option>* picker() const { return _picker; }
  const std::optional<Option>& selected() const { return _selected; }
  // Validates; with a choice closes the dialog with it.
  void _submit() {
    if (!_picker->validate()) {
      if (auto* route = OverlayRoute::of(this)) route->relayout();
      return;
    }
    if (_selected) closeRouteOf(this, std::any(*_selected));
  }

 protected:
  UnitConversionPickDialog(const UnitConversionPickDialogLook& look, Search search, QSet<QString> excludedKeys,
                           QWidget* parent)
      : ResponsiveFormModalScaffold(frameOptions(look)), _search(std::move(search)),
        _excludedKeys(std::move(excludedKeys)) {
    setObjectName(look.objectName);
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Line height 1.4 through the markup.
    column->addWidget(makeLabel(QStringLiteral("<div style=\"line-height:140%\">Select a unit conversion to assign "
                                               "to this variant.</div>"),
                                LabelStyle(look.introPixelSize).wrapped().rich(), body, look.introObjectName));
    column->addSpacing(16);

    _picker = new FormSearchPickerField<Option>(body);
    _picker->setSemanticsIdentifier(look.pickerIdentifier);
    _picker->setLabel(QStringLiteral("Unit Conversion"));
    _picker->setHint(QStringLiteral("Select unit conversion"));
    _picker->setPickerTitle(QStringLiteral("Select Unit Conversion"));
    _picker->setSearchHint(QStringLiteral("Search unit conversions..."));
    _picker->setRequired(true);
    _picker->setClearable(false);
    _picker->setLabelOf([](const Option& option) { return unitConversionOptionLabel(option); });
    _picker->setFetch([this](QString query) { return fetchConversions(std::move(query)); });
    _picker->setOnChanged([this](const std::optional<Option>& option) {
      _selected = option;
      _picker->setValue(option);
    });
    column->addWidget(_picker);
    column->addStretch(1);

    setChild(body);
    setOnSubmit([this] { _submit(); });
    if (parent) setParent(parent);
  }

 private:
  static ResponsiveFormModalScaffoldOptions frameOptions(const UnitConversionPickDialogLook& look) {
    ResponsiveFormModalScaffoldOptions o;
    o.icon = AppIcon::swapHorizontal;
    o.title = look.actionLabel;
    o.submitLabel = look.actionLabel;
    o.cancelLabel = QStringLiteral("Cancel");
    o.scrollable = true;
    return o;
  }

  QCoro::Task<QList<Option>> fetchConversions(QString query) {
    QPointer<QObject> self{this};
    const Search search = _search;
    const QSet<QString> excluded = _excludedKeys;
    PaginationResponse<Option> page = co_await search(this, std::move(query));
    if (!self) co_return {};
    co_return withoutAttachedConversions(page.data.value_or(QList<Option>()), excluded);
  }

  Search _search;
  QSet<QString> _excludedKeys;
  std::optional<Option> _selected;
  FormSearchPickerField<Option>* _picker = nullptr;
};

}  // namespace tavoro
