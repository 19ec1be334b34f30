/*
 * Pictures are drawn as soon as they are added and kept as finished images in one list, in the
 * order of the calls. Both group methods go through the single add, so numbering is all they
 * decide. Whatever the drawing functions depend on, such as the fonts, must be ready before the
 * catalogue is built.
 */
#include "skin_art/catalogue.h"

#include <QLinearGradient>

#include "skin_art/art.h"

void Catalogue::add(const QString& set, int id, QSize size, const Draw& draw) {
    pictures_.push_back({set, id, art::picture(size, draw)});
}

void Catalogue::addIcons(const QString& set, QSize size, const std::vector<Draw>& icons,
                         double disabledOpacity) {
    // Earlier sets already fill the list, so icon i of this set is found at first + i; its faded
    // copy gets id 201 + i.
    const size_t first = pictures_.size();
    for (size_t i = 0; i < icons.size(); ++i) add(set, 101 + int(i), size, icons[i]);
    if (disabledOpacity == 0) return;
    for (size_t i = 0; i < icons.size(); ++i) {
        const QImage normal = pictures_[first + i].image;
        add(set, 201 + int(i), size, [&](QPainter& p) {
            p.setOpacity(disabledOpacity);
            p.drawImage(0, 0, normal);
        });
    }
}

void Catalogue::addBackgrounds(const QString& set, QSize size, const Draw& hover, const Draw& pressed) {
    add(set, 101, size, [](QPainter&) {});
    add(set, 102, size, hover);
    add(set, 103, size, pressed);
    add(set, 104, size, [](QPainter&) {});
}

std::vector<QString> Catalogue::sets() const {
    std::vector<QString> names;
    // Only neighbours are compared, so a set's pictures must be added in one run; a set resumed
    // later would be listed twice.
    for (const Picture& picture : pictures_)
        if (names.empty() || names.back() != picture.set) names.push_back(picture.set);
    return names;
}

Draw gradient(QColor top, QColor bottom) {
    return [=](QPainter& p) {
        const QRectF all = art::area(p);
        QLinearGradient fill(all.topLeft(), all.bottomLeft());
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        p.fillRect(all, fill);
    };
}

Catalogue skinCatalogue() {
    Catalogue catalogue;
    addNoteIcons(catalogue);
    addToolIcons(catalogue);
    addSymbolIcons(catalogue);
    addBackgrounds(catalogue);
    return catalogue;
}
