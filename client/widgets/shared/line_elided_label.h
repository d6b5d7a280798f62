// A label that cuts its text with an ellipsis at the last line it may use (one by default), so
// long titles keep their one line and long values their few.
#pragma once

#include <QWidget>

namespace tavoro {

class LineElidedLabel : public QWidget {
  Q_OBJECT
 public:
  explicit LineElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const { return _text; }
  void setMaxLines(int lines);
  int maxLines() const { return _maxLines; }
  void setAlignment(Qt::Alignment alignment);
  void setColor(const QColor& color);  // invalid: the palette's window text
  // The colour the text is drawn in.
  QColor color() const;
  void setPixelSize(int px, int weight = 400);
  void setLineHeight(qreal factor);
  // Whether the text did not fit in the lines shown at the current width.
  bool isElided() const;
  // The lines shown at the current width, the last one cut when the text did not fit.
  QStringList shownLines() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return _maxLines != 1; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList layoutLines(int width, bool* elided) const;
  int lineSpacing() const;

  QString _text;
  int _maxLines = 1;
  Qt::Alignment _alignment = Qt::AlignLeft | Qt::AlignVCenter;
  QColor _color;
  qreal _lineHeight = 0;
};

}  // namespace tavoro
