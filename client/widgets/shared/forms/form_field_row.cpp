#include "widgets/shared/forms/form_field_row.h"

#include "app/layout/app_layout.h"

#include <QBoxLayout>
#include <QEvent>

#include <cmath>

namespace tavoro {

FormFieldRow::FormFieldRow(const QList<QWidget*>& children, QList<int> flex, qreal gap,
                           qreal spacing, std::optional<bool> sideBySide, QWidget* parent)
    : QWidget(parent),
      _flex(std::move(flex)),
      _gap(int(std::lround(gap))),
      _spacing(int(std::lround(spacing))),
      _sideBySide(sideBySide) {
  setObjectName(QStringLiteral("form_field_row"));
  for (QWidget* child : children)
    if (child) _children.append(child);
  // A flex list that does not match the children is a caller's mistake; fall back to 1 each
  // rather than index past its end.
  if (!_flex.isEmpty() && _flex.size() != _children.size()) {
    qWarning("FormFieldRow: %lld flex entries for %lld children", qlonglong(_flex.size()),
             qlonglong(_children.size()));
    _flex.clear();
  }
  _layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
  _layout->setContentsMargins(0, 0, 0, 0);
  for (const QPointer<QWidget>& child : _children) _layout->addWidget(child);
  if (_children.isEmpty()) setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  else setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  relayout();
}

QList<QWidget*> FormFieldRow::fields() const {
  QList<QWidget*> out;
  for (const QPointer<QWidget>& c : _children)
    if (c) out.append(c);
  return out;
}

void FormFieldRow::setSideBySide(std::optional<bool> sideBySide) {
  _sideBySide = sideBySide;
  relayout();
}

bool FormFieldRow::wantsRow() const {
  if (_sideBySide) return *_sideBySide;
  return AppLayout::isFullView(AppLayout::viewSize(this));
}

void FormFieldRow::relayout() {
  _row = !_children.isEmpty() && wantsRow();
  _layout->setDirection(_row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  _layout->setSpacing(_row ? _gap : _spacing);
  for (int i = 0; i < _children.size(); ++i) {
    QWidget* child = _children.at(i);
    if (!child) continue;
    _layout->setStretch(i, _row ? (_flex.isEmpty() ? 1 : std::max(0, _flex.at(i))) : 0);
    _layout->setAlignment(child, _row ? Qt::AlignTop : Qt::Alignment());
  }
  updateGeometry();
}

QSize FormFieldRow::sizeHint() const {
  return _children.isEmpty() ? QSize(0, 0) : QWidget::sizeHint();
}

QSize FormFieldRow::minimumSizeHint() const {
  return _children.isEmpty() ? QSize(0, 0) : QWidget::minimumSizeHint();
}

void FormFieldRow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QWidget* w = window();
  if (w != _watchedWindow) {
    if (_watchedWindow) _watchedWindow->removeEventFilter(this);
    _watchedWindow = w;
    if (w && w != this) w->installEventFilter(this);
  }
  relayout();
}

bool FormFieldRow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _watchedWindow && event->type() == QEvent::Resize && !_sideBySide) {
    if (wantsRow() != _row) relayout();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
