// The lineage of a list that grows by pages: an id kept while the list only grows at its end
// through `append` (the rows before stay the same records, in the same order) and renewed on any
// other change, so a table shown from it can add just the new rows (`AppDataTableProps::listIdentity`).
//
// It holds a shallow copy of the list as last seen. Any other write to the list then detaches the
// list from that copy, and a list that no longer shares the copy's storage (or its size) has
// changed in some other way: its next id is a new one. Ids are unique across all lists.
#pragma once

#include <QList>

namespace tavoro {

// A list id never handed out before (never 0).
quint64 newListLineageId();

template <class T>
class ListLineage {
 public:
  // The id of `list`'s lineage.
  quint64 of(const QList<T>& list) const {
    if (_id == 0 || list.constData() != _seen.constData() || list.size() != _seen.size()) {
      _id = newListLineageId();
      _seen = list;
    }
    return _id;
  }

  // Appends `rows` to `list`, keeping its lineage (a change seen before it renews the id first).
  void append(QList<T>& list, QList<T> rows) {
    of(list);
    // The copy as last seen lets go first, so the list grows in place rather than being copied whole.
    _seen = QList<T>();
    list.append(std::move(rows));
    _seen = list;
  }

 private:
  mutable quint64 _id = 0;
  mutable QList<T> _seen;
};

}  // namespace tavoro
