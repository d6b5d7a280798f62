#pragma once
// A bordered box that shows a choice and acts when tapped (the product a line is matched to, say):
// the choice in bold on at most two lines, or a placeholder in italics in the secondary colour; an
// optional note under it in a colour of the caller's; an expand mark at the right. It keeps no
// value: the caller sets the texts again after a change. Enter and Space tap it from the keyboard.
#include <QColor>
#include <QFrame>

#include <functional>

class QLabel;

namespace tavoro {

class FormSelectBox : public QFrame {
  Q_OBJECT
 public:
  explicit FormSelectBox(std::function<void()> onTap, QWidget* parent = nullptr);

  // An empty text shows the placeholder.
  void setValue(const QString& text, const QString& placeholder);
  bool showsPlaceholder() const { return _placeholder; }
  // An empty note hides the line; an invalid colour is the secondary text colour.
  void setNote(const QString& note, const QColor& colour = {});
  // The automation identifier: the object name; the frame's style is keyed to it.
  void setSemanticsIdentifier(const QString& identifier);

  QLabel* valueLabel() const { return _value; }
  QLabel* noteLabel() const { return _note; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void _tap();

  std::function<void()> _onTap;
  QLabel* _value;
  QLabel* _note;
  bool _placeholder = true;
};

}  // namespace tavoro
