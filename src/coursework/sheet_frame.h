// The drawing standard's sheet: the format's paper, its frame (a 20 mm binding margin at the
// left, 5 mm elsewhere) and the title block of form 1 (185 x 55 mm) in the frame's bottom right
// corner, with its fields filled.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <string>

#include "coursework/paper_painter.h"
#include "coursework/sheet_options.h"

namespace coursework {

// The title block's contents: the student's fields, the scale as the standard writes it ("1:2")
// and the sheet's number among the project's sheets.
struct TitleBlock {
    TitleFields fields;
    std::string scale;
    int sheet = 1;
    int sheets = 1;
};

// The format's paper, landscape, mm.
QSizeF SheetSizeMm(SheetFormat format);

// The frame's inside and, within it, the title block, mm from the paper's top left corner.
QRectF FrameRect(SheetFormat format);
QRectF TitleBlockRect(SheetFormat format);

// Paints the frame and the title block of the format onto paper whose top left corner is at
// the painter's (0, 0) mm; returns the content rectangle, the frame's inside (mm). The title
// block takes the content rectangle's bottom right corner (TitleBlockRect), which the content
// must keep free.
QRectF PaintSheetFrame(PaperPainter& pp, SheetFormat format, const TitleBlock& block);

}  // namespace coursework
