// The container's store of a control's persisted properties. A value equal to
// its writing default is not stored, and a missing key reads as its reading
// default.
#pragma once

#include <QString>
#include <QVariant>
#include <map>

class PropertyBag {
  public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const;
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue);

    bool contains(const QString& name) const { return values_.contains(name); }

  private:
    std::map<QString, QVariant> values_;
};
