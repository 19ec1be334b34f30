// The pictures of the pan mirror button: left and right with the arrow that
// swaps them, drawn the other way round while the pans are mirrored.
#pragma once

#include <QPixmap>

QPixmap panMirrorPicture(bool mirrored);
