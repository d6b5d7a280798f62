// The assistant's mark: a circle filled with a colour holding a white sparkle 0.48 times its
// diameter. Painted by the chat's and the history's delegates and shown as a widget in headers.
#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace tavoro {

void paintZelkaAvatar(QPainter& painter, const QRectF& circle, const QColor& colour);

class ZelkaAvatar : public QWidget {
  Q_OBJECT
 public:
  static constexpr qreal iconFactor = 0.48;

  explicit ZelkaAvatar(int diameter, QColor colour, QWidget* parent = nullptr);
  int diameter() const { return _diameter; }
  QColor colour() const { return _colour; }
  void setColour(QColor colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int _diameter;
  QColor _colour;
};

}  // namespace tavoro
