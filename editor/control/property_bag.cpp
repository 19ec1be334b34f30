/*
 * Reads and writes share one map, and an omitted value comes back only if both pass the same
 * default.
 */
#include "editor/control/property_bag.h"

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    const auto it = values_.find(name);
    return it == values_.end() ? defaultValue : it->second;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) {
    // Without the erase, an older stored value would still be read.
    if (value == defaultValue)
        values_.erase(name);
    else
        values_[name] = value;
}
