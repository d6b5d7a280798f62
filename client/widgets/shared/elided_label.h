// One line of text that is cut with an ellipsis when it gets less room than it needs; never wraps.
// Its size hint is the whole text, so a layout that has the room shows all of it.
#pragma once

#include <QColor>
#include <QWidget>

namespace tavoro {

class ElidedLabel : public QWidget {
  Q_OBJECT
 public:
  explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

  QString text() const { return _text; }
  void setText(const QString& text);
  // The text as drawn at the current width.
  QString displayedText() const;
  bool isElided() const { return displayedText() != _text; }
  void setColor(const QColor& color);
  QColor color() const { return _color; }
  // Line height as a factor of the pixel size (0: the font's own).
  void setLineHeight(double factor);
  void setAlignment(Qt::Alignment alignment);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int lineHeight() const;

  QString _text;
  QColor _color;
  double _lineHeight = 0;
  Qt::Alignment _alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// A font of the app's family at a pixel size and weight.
QFont kitFont(int pixelSize, QFont::Weight weight = QFont::Normal);

}  // namespace tavoro
