// The sign-in page's picture ("images/login-image.svg"), drawn with its brand colour 0xFF1B4444
// replaced by the theme's primary colour; redrawn when the theme changes.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QWidget>

class QSvgRenderer;

namespace tavoro {

class LoginIllustration : public QWidget {
  Q_OBJECT

 public:
  explicit LoginIllustration(QWidget* parent = nullptr);
  ~LoginIllustration() override;

  // Every spelling of the colour #1B4444 in the SVG text (any letter case) replaced by `color`.
  static QByteArray recoloured(const QByteArray& svg, const QColor& color);
  QColor drawnColor() const { return _drawn; }

  QSize sizeHint() const override { return {520, 520}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void reload();

  QByteArray _source;
  QColor _drawn;
  QSvgRenderer* _renderer;
};

}  // namespace tavoro
