#include "locator.h"

namespace tavoro {

Locator& Locator::instance() {
  static Locator locator;
  return locator;
}

void Locator::_erase(std::map<Key, Entry>::iterator entry) {
  // Drop the map entry first: the instance's onClose may look into the registry.
  std::shared_ptr<void> service = std::move(entry->second.instance);
  _entries.erase(entry);
  service.reset();
}

bool Locator::remove(std::type_index type, const QString& tag, bool force) {
  auto found = _entries.find(Key{type, tag});
  if (found == _entries.end()) return false;
  if (found->second.permanent && !force) return false;
  _erase(found);
  return true;
}

bool Locator::removeInstance(std::type_index type, const QString& tag, const void* service) {
  auto found = _entries.find(Key{type, tag});
  if (found == _entries.end() || found->second.instance.get() != service) return false;
  _erase(found);
  return true;
}

void Locator::reset() {
  std::map<Key, Entry> entries;
  entries.swap(_entries);
  entries.clear();
}

}  // namespace tavoro
