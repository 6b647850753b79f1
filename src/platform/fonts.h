// The program's faces: the classic face names of the course's forms and pictures mapped to the
// Liberation fonts, which are registered with Qt from their files once in the process. The
// canvas, the forms' widgets and the companion's paper all draw with these.
#pragma once

#include <QString>
#include <string>

enum class Face { Serif, Sans, Mono };

// Times New Roman and Symbol are the serif face, Courier New the mono face, any other name
// (Arial, MS Sans Serif, Tahoma, a face we do not know) the sans face; names are compared
// without case and surrounding blanks.
Face FaceOfName(const std::string& name);
// The Symbol face, whose Latin letters stand for Greek ones.
bool IsSymbolFace(const std::string& name);
// Qt's family of the face. The first call registers every style of the three faces from their
// files; a face whose files cannot be loaded is fontconfig's family of the same name. Needs a
// started Qt (StartQt).
QString FamilyOf(Face face);
