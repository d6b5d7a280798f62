// The editing view of stored rich text and its formatting toolbar.
//
// `RichTextEditor` is a QTextEdit that takes only plain text from the clipboard and from drops
// (pasted HTML, images and files never enter the document), loads no resource, and does not let
// typed text inherit an embedded insert's format. `RichTextToolbar` edits the formats the stored
// form keeps (docs/rich_text.md) through a bound editor, in three groups: history and character
// formats; alignment; lists. It scrolls sideways behind two arrows when the row does not fit.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QPointer>
#include <QTextEdit>
#include <QWidget>

#include <functional>

class QMenu;
class QScrollArea;
class QTextBlockFormat;
class QTextCharFormat;
class QToolButton;

namespace tavoro {

class RichTextEditor : public QTextEdit {
  Q_OBJECT
 public:
  explicit RichTextEditor(QWidget* parent = nullptr);

  // Changes the character format of the selection's text (embedded inserts untouched), or the
  // format typing continues with when nothing is selected. One undo step.
  void changeCharFormat(const std::function<void(QTextCharFormat&)>& change);
  // Changes the block format of every line the selection touches. One undo step.
  void changeBlockFormat(const std::function<void(QTextBlockFormat&)>& change);
  // Puts the selected lines in one list of the style, joining a list of that style just above;
  // takes them out of lists when they all are in one of that style already.
  void toggleList(int style);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  QVariant loadResource(int type, const QUrl& name) override;
};

class RichTextToolbar : public QWidget {
  Q_OBJECT
 public:
  explicit RichTextToolbar(RichTextEditor* editor, QWidget* parent = nullptr);

  // The buttons, by object name ("rich_text_bold", …), for tests and automation.
  QToolButton* button(const QString& name) const;
  QMenu* sizeMenu() const { return _sizeMenu; }
  QMenu* colorMenu() const { return _colorMenu; }
  // As wide as the whole row; any narrower width scrolls (the arrows never change the hints).
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Re-reads the editor's formats into the buttons (also after it is given another document).
  void refreshState();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* addButton(const QString& name, const QString& tip, AppIcon icon, bool checkable);
  void addDivider();
  void refreshLook();
  void refreshArrows();
  void popUp(QMenu* menu, QToolButton* under);

  QPointer<RichTextEditor> _editor;
  QScrollArea* _scroll = nullptr;
  QWidget* _row = nullptr;
  QToolButton* _left = nullptr;
  QToolButton* _right = nullptr;
  QMenu* _sizeMenu = nullptr;
  QMenu* _colorMenu = nullptr;
  QList<QWidget*> _dividers;
  bool _arranging = false;
};

}  // namespace tavoro
