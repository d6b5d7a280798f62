// The message input: the field ("zelka_input") taking the free width and the round send button
// ("zelka_send", "Send") in the primary colour. The field is the controller's `inputText` both
// ways; it starts one line high and grows with its text to four lines; it is outlined in the
// primary colour while focused and stays editable while a reply is awaited. Enter sends, Shift+
// Enter starts a new line. The button shows a white send icon, or while a reply is awaited a small
// white spinner, and then does nothing. Sending runs the controller's `sendMessage`, which takes
// the field's text trimmed (and ignores a blank one or a pending reply).
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include "screens/admin/zelka/zelka_chat_controller.h"

class QPlainTextEdit;

namespace tavoro {

class ProgressRing;

// The round send button, painted: a primary circle with the white icon; its spinner while busy.
class ZelkaSendButton : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int diameter = 42;
  explicit ZelkaSendButton(QWidget* parent = nullptr);
  void setBusy(bool busy);
  bool isBusy() const { return _busy; }
  QSize sizeHint() const override { return {diameter, diameter}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool _busy = false;
  ProgressRing* _spinner;
};

// The field's rounded box: surface fill, the input border, two pixels of primary while the field
// has the focus. A press on its padding focuses the field.
class ZelkaFieldBox : public QWidget {
  Q_OBJECT
 public:
  explicit ZelkaFieldBox(QWidget* parent = nullptr) : QWidget(parent) {}
  void setField(QWidget* field) { _field = field; }
  bool isOutlined() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QWidget* _field = nullptr;
};

class ZelkaInputBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int maxLines = 4;
  static inline const QString hint = QStringLiteral("Ask ZELKA something...");

  explicit ZelkaInputBar(ZelkaChatController& controller, QWidget* parent = nullptr);

  QPlainTextEdit* field() const { return _field; }
  ZelkaFieldBox* fieldBox() const { return _box; }
  QAbstractButton* sendButton() const { return _sendButton; }
  // The lines the field shows now (1..4).
  int shownLines() const { return _shownLines; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _send();
  void _fitHeight();
  void _applyTheme();

  QPointer<ZelkaChatController> _controller;
  ZelkaFieldBox* _box;
  QPlainTextEdit* _field;
  ZelkaSendButton* _sendButton;
  int _shownLines = 1;
  bool _mirroring = false;
};

}  // namespace tavoro
