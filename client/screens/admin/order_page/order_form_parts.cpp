/*
 * Gives the order forms a tinted panel and a lasting accessible name for picker fields. The name
 * is kept by a small event filter that lives as a child of the field and applies the name again
 * whenever the field gains a child.
 */
#include "screens/admin/order_page/order_form_parts.h"

#include "app/config/colors_config.h"
#include "widgets/desktop/form_search_select.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/search_picker_field.h"
#include "widgets/shared/kit_context.h"

#include <QEvent>
#include <QPainter>

namespace tavoro {

OrderFormTint::OrderFormTint(const QString& objectName, QWidget* parent) : QFrame(parent) {
  setObjectName(objectName);
  kit::onThemeChange(this, [this] { update(); });
}

void OrderFormTint::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The colour is read at each paint and not stored, so a theme change needs no more than the
  // repaint asked for in the constructor.
  p.setBrush(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.08));
  p.drawRoundedRect(QRectF(rect()), 12, 12);
}

namespace {

// Keeps the names on the field's control: the field puts in a new control (a child) whenever the
// window's layout changes.
class OrderPickerNames : public QObject {
 public:
  // As a child of the field the filter is destroyed with it, so the raw field pointer stays valid
  // for the filter's working life.
  OrderPickerNames(FormSearchPickerFieldBase* field, QString name) : QObject(field), _field(field), _name(std::move(name)) {
    setObjectName(QStringLiteral("order_picker_names"));
    field->installEventFilter(this);
    // Covers the control the field already has, whose ChildAdded event came before this filter was
    // installed.
    apply();
  }
  void apply() {
    _field->setAccessibleName(_name);
    if (FormSearchSelectBase* select = _field->desktopSelect()) {
      select->setAccessibleName(_name);
      if (QWidget* box = select->box()) box->setAccessibleName(_name);
    }
    if (SearchPickerField* box = _field->phoneBox()) box->setAccessibleName(_name);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == _field && event->type() == QEvent::ChildAdded) apply();
    // The event is only observed; returning false lets the field handle it as usual.
    return false;
  }

 private:
  FormSearchPickerFieldBase* _field;
  QString _name;
};

}  // namespace

void nameOrderPicker(FormSearchPickerFieldBase* field, const QString& name) {
  // The filter class has no meta-object of its own, so the object name is what identifies it here.
  // A field that already has one is left alone: the first name given stays, and no second filter
  // is added.
  if (field->findChild<OrderPickerNames*>(QStringLiteral("order_picker_names"), Qt::FindDirectChildrenOnly)) return;
  new OrderPickerNames(field, name);
}

}  // namespace tavoro
