// What a toast is drawn with: its four looks, the white glyphs, wrapping message text, the
// desktop card and the phone snack bar.
#pragma once

#include <QFrame>
#include <QString>

#include <chrono>

class QToolButton;

namespace tavoro {

enum class SnackBarType { success, error, warning, info };
enum class ToastGlyph { checkCircle, exclamationCircle, warningTriangle, infoCircle };

// A message that wraps at word boundaries, or inside a word too long for a line; never cut.
class WrappedText : public QWidget {
 public:
  WrappedText(const QString& text, double pixelSize, double lineHeight, QWidget* parent = nullptr);
  QString text() const { return _text; }
  // Width the text takes on one line.
  int naturalWidth() const;
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override { return true; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString _text;
  double _pixelSize;
  double _lineHeight;
};

// A 16 px white glyph.
class ToastGlyphWidget : public QWidget {
 public:
  ToastGlyphWidget(ToastGlyph glyph, QWidget* parent = nullptr);
  ToastGlyph glyph() const { return _glyph; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ToastGlyph _glyph;
};

class AppSnackBar : public QFrame {
 public:
  static QColor colorFor(SnackBarType type);
  static ToastGlyph glyphFor(SnackBarType type);
  // A full-width bar; whoever shows it closes it after `duration`.
  static AppSnackBar* build(std::chrono::milliseconds duration, const QString& message,
                            SnackBarType type);

  QString message() const;
  QColor background() const { return _background; }
  SnackBarType type() const { return _type; }
  std::chrono::milliseconds duration() const { return _duration; }
  // Height for the given full width.
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override { return true; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  AppSnackBar(std::chrono::milliseconds duration, const QString& message, SnackBarType type);

  std::chrono::milliseconds _duration;
  SnackBarType _type;
  QColor _background;
  WrappedText* _text;
};

// The desktop card: a raised coloured surface with a glyph, the message and a close mark.
class ToastCard : public QFrame {
 public:
  ToastCard(const QString& message, const QColor& background, ToastGlyph glyph,
            int messageWidthLimit, QWidget* parent = nullptr);
  QString message() const;
  QColor background() const { return _background; }
  ToastGlyph glyph() const { return _glyph; }
  QToolButton* closeButton() const { return _close; }
  int messageWidth() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor _background;
  ToastGlyph _glyph;
  WrappedText* _text;
  QToolButton* _close;
};

}  // namespace tavoro
