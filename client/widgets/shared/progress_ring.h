// A small spinning ring: the progress indicator of the sign-in, quick-login and store pages.
#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace tavoro {

class ProgressRing : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressRing(int diameter = 20, QWidget* parent = nullptr);
  // Invalid: the theme's primary colour.
  void setColor(const QColor& color);
  QSize sizeHint() const override { return {_diameter, _diameter}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int _diameter;
  QColor _color;
  QVariantAnimation* _spin;
};

}  // namespace tavoro
