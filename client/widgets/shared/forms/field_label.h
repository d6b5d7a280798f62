// The label line above a field, and the plain caption of forms that lay out their own labels.
#pragma once

#include <QColor>
#include <QLabel>

namespace tavoro {

// The field's name at 14 px, weight 500, with a red " *" when the field is required; 8 px of
// space below it.
class FieldLabel : public QLabel {
  Q_OBJECT
 public:
  explicit FieldLabel(const QString& text = {}, bool isRequired = false, QWidget* parent = nullptr);

  void setLabelText(const QString& text);
  QString labelText() const { return _text; }
  void setRequired(bool required);
  bool isRequired() const { return _required; }

  // Light grey on a dark theme, black at 87 % on a light one.
  static QColor textColor(bool dark);
  static constexpr QRgb requiredMarkColor = 0xFFF44336;
  static constexpr int spaceBelow = 8;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();

  QString _text;
  bool _required = false;
};

// A one-line caption at 13 px, weight 500, in the caller's colour (captions such as "Name *",
// where the star is part of the text).
class FormFieldLabel : public QLabel {
  Q_OBJECT
 public:
  explicit FormFieldLabel(const QString& text = {}, const QColor& color = {},
                          QWidget* parent = nullptr);
  void setColor(const QColor& color);
  QColor color() const { return _color; }

 private:
  QColor _color;
};

}  // namespace tavoro
