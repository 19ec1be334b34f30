/*
 * Pushes the wait cursor onto Qt's override stack and pops it again, so scopes can nest.
 */
#include "platform/window/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace plat {

BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

BusyCursor::~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace plat
