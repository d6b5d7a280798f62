#include "widgets/shared/edit_in_place/edit_in_place_value_display.h"

#include "app/config/colors_config.h"
#include "widgets/shared/accessible_parts.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/selection/non_selectable.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

#include <cmath>
#include <functional>

namespace tavoro {

namespace {

QColor eipWithAlpha(QColor c, double alpha) {
  c.setAlphaF(alpha);
  return c;
}

QFont eipDefaultFont(double size, QFont::Weight weight, bool italic) {
  QFont f = QApplication::font();
  f.setPixelSize(qMax(1, qRound(size)));
  f.setWeight(weight);
  f.setItalic(italic);
  return f;
}

// The click area: rounded 4 px, hover and press shading, painted under the row.
class EditInPlaceDisplayArea : public QWidget {
 public:
  explicit EditInPlaceDisplayArea(QWidget* parent) : QWidget(parent) { setProperty(kAreaMark, true); }
  static constexpr const char* kAreaMark = "eipTapArea";
  bool hovered = false;
  bool pressed = false;
  std::function<void()> press;  // what a click does (nothing while disabled)
  QString caption;              // the field's title, when no row around it names it
  QString value;                // the text shown

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!isEnabledArea() || (!hovered && !pressed)) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 4, 4);
    p.fillPath(path, eipWithAlpha(ColorsConfig::dynamicPrimary(), pressed ? 0.16 : 0.08));
  }

 private:
  bool isEnabledArea() const { return property("eipEnabled").toBool(); }
};

// The value text. A word-wrapped label's own size hint narrows a short text to a fraction of a
// line, so "No description provided." took two lines in an empty row; this one asks for the
// text's natural width and wraps only where the row is narrower.
class EditInPlaceValueLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QSize sizeHint() const override {
    QSize hint = QLabel::sizeHint();
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(font());
    document.setHtml(text());
    const QMargins m = contentsMargins();
    const int natural = int(std::ceil(document.idealWidth())) + m.left() + m.right() + 2 * margin();
    if (natural > hint.width()) hint = QSize(natural, heightForWidth(natural));
    return hint;
  }
};

// The click area as a screen reader sees it: a button (not a bare pane), pressed as a click.
class EditInPlaceAreaAccessible : public QAccessibleWidget {
 public:
  explicit EditInPlaceAreaAccessible(EditInPlaceDisplayArea* area) : QAccessibleWidget(area, QAccessible::Button) {}
  // A value that cannot be edited is only shown: its text reads it.
  QAccessible::Role role() const override { return editable() ? QAccessible::Button : QAccessible::Client; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    if (!editable()) return {};
    auto* area = static_cast<EditInPlaceDisplayArea*>(widget());
    const QString around = kit::fieldCaptionAround(area);
    return kit::captionedName(around.isEmpty() ? area->caption : around, area->value);
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (editable()) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& name) override {
    auto* area = static_cast<EditInPlaceDisplayArea*>(widget());
    if (name == pressAction() && area->press) area->press();
    else QAccessibleWidget::doAction(name);
  }

 private:
  bool editable() const { return widget()->isEnabled() && widget()->focusPolicy() != Qt::NoFocus; }
};

QAccessibleInterface* editInPlaceAreaFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("QWidget") || !object || !object->property(EditInPlaceDisplayArea::kAreaMark).toBool())
    return nullptr;
  return new EditInPlaceAreaAccessible(static_cast<EditInPlaceDisplayArea*>(object));
}

}  // namespace

EditInPlaceValueDisplay::EditInPlaceValueDisplay(QWidget* parent)
    : EditInPlaceValueDisplay(EditInPlaceValueDisplayParams{}, parent) {}

EditInPlaceValueDisplay::EditInPlaceValueDisplay(const EditInPlaceValueDisplayParams& params, QWidget* parent)
    : QWidget(parent), _params(params) {
  setObjectName(QStringLiteral("edit_in_place_value_display"));
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(&editInPlaceAreaFactory);
    return true;
  }();
  Q_UNUSED(factoryInstalled);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  _area = new EditInPlaceDisplayArea(this);
  _area->setObjectName(QStringLiteral("edit_in_place_value_tap"));
  _area->installEventFilter(this);
  _area->setAttribute(Qt::WA_Hover);
  static_cast<EditInPlaceDisplayArea*>(_area)->press = [this] {
    if (_params.enabled) emit tapped();
  };
  _row = new QHBoxLayout(_area);
  _row->setContentsMargins(0, 0, 0, 0);
  _row->setSpacing(0);
  _label = new EditInPlaceValueLabel(_area);
  _label->setObjectName(QStringLiteral("edit_in_place_value_text"));
  _label->setTextFormat(Qt::RichText);
  _label->setWordWrap(true);
  _label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  _gap = new QWidget(_area);
  _gap->setFixedWidth(6);
  _iconHolder = new QWidget(_area);
  auto* holder = new QVBoxLayout(_iconHolder);
  holder->setContentsMargins(0, 0, 0, 0);
  _icon = new AppIconView(AppIcon::edit, 14, _iconHolder);
  _icon->setObjectName(QStringLiteral("edit_in_place_value_icon"));
  holder->addWidget(_icon);
  _row->addWidget(_label, 1);
  _row->addWidget(_gap);
  _row->addWidget(_iconHolder);
  outer->addWidget(_area, 0, Qt::AlignLeft);
  outer->addStretch(1);
  // Out of text selection; the hand cursor is set below, only while editable.
  NonSelectable::apply(this, false);
  // No text control on the label: a press on the text is a press on the click area.
  _label->setTextInteractionFlags(Qt::NoTextInteraction);
  _label->installEventFilter(this);
  kit::onThemeChange(this, [this] { apply(); });
  apply();
}

