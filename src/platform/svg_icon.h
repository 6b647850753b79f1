// A window icon drawn from an SVG file (a Qt resource or a path) at the sizes desktops ask for.
#pragma once

#include <QIcon>
#include <QString>
#include <initializer_list>

// Adds to `icon` a pixmap of each side in `sides`, the SVG `file` drawn to fill it, and returns
// it; a file that cannot be read adds nothing.
QIcon SvgIcon(const QString& file, std::initializer_list<int> sides, QIcon icon = QIcon());
