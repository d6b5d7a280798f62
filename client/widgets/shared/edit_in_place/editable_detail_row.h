// A label beside a value element on detail screens: the label (13 px, weight 500, line height 1.3,
// in the caller's colour) in a box of exactly `labelWidth`, wrapping rather than cut; the field
// fills the rest, the two centred on each other vertically; 16 px left and right, 10 above and
// below. The row edits nothing itself.
#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace tavoro {

class EditableDetailRow : public QWidget {
  Q_OBJECT
 public:
  // Takes `field` over.
  EditableDetailRow(const QString& label, QWidget* field, const QColor& labelColor, int labelWidth,
                    QWidget* parent = nullptr);

  QLabel* labelView() const { return _label; }
  QWidget* field() const { return _field; }
  QString labelText() const { return _labelText; }
  QColor labelColor() const { return _labelColor; }
  void setLabelColor(const QColor& color);

 private:
  QLabel* _label;
  QWidget* _field;
  QString _labelText;
  QColor _labelColor;
};

}  // namespace tavoro