void EditInPlaceValueDisplay::setParams(const EditInPlaceValueDisplayParams& params) {
  _params = params;
  apply();
}

EditInPlaceTextStyle EditInPlaceValueDisplay::resolvedStyle(const EditInPlaceValueDisplayParams& p) {
  const QColor red = QColor::fromRgba(errorRed);
  const QColor primary = ColorsConfig::dynamicPrimary();
  if (p.isEmpty) {
    EditInPlaceTextStyle s = p.emptyValueStyle.value_or(EditInPlaceTextStyle{
        eipDefaultFont(p.fontSize, QFont::Medium, true), ColorsConfig::dynamicTextSecondary(), false, 1.3});
    if (!p.enabled) {
      if (p.isError) s.color = red;
      return s;
    }
    s.color = p.isError ? red : eipWithAlpha(primary, 0.85);
    s.underline = true;
    return s;
  }
  EditInPlaceTextStyle s = p.valueStyle.value_or(EditInPlaceTextStyle{
      eipDefaultFont(p.fontSize, QFont::DemiBold, false), ColorsConfig::dynamicTextPrimary(), false, 1.3});
  if (p.enabled) {
    s.color = primary;
    s.underline = true;
  }
  return s;
}

QColor EditInPlaceValueDisplay::iconColor(const EditInPlaceValueDisplayParams& p) {
  if (p.isEmpty && p.isError) return QColor::fromRgba(errorRed);
  return eipWithAlpha(ColorsConfig::dynamicPrimary(), 0.9);
}

void EditInPlaceValueDisplay::apply() {
  const EditInPlaceTextStyle s = resolvedStyle(_params);
  _label->setFont(s.font);
  // Rich text is how a QLabel spaces its lines; the underline takes the text's colour.
  _label->setText(QStringLiteral("<div style=\"line-height:%1%; color:%2;%3\">%4</div>")
                      .arg(qRound(s.lineHeight * 100))
                      .arg(overlay::css(s.color))
                      .arg(s.underline ? QStringLiteral(" text-decoration:underline;") : QString())
                      .arg(_params.text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
  _label->setAccessibleName(_params.text);
  static_cast<EditInPlaceDisplayArea*>(_area)->caption = _params.caption;
  static_cast<EditInPlaceDisplayArea*>(_area)->value = _params.text;
  _gap->setVisible(_params.enabled);
  _iconHolder->setVisible(_params.enabled);
  _icon->setColor(iconColor(_params));
  const Qt::Alignment itemAlign = _params.multiLine ? Qt::AlignTop : Qt::AlignVCenter;
  _row->setAlignment(_label, itemAlign);
  _row->setAlignment(_gap, itemAlign);
  _row->setAlignment(_iconHolder, itemAlign);
  _gap->setFixedHeight(_params.multiLine ? 18 : 0);
  // Beside the first line of a value that may wrap: top-aligned, 1 px lower.
  _iconHolder->layout()->setContentsMargins(0, _params.multiLine ? 1 : 0, 0, 0);
  _row->invalidate();
  _area->setProperty("eipEnabled", _params.enabled);
  _area->setCursor(_params.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  _area->setFocusPolicy(_params.enabled ? Qt::StrongFocus : Qt::NoFocus);
  _area->update();
}

bool EditInPlaceValueDisplay::eventFilter(QObject* watched, QEvent* event) {
  // Under the application's style sheet the label shown for the first time puts back the font it
  // was given before; the style is applied again when it shows.
  if (watched == _label && event->type() == QEvent::Show) {
    apply();
    return false;
  }
  if (watched != _area) return QWidget::eventFilter(watched, event);
  auto* area = static_cast<EditInPlaceDisplayArea*>(_area);
  switch (event->type()) {
    case QEvent::HoverEnter:
      area->hovered = true;
      area->update();
      break;
    case QEvent::HoverLeave:
      area->hovered = false;
      area->pressed = false;
      area->update();
      break;
    case QEvent::MouseButtonPress:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && _params.enabled) {
        area->pressed = true;
        area->update();
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && area->pressed) {
        area->pressed = false;
        area->update();
        if (_params.enabled && area->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
          emit tapped();
        }
        return true;
      }
      break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (_params.enabled && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        emit tapped();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
