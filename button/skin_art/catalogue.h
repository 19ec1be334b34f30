// Every skin picture of the library: sets of pictures numbered by ids, each
// drawn at its set's size.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

using Draw = std::function<void(QPainter&)>;

struct Picture {
    QString set;  // upper case
    int id = 0;
    QImage image;
};

class Catalogue {
  public:
    void add(const QString& set, int id, QSize size, const Draw& draw);
    // Icons 101 up and, unless the opacity is 0, the same pictures faded to it as 201 up.
    void addIcons(const QString& set, QSize size, const std::vector<Draw>& icons, double disabledOpacity);
    // Four backgrounds: 101 and 104 transparent, 102 hover and 103 pressed covering the whole picture.
    void addBackgrounds(const QString& set, QSize size, const Draw& hover, const Draw& pressed);

    const std::vector<Picture>& pictures() const { return pictures_; }
    // The set names in the order they were added.
    std::vector<QString> sets() const;

  private:
    std::vector<Picture> pictures_;
};

// A fill of the whole picture from the top colour to the bottom one.
Draw gradient(QColor top, QColor bottom);

// The families of pictures.
void addBackgrounds(Catalogue& catalogue);
void addNoteIcons(Catalogue& catalogue);
void addToolIcons(Catalogue& catalogue);
void addSymbolIcons(Catalogue& catalogue);

// All of them.
Catalogue skinCatalogue();
