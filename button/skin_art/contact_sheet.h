// A picture of every set at four times its size, for looking at the skins.
#pragma once

#include <QImage>

#include "skin_art/catalogue.h"

QImage contactSheet(const Catalogue& catalogue);
