// Runs each character typed into a line edit through a filter that gives the
// key to keep, or 0 to discard it, from the key and the box's current text.
// Keys that type no character are not filtered: arrows and Delete, Enter,
// Tab and Esc, which belong to the dialog, and the Ctrl shortcuts (select
// all, copy, paste) users expect of every box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;

using KeyFilter = std::function<int16_t(int16_t KeyAscii, const std::u16string& text)>;

void FilterKeys(QLineEdit* box, KeyFilter filter);
