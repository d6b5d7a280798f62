// The settings-page layout: a menu of sections beside (from 840 px wide) or above the list of the
// sections' cards. Choosing an entry selects it and scrolls its card to the top of the list.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QScrollArea;
class QVBoxLayout;
class QHBoxLayout;
class QBoxLayout;
class QPropertyAnimation;

namespace tavoro {

enum class VerticalSectionNavTone { normal, danger };

struct VerticalSectionNavItem {
  QString id;
  QString title;
  AppIcon icon = AppIcon::none;
  VerticalSectionNavTone tone = VerticalSectionNavTone::normal;
  QWidget* content = nullptr;
};

class VerticalSectionNav : public QWidget {
  Q_OBJECT
 public:
  static constexpr int navWidth = 240;
  static constexpr int wideMinWidth = 840;
  static constexpr int sectionGap = 16;
  static constexpr int padding = 20;

  explicit VerticalSectionNav(std::vector<VerticalSectionNavItem> sections, QWidget* parent = nullptr);

  // Rebuilt with new sections: a different number resets the entries and clamps the selection.
  void setSections(std::vector<VerticalSectionNavItem> sections);
  int selectedIndex() const { return _selected; }
  bool isWide() const { return _wide; }
  // Out of range: nothing. Otherwise selects and scrolls the card to 2 % down the list's viewport.
  void select(int index);
  QScrollArea* sectionList() const { return _list; }
  QWidget* menuEntry(int index) const;
  QWidget* sectionWidget(int index) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuildMenu();
  void rebuildList();
  void applyLayout();
  void refreshEntries();

  std::vector<VerticalSectionNavItem> _sections;
  int _selected = 0;
  bool _wide = false;
  bool _laidOut = false;
  QBoxLayout* _root;
  QWidget* _sideMenu;
  QVBoxLayout* _sideColumn;
  QScrollArea* _strip;
  QWidget* _stripContent;
  QHBoxLayout* _stripRow;
  QScrollArea* _list;
  QWidget* _listContent;
  QVBoxLayout* _listColumn;
  std::vector<QWidget*> _menuEntries;
  std::vector<QWidget*> _sideEntries;
  std::vector<QWidget*> _stripEntries;
  QPointer<QPropertyAnimation> _scrollAnimation;
};

}  // namespace tavoro
